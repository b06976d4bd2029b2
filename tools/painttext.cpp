// Paint text: text typed at a click onto the paint graphic, drawn with the global text settings
// in the pen colour (over the fill pattern on each line when filled is set), shown composed with
// the image until it ends and becomes pixels of the image. The text is a byte buffer, one line per
// return character.
#include <algorithm>
#include <string_view>

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "textengine/editing/txhilite.h"
#include "tools/paintopen.h"
#include "tools/paintpixels.h"
#include "tools/paintselection.h"
#include "tools/painttextworld.h"
#include "values/guardedalloc.h"

namespace {

constexpr char kReturn = 13;
constexpr SInt16 kAlignRight = -1, kAlignCentre = 1;
constexpr RGBColor kBlack{0, 0, 0}, kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// Made by dotext on the first click, kept for later clicks and disposed of only by killtext;
// callers of composetext borrow it and must not dispose of it.
GWorldPtr textworld = nullptr;
// Only its parity matters: lowtext adds one for each caret it draws, so odd counts paint black and
// even ones white.
UInt16 caretcounter = 0;

// The view points straight into the handle's block, so it must not be kept across a change to the
// text's size. A missing handle reads as empty text.
std::string_view painttextbytes() {
  const Handle text = mainglobals.painttext;
  return text && *text ? std::string_view(*text, size_t(GetHandleSize(text))) : std::string_view{};
}

// The line's left edge for its width by the text alignment (full placed as left).
SInt16 lineleft(SInt16 h, SInt16 width) {
  switch (mainglobals.paint.textalign) {
    // With h 100 and a width of 41, right alignment starts the line at 59, centre at 80 and any
    // other value at 100.
    case kAlignRight: return SInt16(h - width);
    case kAlignCentre: return SInt16(h - width / 2);
    default: return h;
  }
}

// The text world takes the paint image, to draw the text over; it is current while this lives.
class composing {
 public:
  composing() : in_(textworld) {
    const globalrecord& g = mainglobals;
    LockPixels(GetGWorldPixMap(textworld));
    // Starting again from the paint image wipes the text and caret of the previous composition, so
    // lowtext can draw without erasing.
    CopyBits(bitsof(g.paintport), bitsof(textworld), &g.paintrect, &g.paintrect, srcCopy, nullptr);
  }
  ~composing() { UnlockPixels(GetGWorldPixMap(textworld)); }
  composing(const composing&) = delete;
  composing& operator=(const composing&) = delete;

 private:
  inworld in_;
};

}  // namespace

SInt32 dotext(Handle spots, Point pt) {
  SInt32 result = 0;
  if (!openforclick(spots, pt, &result)) return result;
  globalrecord& g = mainglobals;
  // The origin is the baseline of the first line, not its top: a click at v 100 puts the baseline
  // at 108.
  g.painttextorigin = Point{SInt16(pt.v + 8), pt.h};
  g.paintchanged = 1;
  SetHandleSize(g.painttext, 0);
  deactivatemessage();
  if (!textworld && NewGWorld(&textworld, 8, &g.paintrect, g.paintclut, nullptr, 0) != noErr) {
    textworld = nullptr;
    return kErrNoMemory;
  }
  // Set last, once the world exists, because composetext and killtext take this flag as the sign
  // that there is text to compose.
  g.painttexton = 1;
  return 0;
}

void lowtext(bool caret, Rect* textrect, Rect* caretrect) {
  const globalrecord& g = mainglobals;
  const paintsettings& p = g.paint;
  TextFont(p.textfont);
  TextSize(p.textsize);
  TextFace(Style(p.textstyle));
  FontInfo info{};
  GetFontInfo(&info);
  const SInt16 lineheight = SInt16(info.ascent + info.descent + 1);
  const Point origin = g.painttextorigin;
  Rect all{origin.v, origin.h, origin.v, origin.h};
  SInt16 v = origin.v, width = 0;
  const std::string_view text = painttextbytes();
  for (size_t start = 0; start < text.size();) {
    // The line keeps its return character. For "ab", return, "c" the ends are 3 and 4: with no
    // return left, find gives npos and min brings it back to the last byte. The loop does not run
    // on empty text, so size() - 1 cannot wrap.
    const size_t end = std::min(text.find(kReturn, start), text.size() - 1) + 1;
    const std::string_view line = text.substr(start, end - start);
    width = TextWidth(line.data(), 0, SInt16(line.size()));
    const SInt16 left = lineleft(origin.h, width);
    Rect box{SInt16(v - info.ascent), left, SInt16(v + info.descent), SInt16(left + width)};
    InsetRect(&box, -1, -1);
    fillcolorup();
    if (p.filled) PaintRect(&box);
    UnionRect(&all, &box, &all);
    // The box was grown by a pixel on each side, so adding 1 brings the pen back to the line's
    // true left edge.
    MoveTo(SInt16(box.left + 1), v);
    PenNormal();
    pencolorup();
    const bool endsline = line.back() == kReturn;
    DrawText(line.data(), 0, SInt16(line.size() - (endsline ? 1 : 0)));
    v = SInt16(v + lineheight);
    start = end;
  }
  // The loop leaves v one line below the last one drawn. Text without a final return takes the
  // caret back up to that line; after a return, or with no text, the caret starts an empty line of
  // width 0.
  if (!text.empty() && text.back() != kReturn)
    v = SInt16(v - lineheight);
  else
    width = 0;
  SInt16 left = SInt16(origin.h + width);
  if (p.textalign == kAlignRight) left = origin.h;
  // Halving first and then adding the width matches the rounding of lineleft: width 41 at 100
  // starts at 80 and ends at 121.
  if (p.textalign == kAlignCentre) left = SInt16(origin.h - width / 2 + width);
  Rect bar{SInt16(v - info.ascent), left, SInt16(v + info.descent), SInt16(left + 1)};
  if (caret) {
    ++caretcounter;
    PenNormal();
    const RGBColor& colour = caretcounter & 1 ? kBlack : kWhite;
    RGBForeColor(&colour);
    PaintRect(&bar);
    RGBForeColor(&kBlack);
  }
  if (!SectRect(&all, &g.paintrect, textrect)) *textrect = Rect{};
  if (!SectRect(&bar, &g.paintrect, caretrect)) *caretrect = Rect{};
}

GrafPort* composetext(Rect* textrect, Rect* caretrect) {
  if (!mainglobals.painttexton || !textworld) return nullptr;
  composing in;
  lowtext(true, textrect, caretrect);
  return textworld;
}

void killtext() {
  globalrecord& g = mainglobals;
  if (!g.painttexton) return;
  // Cleared before the final drawing, so a second call returns at once. The caret is left out
  // below, since what is drawn here becomes pixels of the image.
  g.painttexton = 0;
  if (textworld && g.paintport) {
    composing in;
    Rect text, caret;
    lowtext(false, &text, &caret);
    inworld back(g.paintport);
    CopyBits(bitsof(textworld), bitsof(g.paintport), &g.paintrect, &g.paintrect, srcCopy, nullptr);
  }
  if (textworld) DisposeGWorld(textworld);
  textworld = nullptr;
  redrawpaint();
}
