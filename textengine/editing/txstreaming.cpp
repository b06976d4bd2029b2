// Streaming ranges of text records by flavor.
#include "textengine/editing/txstreaming.h"

#include "fields/rtf/rtfentries.h"
#include "platform/core/memory.h"
#include "platform/core/textencoding.h"
#include "textengine/fonttable.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/formats/unicodetext.h"
#include "textengine/txarrays.h"
#include "textengine/txmemory.h"

#include <cstring>

namespace {

// The handle is resized to exactly the range, so earlier contents are replaced and an empty range
// gives an empty handle.
OSErr streamText(SInt32 start, SInt32 end, Handle output, TXHandle rec) {
  SetHandleSize(output, end - start);
  // The size must be confirmed before the copy, which would otherwise write past the old block.
  if (OSErr err = MemError()) return err;
  if (end > start) std::memcpy(*output, TXTextPtr(rec) + start, std::size_t(end - start));
  return noErr;
}

// Measures, resizes, then fills. The output is dereferenced only after the resize, since resizing
// can move the block.
OSErr streamTextEditStyles(SInt32 start, SInt32 end, Handle output, TXHandle rec) {
  SetHandleSize(output, _TXCalcTextEditStyleScrapSize(start, end, rec));
  if (OSErr err = MemError()) return err;
  _TXFillTextEditStyleScrap(start, end, *output, rec);
  return noErr;
}

}  // namespace

OSErr TXStreamRange(SInt32 start, SInt32 end, FlavorType flavorType, UInt32 options, Handle output, TXHandle rec) {
  if (!output) return nilHandleErr;
  // The -1 values must be resolved before pinning, which would turn them into 0.
  if (start == -1) start = (*rec)->selStart;
  if (end == -1) end = (*rec)->selEnd;
  start = _TXPinInRange(start, 0, (*rec)->textLength);
  end = _TXPinInRange(end, 0, (*rec)->textLength);
  // Order is checked on the pinned values: 50 to 40 fails in a text of 100 characters, but in one
  // of 10 both become 10 and give an empty range.
  if (start > end) return paramErr;
  switch (flavorType) {
    case fourcc("TEXT"): return streamText(start, end, output, rec);
    case fourcc("utxt"):
      return TXGetTextRangeAsUnicode(start, end, output, nullptr, nullptr, kTextEncodingDefaultVariant,
                                     kUnicode16BitFormat, 0, rec);
    case fourcc("UTF8"):
      return TXGetTextRangeAsUnicode(start, end, output, nullptr, nullptr, kTextEncodingDefaultVariant,
                                     kUnicodeUTF8Format, 0, rec);
    case fourcc("styl"): return streamTextEditStyles(start, end, output, rec);
    case fourcc("STXT"): return _TXBuildSTXT(start, end, output, rec);
    // Only the low byte reaches the soup writer, so options 0x102 arrive as 2.
    case fourcc("SOUP"): return _TXBuildSoup(start, end, output, SInt16(options & 0xFF), rec);
    case fourcc("FISH"): return _TXBuildFontTableForRange(start, end, output, (*rec)->fontFamilyToNameHook, rec);
    case fourcc("RTF "): return NarrowRTFResult(RTFWriteHandleCrutch(start, end, rec, output, nullptr, 0));
    case fourcc("WEcf"): return _TXBuildCharFormatScrap(start, end, output, rec);
    case fourcc("WEpf"): return _TXBuildParaFormatScrap(start, end, output, rec);
    case fourcc("WEru"): return _TXBuildRulerScrap(start, end, output, rec);
    case fourcc("WEst"): return _TXBuildStyleScrap(start, end, options, output, rec);
    default: return kTXErrUnknownFlavor;
  }
}

// Each handle is optional and a null one skips its flavor. After a failure the handles filled
// earlier keep their new contents. The -1 offsets work here too, since each call resolves them
// itself.
OSErr TXCopyRange(SInt32 start, SInt32 end, Handle text, Handle styl, Handle soup, TXHandle rec) {
  if (text)
    if (OSErr err = TXStreamRange(start, end, fourcc("TEXT"), 0, text, rec)) return err;
  if (styl)
    if (OSErr err = TXStreamRange(start, end, fourcc("styl"), 0, styl, rec)) return err;
  if (soup)
    if (OSErr err = TXStreamRange(start, end, fourcc("SOUP"), kTXDestObjectStream, soup, rec)) return err;
  return noErr;
}
