// Standard hook routines of text records, and the routine shims.
#include "textengine/txhooks.h"

#include <algorithm>

#include "platform/core/scriptcharacters.h"
#include "platform/core/textencoding.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/scriptwords.h"
#include "shell/fieldflags.h"
#include "textengine/editing/txupdate.h"

#include "textengine/txdraw.h"
#include "textengine/txfonts.h"
#include "textengine/txlayout.h"
#include "textengine/txmeasure.h"
#include "tools/simulatedmouse.h"

void _TXSetStandardHooks(TXHandle rec) {
  // The scripts enabled when the first record is made choose the break for the whole run.
  static const TXLineBreakProcPtr standardLineBreak = _TXEnabledScriptCount() > 1 ? _TXStdLineBreak : _TXRomanLineBreak;
  TXRec& r = **rec;
  if (!r.pixelToCharHook) r.pixelToCharHook = _TXStdPixelToChar;
  if (!r.charToPixelHook) r.charToPixelHook = _TXStdCharToPixel;
  if (!r.lineBreakHook) r.lineBreakHook = standardLineBreak;
  if (!r.wordBreakHook) r.wordBreakHook = _TXStdWordBreak;
  if (!r.charByteHook) r.charByteHook = _TXStdCharByte;
  if (!r.charTypeHook) r.charTypeHook = _TXStdCharType;
  if (!r.drawTextHook) r.drawTextHook = _TXStdDrawText;
  if (!r.eraseHook) r.eraseHook = _TXStdErase;
  if (!r.drawTSMHiliteHook) r.drawTSMHiliteHook = _TXStdDrawTSMHilite;
  if (!r.clickLoop) r.clickLoop = _TXStdClickLoop;
}

#define TX_DEFINE_ROUTINE_SHIMS(Kind)                                                    \
  TX##Kind##ProcPtr NewTX##Kind##UPP(TX##Kind##ProcPtr routine) { return routine; } \
  void DisposeTX##Kind##UPP(TX##Kind##ProcPtr) {}
TX_ROUTINE_KINDS(TX_DEFINE_ROUTINE_SHIMS)
#undef TX_DEFINE_ROUTINE_SHIMS

Point _txTrackedMouse{};

Boolean _TXTrackMouse(Point* mouse) {
  // The real mouse takes its step in stilldown: read after it, the point is this step's (at the
  // end, where the button went up), not the one before.
  const Boolean down = stilldown();
  getmouse(mouse);
  _txTrackedMouse = *mouse;
  return down;
}

namespace {

// The step toward a mouse before (ahead > 0) or beyond (ahead < 0) the view along one axis, by
// the distance outside the view halved (rounding down), at most 50 pixels and never further than
// the text reaches: hidden is what lies scrolled out before the view, most the most that can.
SInt32 scrollStep(SInt32 ahead, SInt32 hidden, SInt32 most) {
  if (ahead > 0 && hidden > 0) return std::min({(ahead >> 1) + 1, hidden, SInt32(50)});
  if (ahead < 0 && hidden < most) return std::max({hidden - most, (ahead >> 1) + 1, SInt32(-50)});
  return 0;
}

}  // namespace

Boolean _TXRunsFromRight(TXHandle rec) {
  return rec && ((*rec)->flags & flagBidi) && CurrentPort() && _TXIsRightToLeftFont(CurrentPort()->txFont);
}

Boolean _TXStdClickLoop(TXHandle rec) {
  if (!((*rec)->features & FeatureBit(featureAutoScroll))) return true;
  const Point mouse = _txTrackedMouse;
  SInt16 margins[4] = {};  // top, left, bottom, right
  GetFieldMargins(rec, margins);
  const LongRect view = (*rec)->viewRect, dest = (*rec)->destRect;
  const auto outside = [](SInt32 at, SInt32 low, SInt32 high) { return at < low ? low - at : at > high ? high - at : 0; };
  const SInt32 dv = scrollStep(outside(mouse.v, view.top, view.bottom), view.top - dest.top + margins[0],
                               (dest.bottom - dest.top) - (view.bottom - view.top) + margins[0] + margins[2]);
  const SInt32 dh = scrollStep(outside(mouse.h, view.left, view.right), view.left - dest.left,
                               (dest.right - dest.left) - (view.right - view.left));
  if (dh != 0 || dv != 0) {
    TXScroll(dh, dv, rec);
    if ((*rec)->scrollProc) (*rec)->scrollProc(rec);
  }
  return true;
}

SInt32 _TXStdPixelToChar(const char* text, SInt32 length, Fixed slop, Fixed* width, SInt8* edge, SInt16, Fixed,
                         TXHandle rec) {
  Boolean leading = false;
  Fixed remaining = 0;
  SInt32 offset = 0;
  if (_TXRunsFromRight(rec)) {
    const Fixed total = _TXMeasureWidth(text, length, length, slop);
    if (*width >= total) {
      remaining = *width - total;  // past the run's left-hand end, its logical start
    } else {
      offset = _TXMeasurePixelToChar(text, length, slop, total - *width, &leading, &remaining);
      leading = !leading;
      remaining = -1;
    }
  } else {
    offset = _TXMeasurePixelToChar(text, length, slop, *width, &leading, &remaining);
  }
  *width = Fixed((SInt64(remaining) + 0x8000) & ~SInt64(0xFFFF));
  *edge = leading ? -1 : 0;
  return offset;
}

SInt16 _TXStdCharToPixel(const char* text, SInt32 length, Fixed slop, SInt32 offset, SInt16, SInt16, SInt32,
                         TXHandle rec) {
  const SInt16 fromLeft = _TXMeasureCharToPixel(text, length, slop, offset);
  return _TXRunsFromRight(rec) ? SInt16(_TXMeasureCharToPixel(text, length, slop, length) - fromLeft) : fromLeft;
}

void _TXStdWordBreak(const char* text, SInt16 length, SInt16 offset, SInt8 edge, TXOffsetPair* breakOffsets,
                     ScriptCode script, TXHandle) {
  SInt32 start = 0, end = 0;
  // Roman keeps its own word rules; the other scripts take the Unicode word boundaries.
  const SInt32 at = edge != 0 ? offset : offset - 1;
  if (script == smRoman || !ScriptWordBounds(UInt32(script), text, length, at, &start, &end))
    _TXMeasureFindWord(text, length, offset, edge != 0, &start, &end);
  *breakOffsets = TXOffsetPair{SInt16(start), SInt16(end)};
}

// Every byte is a character of its own in Roman and in the scripts without a two-byte table.
SInt16 _TXStdCharByte(const char* text, SInt16 offset, ScriptCode script, TXHandle) {
  const ScriptTable* table = script == smRoman ? nullptr : ScriptTableOf(UInt32(script));
  return table && offset >= 0 ? ScriptByteType(*table, reinterpret_cast<const UInt8*>(text), offset) : SInt16(0);
}

SInt16 _TXStdCharType(const char* text, SInt16 offset, ScriptCode script, TXHandle) {
  ScriptCharacterInfo character{};
  if (script == smRoman || !ScriptCharacterAt(UInt32(script), text, offset, &character))
    return _TXMeasureCharType(text, offset);
  const SInt16 twoByte = character.twoByte ? SInt16(0x8000) : SInt16(0);
  switch (character.kind) {
    case ScriptCharacterKind::letter:
      return SInt16((character.ascii ? kTXCharLetter : kTXCharEuroLetter) | twoByte);
    case ScriptCharacterKind::digit: return SInt16(kTXCharPunct | kTXPunctNumber | twoByte);
    case ScriptCharacterKind::symbol: return SInt16(kTXCharPunct | kTXPunctSymbol | twoByte);
    case ScriptCharacterKind::blank: return SInt16(kTXCharPunct | kTXPunctBlank | twoByte);
    case ScriptCharacterKind::punctuation: break;
  }
  return SInt16(kTXCharPunct | kTXPunctNormal | twoByte);
}
