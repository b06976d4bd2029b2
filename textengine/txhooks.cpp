// Standard hook routines of text records over the Roman script services.
#include "textengine/txhooks.h"

#include "textengine/txdraw.h"
#include "textengine/txlayout.h"
#include "textengine/txmeasure.h"

void _TXSetStandardHooks(TXHandle rec) {
  TXRec& r = **rec;
  // Roman is the one script enabled, so the single-script break is the standard one.
  if (!r.pixelToCharHook) r.pixelToCharHook = _TXStdPixelToChar;
  if (!r.charToPixelHook) r.charToPixelHook = _TXStdCharToPixel;
  if (!r.lineBreakHook) r.lineBreakHook = _TXRomanLineBreak;
  if (!r.wordBreakHook) r.wordBreakHook = _TXStdWordBreak;
  if (!r.charByteHook) r.charByteHook = _TXStdCharByte;
  if (!r.charTypeHook) r.charTypeHook = _TXStdCharType;
  if (!r.drawTextHook) r.drawTextHook = _TXStdDrawText;
  if (!r.eraseHook) r.eraseHook = _TXStdErase;
  if (!r.drawTSMHiliteHook) r.drawTSMHiliteHook = _TXStdDrawTSMHilite;
}

SInt32 _TXStdPixelToChar(const char* text, SInt32 length, Fixed slop, Fixed* width, SInt8* edge, SInt16, Fixed,
                         TXHandle) {
  Boolean leading = false;
  Fixed remaining = 0;
  const SInt32 offset = _TXMeasurePixelToChar(text, length, slop, *width, &leading, &remaining);
  *width = Fixed((SInt64(remaining) + 0x8000) & ~SInt64(0xFFFF));
  *edge = leading ? -1 : 0;
  return offset;
}

SInt16 _TXStdCharToPixel(const char* text, SInt32 length, Fixed slop, SInt32 offset, SInt16, SInt16, SInt32,
                         TXHandle) {
  return _TXMeasureCharToPixel(text, length, slop, offset);
}

void _TXStdWordBreak(const char* text, SInt16 length, SInt16 offset, SInt8 edge, TXOffsetPair* breakOffsets,
                     ScriptCode, TXHandle) {
  SInt32 start = 0, end = 0;
  _TXMeasureFindWord(text, length, offset, edge != 0, &start, &end);
  *breakOffsets = TXOffsetPair{SInt16(start), SInt16(end)};
}

// Every byte is a character of its own in the Roman script.
SInt16 _TXStdCharByte(const char*, SInt16, ScriptCode, TXHandle) { return 0; }

SInt16 _TXStdCharType(const char* text, SInt16 offset, ScriptCode, TXHandle) {
  return _TXMeasureCharType(text, offset);
}
