// The ruler while an indicator is dragged: the dotted guide line over the text, the value text in
// the ruler's units and the values window that shows it.
#include "fields/rulerdraw.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/theme/metrics.h"
#include "platform/gui/windowports.h"
#include "textengine/txrecord.h"

namespace {

// Shows the state of an indicator drag: a dotted line over the text and a small window with the
// value in the ruler's units. The line is drawn in exclusive or mode, so each move first repeats
// the old line to erase it, and the caller keeps the rectangle between calls and erases the last
// one. Values are Fixed points throughout; they become text by dividing by the unit's size, and
// typed text takes the reverse path.
struct valueformat {
  int decimals;
  const char* suffix;
};
// Indexed by the unit number, so the rows must stay in the order of the unit constants.
constexpr valueformat kFormats[4] = {{3, " in"}, {3, " cm"}, {0, " pt"}, {2, " pi"}};

void topascal(const std::string& s, Str255 out) {
  // The length has to fit in the first byte, so longer text is cut at 255.
  const size_t n = std::min<size_t>(s.size(), 255);
  out[0] = UInt8(n);
  std::memcpy(out + 1, s.data(), n);
}

}  // namespace

void DrawDottedLine(const Rect* r) {
  PenState pen;
  GetPenState(&pen);
  Pattern gray{};
  PenPat(GetQDGlobalsGray(&gray));
  PenMode(patXor);
  FrameRect(r);
  SetPenState(&pen);
}

// The guide rectangle holds the line drawn last, or is empty for none, and comes back holding the
// new one.
void DrawIndicatorGuidingLine(Fixed value, Boolean fromright, Rect* guide, RulerDataRec* r, ControlRef control) {
  if (r->rec == nullptr) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  const CGrafPtr port = GetWindowPort(GetControlOwner(control));
  SetPort(port);
  if (!EmptyRect(guide)) DrawDottedLine(guide);
  LongRect dest{}, view{};
  TXGetDestRect(&dest, r->rec);
  TXGetViewRect(&view, r->rec);
  // An indent from the right is taken off the text's right edge: 400 and a value of 20 give 380.
  const auto x = SInt16(fromright ? dest.right - (value >> 16) : dest.left + (value >> 16));
  Rect bounds{};
  GetPortBounds(port, &bounds);
  SInt32 bar = 0;
  GetThemeMetric(kThemeMetricScrollBarWidth, &bar);
  *guide = Rect{SInt16(view.top), x, SInt16(bounds.bottom - bar - 2), SInt16(x + 1)};
  DrawDottedLine(guide);
  // The drag loop keeps control while the button is down, so the line is pushed to the screen
  // here.
  QDFlushPortBuffer(port, nullptr);
  SetPort(saved);
}

OSStatus rulervaluetext(Fixed value, SInt16 units, UInt8 separator, Str255 text) {
  if (units < rulerinches || units > rulerpicas) units = rulerinches;
  const valueformat& f = kFormats[units];
  const double amount = double(value) / 65536.0 / rulerunitpoints(units);
  const double scale = std::pow(10.0, f.decimals);
  // Rounding comes before the sign is chosen, so a tiny negative such as -0.0004 reads 0.000 with
  // no minus.
  const double rounded = std::round(std::fabs(amount) * scale) / scale;
  const bool negative = rounded != 0 && amount < 0;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%s%.*f", negative ? "-" : "", f.decimals, rounded);
  std::string s = digits;
  if (const size_t point = s.find('.'); point != std::string::npos) s[point] = char(separator);
  topascal(s + f.suffix, text);
  return noErr;
}

OSStatus GetPascalStringFromFixedValue(Fixed value, const RulerDataRec* r, Str255 text) {
  return rulervaluetext(value, rulerunits(r), GetDecimalSeparator(), text);
}

// Reads a number in the ruler's own units; whatever follows it, such as a unit suffix, is ignored.
// In picas of 12 points, "1.5" gives 18 points.
void GetFixedValueFromPascalString(Fixed* value, const RulerDataRec* r, ConstStr255Param text) {
  *value = 0;
  std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
  const char separator = char(GetDecimalSeparator());
  for (char& c : s)
    if (c == separator) c = '.';
  char* end = nullptr;
  const double number = std::strtod(s.c_str(), &end);
  // Nothing could be read as a number, so the value stays 0.
  if (end == s.c_str()) return;
  *value = Fixed(std::lround(number * rulerunitpoints(rulerunits(r)) * 65536.0));
}

OSStatus CreateValuesWindow(ControlRef control, ValueTipRef* window) {
  // A sample of the widest expected text, led by its length of 10, fixes the width so that the
  // window needn't change size during a drag.
  static constexpr unsigned char widest[] = "\x0A-XX.XXX XX";
  *window = NewValueTip(GetControlOwner(control), SInt16(StringWidth(widest) + 4), SInt16(kRulerLabelSize + 3));
  return *window != nullptr ? OSStatus(noErr) : OSStatus(memFullErr);
}

void ShowValuesWindow(Point pt, ControlRef control, ValueTipRef window) {
  const RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr || !r->valueswindow || window == nullptr) return;
  Rect bounds{};
  GetControlBounds(control, &bounds);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  // LocalToGlobal works from the current port, so the control's window has to be current for the
  // conversion.
  SetPort(GetWindowPort(GetControlOwner(control)));
  // Only the horizontal position follows the pointer; the height is tied to the ruler.
  Point at{SInt16(bounds.top + 12), SInt16(pt.h + 10)};
  LocalToGlobal(&at);
  SetPort(saved);
  MoveValueTip(window, at);
  DrawValuesWindowContent(window, r);
}

void DrawValuesWindowContent(ValueTipRef window, const RulerDataRec* r) {
  Fixed value = 0;
  switch (r->dragging) {
    case rulerhanging:
    case rulercombined: value = r->leftindent; break;
    case rulerright: value = r->rightindent; break;
    // The first line's value is the indent relative to the left one, while the guide stands at
    // their sum: 36 and 18 show 18 here with the line at 54.
    case rulerfirst: value = r->firstindent; break;
    default: break;
  }
  Str255 text{};
  if (GetPascalStringFromFixedValue(value, r, text) != noErr) text[0] = 0;
  SetValueTipText(window, text);
}

// Only hides the window; disposing of it is left to the caller.
void HideValuesWindow(ValueTipRef window) {
  if (IsValueTipVisible(window)) HideValueTip(window);
}
