// Extended underline styles: the seven drawers and the underline tag table.
#include "textengine/txunderline.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/paint.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "textengine/formats/scraptags.h"
#include "textengine/txmemory.h"

#include <array>

namespace {

// Draws the extended underlines of a text segment that runs from start to end.
// _TXDrawExtendedUnderline finds the tag's place in _txUnderlineTags, takes the row at the same
// place in kUnderlineStyles and calls the drawer it names with the row's ink and measures. The
// drawers that stroke lines hold an UnderlinePen, which changes the current port's pen and puts it
// back on leaving scope; the dotted drawer sets pixels instead and leaves the pen alone.
constexpr RGBColor kRed{0xDDDD, 0x0000, 0x0000}, kGreen{0x0000, 0xAAAA, 0x0000}, kGrey{0xA000, 0xA000, 0xA000},
    kBlack{0, 0, 0};

// The pen of one drawer: normal, solid, the saved mode, width 1 and the given height, in the given
// colour; all put back when the drawer ends.
class UnderlinePen {
 public:
  // A null colour leaves the port's foreground colour as it is, and the destructor then has none
  // to put back.
  UnderlinePen(Point start, SInt16 height, const RGBColor* color) : colored_(color != nullptr) {
    GetPenState(&saved_);
    PenNormal();
    if (colored_) {
      GetForeColor(&fore_);
      RGBForeColor(color);
    }
    PenSize(1, height);
    // PenNormal has reset the transfer mode, so the caller's mode is set again here.
    PenMode(saved_.pnMode);
    // DrawWave begins with LineTo and relies on the pen already standing at start.
    MoveTo(start.h, start.v);
  }
  ~UnderlinePen() {
    if (colored_) RGBForeColor(&fore_);
    // The saved state includes the pen's location, so the caller's pen is also back where it
    // stood.
    SetPenState(&saved_);
  }
  // A copy would put the pen state back a second time, undoing whatever was set in between.
  UnderlinePen(const UnderlinePen&) = delete;
  UnderlinePen& operator=(const UnderlinePen&) = delete;

 private:
  PenState saved_{};
  RGBColor fore_{};
  bool colored_;
};

void line(SInt16 h0, SInt16 v0, SInt16 h1, SInt16 v1) {
  MoveTo(h0, v0);
  LineTo(h1, v1);
}

// The plain line one pixel below the baseline that short segments get instead of a pattern.
void plainLine(Point start, Point end) { line(start.h, SInt16(start.v + 1), end.h, SInt16(end.v + 1)); }

bool isSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

enum class Drawer : UInt8 { none, plain, words, doubled, dotted, dashed, dotDash, wave };
enum class Ink : UInt8 { current, black, red, green, grey };

// A zero in a row stands for a measure that its drawer does not take; the dot-dash drawer, for
// one, works out its own period.
struct UnderlineStyle {
  Drawer drawer;
  Ink ink;
  SInt16 thickness;
  SInt16 period;      // dashed
  SInt16 dashLength;  // dashed, dot-dash
  SInt16 dots;        // dot-dash
};

// By index of _txUnderlineTags. The dotted drawer is given no colour and so draws black; the
// wave and double drawers have their own pens.
constexpr std::array<UnderlineStyle, 21> kUnderlineStyles = {{
    {Drawer::none, Ink::current, 0, 0, 0, 0},     // deft
    {Drawer::plain, Ink::current, 1, 0, 0, 0},    // sngl
    {Drawer::words, Ink::current, 1, 0, 0, 0},    // word
    {Drawer::doubled, Ink::current, 1, 0, 0, 0},  // dubl
    {Drawer::dotted, Ink::current, 0, 0, 0, 0},   // ".   "
    {Drawer::dashed, Ink::current, 1, 5, 2, 0},   // "-   "
    {Drawer::dotDash, Ink::current, 1, 0, 3, 1},  // ".-  "
    {Drawer::dotDash, Ink::current, 1, 0, 3, 2},  // "..- "
    {Drawer::plain, Ink::current, 2, 0, 0, 0},    // thck
    {Drawer::wave, Ink::current, 0, 0, 0, 0},     // wave
    {Drawer::wave, Ink::black, 0, 0, 0, 0},       // blkw
    {Drawer::wave, Ink::red, 0, 0, 0, 0},         // redw
    {Drawer::wave, Ink::green, 0, 0, 0, 0},       // grnw
    {Drawer::wave, Ink::grey, 0, 0, 0, 0},        // gryw
    {Drawer::plain, Ink::red, 1, 0, 0, 0},        // rsng
    {Drawer::plain, Ink::red, 2, 0, 0, 0},        // rthk
    {Drawer::dashed, Ink::red, 1, 5, 2, 0},       // rdsh
    {Drawer::dashed, Ink::red, 2, 5, 2, 0},       // rthd
    {Drawer::dashed, Ink::current, 1, 5, 3, 0},   // hdsh
    {Drawer::dashed, Ink::red, 1, 5, 3, 0},       // hdrd
    {Drawer::dashed, Ink::red, 2, 5, 3, 0},       // thdr: red, as its siblings rthd and hdrd
}};
// The tag table has one entry more, which the search by tag does not reach. The check covers the
// lengths but not the order, so a new style must go at the same index in both tables.
static_assert(kUnderlineStyles.size() + 1 == _txUnderlineTags.size());

const RGBColor* inkColor(Ink ink) {
  switch (ink) {
    case Ink::black: return &kBlack;
    case Ink::red: return &kRed;
    case Ink::green: return &kGreen;
    case Ink::grey: return &kGrey;
    case Ink::current: break;
  }
  return nullptr;
}

}  // namespace

void DrawUnderline(Point start, Point end, SInt16 thickness, const RGBColor* color) {
  UnderlinePen pen(start, thickness, color);
  plainLine(start, end);
}

void DrawDoubleUnderline(Point start, Point end, const RGBColor* color) {
  UnderlinePen pen(start, 1, color);
  plainLine(start, end);
  // With a pen one pixel high, the lines at 1 and 3 below the baseline leave one row clear between
  // them.
  line(start.h, SInt16(start.v + 3), end.h, SInt16(end.v + 3));
}

void DrawDashedUnderline(Point start, Point end, const RGBColor* color, SInt16 thickness, SInt16 period,
                         SInt16 dashLength) {
  UnderlinePen pen(start, thickness, color);
  // A period of zero or less would keep the loop below from ever advancing, so it gets the plain
  // line too.
  if (end.h - start.h <= period || period <= 0) {
    plainLine(start, end);
    return;
  }
  const SInt16 v = SInt16(start.v + 1);
  // A dash is drawn where a whole period still fits: from 10 to 22 with period 5 and length 2 the
  // dashes run 10 to 12 and 15 to 17, and the rest stays blank.
  for (SInt32 x = start.h; x <= end.h - period; x += period) line(SInt16(x), v, SInt16(x + dashLength), v);
}

void DrawDotDashUnderline(Point start, Point end, const RGBColor* color, SInt16 thickness, SInt16 dashLength,
                          SInt16 dotCount) {
  UnderlinePen pen(start, thickness, color);
  // Dash length 3 with 2 dots gives a period of 9: the dash runs from x to x + 3, the dots fall at
  // x + 5 and x + 7, and the next dash starts at x + 9.
  const SInt32 period = dashLength + 2 * dotCount + 2;
  const SInt16 v = SInt16(start.v + 1);
  if (end.h - start.h <= period) {
    plainLine(start, end);
    return;
  }
  for (SInt32 x = start.h; x <= end.h - dashLength; x += period) {
    line(SInt16(x), v, SInt16(x + dashLength), v);
    // The dot lies two pixels beyond the tested position, so the bound of end.h - 2 keeps it from
    // passing end.h.
    for (SInt32 k = 0; k < dotCount && x + dashLength + 2 * k <= end.h - 2; ++k) {
      const SInt16 dot = SInt16(x + dashLength + 2 * k + 2);
      line(dot, v, dot, v);
    }
  }
  // The pen still stands at the last dot or dash, so a solid stroke closes what is left up to
  // end.h.
  LineTo(end.h, SInt16(end.v + 1));
}

void DrawDottedUnderline(Point start, Point end, const RGBColor* color) {
  const RGBColor& ink = color ? *color : kBlack;
  // Every second pixel is set, stopping short of the end: from 10 to 20 gives 10, 12, 14 and 16. A
  // segment of two pixels or less gets nothing.
  for (SInt32 x = start.h; x < end.h - 2; x += 2) SetCPixel(SInt16(x), SInt16(start.v + 1), &ink);
}

void DrawWave(Point start, Point end, const RGBColor* color) {
  UnderlinePen pen(start, 2, color);
  if (end.h - start.h <= 4) {
    LineTo(end.h, end.v);
    return;
  }
  const SInt16 y = start.v;
  for (SInt32 x = start.h; x <= end.h - 2; x += 4) {
    // Each turn goes two pixels down and two back up, ending at the height where the next turn
    // starts.
    LineTo(SInt16(x + 2), SInt16(y + 2));
    LineTo(SInt16(x + 4), y);
  }
}

void DrawWordUnderline(Point start, Point end, const RGBColor* color, SInt16 thickness, const char* text,
                       SInt32 textLength, Fixed slop, SInt16 stylePosition) {
  if (!text || textLength <= 0) return;
  Handle table = nullptr;
  // Measuring yields one edge more than there are characters, the last being the right end of the
  // text. If the memory cannot be had, no underline is drawn.
  if (_TXAllocate(Size(textLength + 1) * Size(sizeof(SInt16)), 0, &table)) return;
  auto* edges = reinterpret_cast<SInt16*>(*table);
  MeasureJustified(text, textLength, slop, edges, stylePosition, Point{1, 1}, Point{1, 1});
  {
    UnderlinePen pen(start, thickness, color);
    const SInt16 v = SInt16(start.v + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    SInt32 wordLeft = -1;  // the open word's left edge, -1 between words
    // Edge i is the left side of character i. With start.h 100 and edges 0, 6, 12, 16, 22 for "ab
    // c", the first word is underlined from 100 to 111 and the second from 116 to end.h.
    for (SInt32 i = 0; i < textLength; ++i) {
      const bool space = isSpace(bytes[i]);
      if (!space && wordLeft < 0) {
        wordLeft = start.h + edges[i];
      } else if (space && wordLeft >= 0) {
        // The underline stops one pixel before the space.
        const SInt32 right = start.h + edges[i] - 1;
        // A word less than two pixels wide has no length left after the one-pixel pull-back and is
        // skipped.
        if (wordLeft < right) line(SInt16(wordLeft), v, SInt16(right), v);
        wordLeft = -1;
      }
    }
    // The text ended inside a word, so no space closed it; its line runs to the segment's end
    // without the pull-back.
    if (wordLeft >= 0) line(SInt16(wordLeft), v, end.h, v);
  }
  _TXForgetHandle(&table);
}

void _TXDrawExtendedUnderline(OSType underline, Point start, Point end, const char* text, SInt32 length,
                              Fixed slop, SInt16 position) {
  SInt32 index = -1;
  for (std::size_t i = 0; i < kUnderlineStyles.size(); ++i)
    if (_txUnderlineTags[i] == underline) index = SInt32(i);
  // A tag that is not in the table draws nothing.
  if (index < 0) return;
  const UnderlineStyle& u = kUnderlineStyles[std::size_t(index)];
  const RGBColor* color = inkColor(u.ink);
  switch (u.drawer) {
    case Drawer::none: break;
    case Drawer::plain: DrawUnderline(start, end, u.thickness, color); break;
    case Drawer::words: DrawWordUnderline(start, end, color, u.thickness, text, length, slop, position); break;
    case Drawer::doubled: DrawDoubleUnderline(start, end, color); break;
    case Drawer::dotted: DrawDottedUnderline(start, end, nullptr); break;
    case Drawer::dashed: DrawDashedUnderline(start, end, color, u.thickness, u.period, u.dashLength); break;
    case Drawer::dotDash: DrawDotDashUnderline(start, end, color, u.thickness, u.dashLength, u.dots); break;
    case Drawer::wave: DrawWave(start, end, color); break;
  }
}
