// Tab-aware measuring, breaking and drawing of field text, and the installation of those hooks.
#include "fields/tabhooks.h"

#include "fields/tabwidth.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "shell/windowentry.h"
#include "textengine/txarrays.h"
#include "textengine/txattributes.h"
#include "textengine/txdraw.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txmeasure.h"
#include "textengine/txrecord.h"
#include "textengine/txunderline.h"

#include <algorithm>

namespace {

// Makes a text record measure, break and draw tabs by replacing its hooks with routines that cut
// the text at each tab, give the tab-free pieces to the ordinary routines and add TabAdvance for
// the tab itself. Line breaking, hit-testing, caret placement and drawing each work out a tab's
// width anew from the record's stored tab width, so a change to the arithmetic in one has to be
// matched in the others. Installing stores the width before it sets the hooks; removing sets null
// hooks and then drops the width. While mainglobals.pasting is set, stored widths stay as they
// are.
constexpr OSType kFlagOwner = fourcc("JOVR"), kFlagTag = fourcc("tabs");
constexpr char kTab = 9;

// Rounds to the nearest pixel by adding half of 1.0: 10.5 is 0xA8000, becomes 0xB0000 and gives
// 11. The sum is 64-bit so that a value near the top of Fixed cannot overflow.
SInt32 pixels(Fixed f) { return SInt32((SInt64(f) + 0x8000) >> 16); }

SInt32 destleft(TXHandle rec) {
  LongRect dest{};
  TXGetDestRect(&dest, rec);
  return dest.left;
}

template <class Routine>
OSErr sethook(OSType selector, Routine routine, TXHandle rec) {
  return TXSetInfo(selector, &routine, rec);
}

// The line break of a piece without tabs: returns only in a no-wrap record, else by words.
SInt16 breakpiece(const char* text, SInt32 length, SInt32 start, SInt32 end, Fixed* width, SInt32* breakOffset,
                  TXHandle rec) {
  return GetDontWrapFlag(rec) ? _TXNoWrapLineBreak(text, length, start, end, width, breakOffset, rec)
                              : _TXRomanLineBreak(text, length, start, end, width, breakOffset, rec);
}

}  // namespace

// The width is replaced before the division because a remainder by zero is undefined. With width
// 36, p = 40 gives 36 - 4 = 32. For p of 0 or more the result lies between 1 and width, so a tab
// takes up some room.
SInt32 TabAdvance(SInt32 p, SInt32 width) {
  if (width <= 0) width = kDefaultTabWidth;
  return width - p % width;
}

OSErr TXInstallTabHooks(TXHandle rec, SInt16 width) {
  if (mainglobals.pasting == 0) TXSetTabSize(width, rec);
  const UInt32 on = 1;
  TXSetProperty(kFlagOwner, kFlagTag, sizeof on, &on, rec);
  // The first failure ends the chain and is returned; hooks set before it stay set.
  OSErr err = sethook(fourcc("draw"), TXDrawTextProcPtr(_TXTabDrawText), rec);
  if (err == noErr) err = sethook(fourcc("p2c "), TXPixelToCharProcPtr(_TXTabPixelToChar), rec);
  if (err == noErr) err = sethook(fourcc("c2p "), TXCharToPixelProcPtr(_TXTabCharToPixel), rec);
  if (err != noErr) return err;
  err = GetDontWrapFlag(rec) ? TXInstallCrOnlyHook(rec) : sethook(fourcc("lbrk"), TXLineBreakProcPtr(_TXTabLineBreak), rec);
  if (err != noErr) return err;
  // A missing width reads as 36, so 0 here means that a 0 is really stored, as when width 0 is
  // asked for while the global default is itself 0.
  if (TXGetTabSize(rec) == 0) {
    // The flag's earlier setting is kept and put back, so a caller that had already inhibited
    // recalculation still has it inhibited afterwards.
    const SInt16 inhibited = TXFeatureFlag(featureInhibitRecal, 1, rec);
    if (mainglobals.pasting == 0) TXSetTabSize(kDefaultTabWidth, rec);
    TXFeatureFlag(featureInhibitRecal, inhibited ? 1 : 0, rec);
  }
  return noErr;
}

OSErr TXRemoveTabHooks(TXHandle rec) {
  TXRemoveProperty(kFlagOwner, kFlagTag, rec);
  OSErr err = sethook(fourcc("draw"), TXDrawTextProcPtr(nullptr), rec);
  if (err == noErr) err = sethook(fourcc("p2c "), TXPixelToCharProcPtr(nullptr), rec);
  if (err == noErr) err = sethook(fourcc("c2p "), TXCharToPixelProcPtr(nullptr), rec);
  if (err != noErr) return err;
  err = GetDontWrapFlag(rec) ? TXInstallCrOnlyHook(rec) : sethook(fourcc("lbrk"), TXLineBreakProcPtr(nullptr), rec);
  // Runs even if resetting the line-break hook failed, but not after an earlier failure. From here
  // on TXGetTabSize answers 36 for the record.
  TXRemoveUserInfo(fourcc("tbsz"), rec);
  return err;
}

// Tests one hook only, so it also answers true when installation failed after that hook was set.
bool TXIsTabHooks(TXHandle rec) { return rec && (*rec)->pixelToCharHook == _TXTabPixelToChar; }

void _TXTabDrawText(const char* text, SInt32 length, Fixed slop, SInt16 position, TXHandle rec) {
  GrafPtr port = CurrentPort();
  if (!port) return;
  const SInt32 width = TXGetTabSize(rec), left = destleft(rec);
  Point start;
  GetPen(&start);
  const Style face = port->txFace;
  const bool grouped = (face & kGroupFace) != 0;
  // The group face is off while the pieces are drawn; _TXDrawGroupedLine then gets the whole run
  // in one call, tabs included.
  if (grouped) TextFace(Style(face & ~kGroupFace));
  const SInt32 tabglyph = grouped ? CharWidth(kTab) : 0;
  SInt32 extra = 0;
  SInt32 piece = 0;
  // Goes one step past the last character so that the text after the last tab is drawn by the same
  // code.
  for (SInt32 i = 0; i <= length; ++i) {
    if (i < length && text[i] != kTab) continue;
    if (i > piece) DrawText(text, SInt16(piece), SInt16(std::min<SInt32>(i - piece, 32767)));
    if (i == length) break;
    Point pen;
    GetPen(&pen);
    const SInt32 advance = TabAdvance(pen.h - left, width);
    Move(SInt16(advance), 0);
    // TextWidth below already counts each tab character at its glyph width, so only the surplus is
    // added: an advance of 30 with a glyph of 8 adds 22.
    if (grouped && advance > tabglyph) extra += advance - tabglyph;
    piece = i + 1;
  }
  Point end;
  GetPen(&end);
  OSType underline = 0;
  // Pointer subtraction gives the attribute's offset, so text must point into the record's own
  // text and not into a copy.
  const SInt32 offset = SInt32(text - TXTextPtr(rec));
  if (TXGetOneAttribute(offset, fourcc("unds"), &underline, sizeof underline, rec) == noErr && underline != 0) {
    _TXDrawExtendedUnderline(underline, start, end, text, length, slop, position);
    MoveTo(end.h, end.v);
  }
  if (!grouped) return;
  TextFace(face);
  const SInt32 span = TextWidth(text, 0, SInt16(std::min<SInt32>(length, 32767))) + extra;
  _TXDrawGroupedLine(start, Point{start.v, SInt16(start.h + span)}, text, length);
  MoveTo(end.h, end.v);
}

SInt32 _TXTabPixelToChar(const char* text, SInt32 length, Fixed slop, Fixed* width, SInt8* edge, SInt16,
                         Fixed hPos, TXHandle rec) {
  if (length <= 0) return 0;
  const SInt32 tabwidth = TXGetTabSize(rec);
  const SInt32 offset = SInt32(text - TXTextPtr(rec));
  const SInt32 line = TXOffsetToLine(offset, rec);
  TXParaInfo para{};
  TXGetParaInfo(offset, &para, rec);
  // Position counts from the start of this run only; the line's pen indent and hPos are added to
  // get the place from which tab stops are reckoned.
  const Fixed penstart = IntToFixed(_TXCalcPenIndent(&TXLines(rec)[line], &para.paraRuler, rec)) + hPos;
  Fixed position = 0;
  SInt32 count = 0, piece = 0;
  *edge = 0;
  for (SInt32 i = 0; i < length && *width > 0; ++i) {
    if (text[i] != kTab) continue;
    Boolean leading = false;
    Fixed remaining = 0;
    // A negative remainder means the point fell inside this piece. Otherwise the piece was passed
    // whole, and its width is what was taken off: 100 going in and 60 left over makes it 40 wide.
    const SInt32 passed = _TXMeasurePixelToChar(text + piece, i - piece, slop, *width, &leading, &remaining);
    if (remaining < 0) {
      // The point lies within the characters before the tab.
      count += passed;
      *edge = leading ? -1 : 0;
      *width = -1;
      return count;
    }
    count += i - piece;
    position += *width - remaining;
    *width = remaining;
    const Fixed advance = IntToFixed(TabAdvance(pixels(penstart + position), tabwidth));
    position += advance;
    piece = i + 1;
    if (*width < advance) {
      // The point is inside the tab. Past its middle the tab counts as passed, before it not: with
      // an advance of 32, a point 20 pixels in gives the offset after the tab, one 10 pixels in
      // the offset before it.
      const bool righthalf = *width > advance / 2;
      if (righthalf) ++count;
      *edge = righthalf ? 0 : -1;
      *width = IntToFixed(-1);
      return count;
    }
    *width -= advance;
    ++count;
  }
  // Measures what follows the last tab, or the whole run if it has none. Any width left over then
  // leaves rounded to a whole pixel.
  if (*width >= 0 && piece < length) {
    Boolean leading = false;
    Fixed remaining = 0;
    count += _TXMeasurePixelToChar(text + piece, length - piece, slop, *width, &leading, &remaining);
    *width = remaining;
    *edge = leading ? -1 : 0;
  }
  *width = Fixed((SInt64(*width) + 0x8000) & ~SInt64(0xFFFF));
  return count;
}

SInt16 _TXTabCharToPixel(const char* text, SInt32 length, Fixed slop, SInt32 offset, SInt16, SInt16,
                         SInt32 hPos, TXHandle rec) {
  const SInt32 tabwidth = TXGetTabSize(rec);
  const SInt32 n = std::min(offset, length);
  SInt16 total = 0;
  SInt32 piece = 0;
  for (SInt32 i = 0; i < n; ++i) {
    if (text[i] != kTab) continue;
    const SInt32 w = TextWidth(text, SInt16(piece), SInt16(i - piece));
    // Here hPos is in whole pixels, not Fixed as in _TXTabPixelToChar. With hPos 10, a first piece
    // 20 wide and width 36, the tab starts at 30 and advances 6, making total 26.
    const SInt32 advance = TabAdvance(hPos + total + w, tabwidth);
    total = SInt16(total + w + advance);
    piece = i + 1;
  }
  return SInt16(total + _TXMeasureCharToPixel(text + piece, length - piece, slop, n - piece));
}

SInt16 _TXTabLineBreak(const char* text, SInt32 length, SInt32 start, SInt32 end, Fixed* width, SInt32* breakOffset,
                       TXHandle rec) {
  const SInt32 tabwidth = TXGetTabSize(rec);
  LongRect dest{};
  TXGetDestRect(&dest, rec);
  const SInt32 room = dest.right - dest.left;
  SInt32 piece = start;
  for (SInt32 i = start; i < end; ++i) {
    // The return is included in the piece, so the ordinary breaker sees it and ends the line
    // there.
    if (text[i] == 13) return breakpiece(text, length, piece, i + 1, width, breakOffset, rec);
    if (text[i] != kTab) continue;
    const SInt16 result = breakpiece(text, length, piece, i, width, breakOffset, rec);
    // An overflow result means the piece fitted with room to spare, so the tab is tried next; any
    // other result is the break itself.
    if (result != kTXBreakOverflow) return result;
    // Room less the width still free is the pen position: 300 - 260 = 40, so with width 36 the tab
    // advances 32 and leaves 228.
    const SInt32 advance = TabAdvance(room - pixels(*width), tabwidth);
    // A tab that does not fit ends the line but stays on it; the next line begins with the
    // character after it.
    if (*width < IntToFixed(advance)) {
      *breakOffset = i + 1;
      return kTXBreakAtWord;
    }
    *width -= IntToFixed(advance);
    piece = i + 1;
  }
  return breakpiece(text, length, piece, end, width, breakOffset, rec);
}

void resetglobaltabs() {
  if (mainglobals.pasting != 0) return;
  wind entry{};
  SInt16 count = 0;
  while (getnthwind(count, &entry)) ++count;
  for (SInt16 i = SInt16(count - 1); i >= 0; --i) {
    if (!getnthwind(i, &entry)) continue;
    for (Handle list : {entry.backspots, entry.cardspots}) {
      if (list == nullptr) continue;
      for (SInt32 k = 0, n = countof<spot>(list); k < n; ++k) {
        // The reference points into the list's handle, so it is taken anew each round and the
        // record is copied out before the text engine is called.
        const spot& s = recordsof<spot>(list)[k];
        if (s.spotclass != classfield || (s.type != styletextfield && s.type != styletextfield2) || !s.liverecord)
          continue;
        const auto rec = static_cast<TXHandle>(s.liverecord);
        TXSetTabSize(mainglobals.tabsize, rec);
        // TXSetTabSize only stores a number, so the line breaks stay those of the old width until
        // this call.
        TXCalText(rec);
      }
    }
  }
}
