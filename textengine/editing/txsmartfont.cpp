// Script-aware font changes over the style runs of a range.
#include "textengine/editing/txsmartfont.h"

#include "platform/core/scriptcharacters.h"
#include "platform/core/textencoding.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <utility>
#include <vector>

// Sets a font by script. _TXFindScriptRun cuts text into pieces of one script, and _TXSmartSetFont
// walks the style runs, collects the ranges that match the font's script and then passes them to
// _TXSetStyleRange. Offsets are bytes, and a two-byte character is never split between pieces.
SInt32 _TXFindScriptRun(const char* text, SInt32 length, ScriptCode fontScript, ScriptCode* pieceScript) {
  // Without a table, as for Roman, every byte counts as Roman and one byte wide, so the whole text
  // is one piece.
  const ScriptTable* table = fontScript == smRoman ? nullptr : ScriptTableOf(UInt32(fontScript));
  const auto* bytes = reinterpret_cast<const UInt8*>(text);
  const auto scriptAt = [&](SInt32 at) { return table && bytes[at] >= 0x80 ? fontScript : ScriptCode(smRoman); };
  if (length <= 0) {
    *pieceScript = fontScript;
    return 0;
  }
  *pieceScript = scriptAt(0);
  SInt32 at = 0;
  // A lead byte steps over its second byte untested, because that byte can lie below 0x80 and
  // would pass for Roman.
  while (at < length && scriptAt(at) == *pieceScript)
    at += table && IsScriptLeadByte(*table, bytes[at]) ? 2 : 1;
  // A lead byte at the very end steps to length + 1, which is brought back to length.
  return std::min(at, length);
}

Boolean _TXIsSmartFontChange(UInt32 mode, TXHandle rec) {
  return ((*rec)->flags & flagMultiScript) && (mode & kTXCopyFont) && (mode & kTXSmartFont);
}

OSErr _TXSmartSetFont(SInt32 start, SInt32 end, Boolean extendIntoOtherRuns, const TXStyleAttributes* style,
                      TXHandle rec) {
  const ScriptCode script = _TXFontScript(style->tsFont);
  // The ranges are collected first: setting a font splits and merges the runs being walked.
  std::vector<std::pair<SInt32, SInt32>> ranges;
  for (SInt32 run = TXOffsetToRun(start, rec); run < (*rec)->nStyleRuns; ++run) {
    // The walk reads entry run + 1 even for the last run, so the array needs a closing entry after
    // nStyleRuns runs.
    const SInt32 s = std::max(TXStyleRuns(rec)[run].runStart, start);
    const SInt32 e = std::min(TXStyleRuns(rec)[run + 1].runStart, end);
    if (s >= end) break;
    if (s >= e) continue;
    const ScriptCode runScript = _TXFontScript(TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style.tsFont);
    if (runScript == script) {
      ranges.emplace_back(s, e);
      continue;
    }
    if (!extendIntoOtherRuns) continue;
    for (SInt32 at = s; at < e;) {
      ScriptCode piece = smRoman;
      const SInt32 length = _TXFindScriptRun(TXTextPtr(rec) + at, e - at, runScript, &piece);
      if (piece == script) ranges.emplace_back(at, at + length);
      at += std::max<SInt32>(length, 1);
    }
  }
  // A failure leaves the ranges before it already changed.
  for (const auto& [s, e] : ranges)
    if (OSErr err = _TXSetStyleRange(s, e, kTXCopyFont, style, rec)) return err;
  return noErr;
}
