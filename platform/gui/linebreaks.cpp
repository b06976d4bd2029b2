// Line-break opportunities of script text through the toolkit's boundary finder, mapped back
// from UTF-16 units to the bytes of the text.
#include "platform/gui/linebreaks.h"

#include "platform/gui/scripttext.h"

#include <QTextBoundaryFinder>

std::vector<SInt32> ScriptLineBreakOffsets(UInt32 encoding, const char* text, SInt32 length) {
  std::vector<SInt32> breaks;
  const ScriptTable* table = ScriptTableOf(encoding & 0xFFFF);
  if (!table || length <= 0) return breaks;
  const DecodedScriptText decoded = DecodeScriptText(*table, text, length);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, decoded.units);
  for (qsizetype unit = finder.toNextBoundary(); unit > 0; unit = finder.toNextBoundary()) {
    const SInt32 offset = decoded.byteOfUnit[size_t(unit)];
    if (breaks.empty() || breaks.back() < offset) breaks.push_back(offset);
  }
  return breaks;
}
