// Theme brushes from a fixed colour table, and the brush of each window as a window property.
#include "platform/gui/theme/brushes.h"

#include <array>
#include <utility>

#include "platform/gui/draw/pattern.h"
#include "platform/gui/windowports.h"

namespace {

// Searched from front to back, so the order is free. The size must follow the entries: a larger
// one would add zero pairs, and brush 0 would then be found as black.
constexpr std::array<std::pair<ThemeBrush, UInt32>, 23> kBrushes{{
    {-5, 0x3875D7}, {-4, 0xD4D4D4}, {20, 0x000000}, {22, 0x808080}, {48, 0xFFFFDC},
    {1, 0xE8E8E8}, {2, 0xF0F0F0}, {3, 0xE8E8E8}, {4, 0xF0F0F0}, {5, 0xECECEC}, {6, 0xF4F4F4},
    {7, 0xF4F4F4}, {8, 0xF8F8F8}, {9, 0xEEF3FB}, {10, 0xFFFFFF}, {11, 0xFFFFFF}, {12, 0xD8D8D8},
    {13, 0x000000}, {14, 0x7FA1D6}, {15, 0xFFFFFF}, {16, 0xFFFFFF}, {29, 0xD0D0D0},
    {46, 0xC4C4C4},
}};

// The window property of the brush: the layer's own creator, out of the engine's way.
constexpr OSType kThemeCreator = fourcc("kvth");
// Setter and getter must use the same creator and tag, or the stored brush is not found again.
constexpr OSType kBrushTag = fourcc("brsh");

// Repeats the byte in both halves, so 0xD4 becomes 0xD4D4 and 0xFF reaches the full 0xFFFF.
UInt16 widen(UInt32 byte) { return UInt16(byte * 0x101); }

// The backgrounds of containers by kind (1-5), active and inactive.
constexpr std::array<std::pair<UInt32, UInt32>, 5> kBackgrounds{{
    {0xE4E4E4, 0xEEEEEE}, {0xEAEAEA, 0xF2F2F2}, {0xE0E0E0, 0xEEEEEE}, {0xF0F0F0, 0xF6F6F6}, {0xE2E2E2, 0xEEEEEE},
}};

// A colour as a device of that depth shows it: white or black at 1 and 2 bits or without colour.
RGBColor ondevice(UInt32 rgb, SInt16 depth, Boolean isColorDevice) {
  RGBColor c{widen(rgb >> 16), widen((rgb >> 8) & 0xFF), widen(rgb & 0xFF)};
  if (!isColorDevice || depth <= 2) {
    // Summed in 32 bits, since three channels exceed 16. Gray 808080 averages 0x8080 and turns
    // white; 7F7F7F averages 0x7F7F and turns black.
    const UInt16 level = (UInt32(c.red) + c.green + c.blue) / 3 >= 0x8000 ? 0xFFFF : 0;
    c = RGBColor{level, level, level};
  }
  return c;
}

void setbackground(const RGBColor& color) {
  RGBBackColor(&color);
  Pattern white;
  // A white pattern shows the background colour alone; a pattern left from before could mix the
  // foreground colour into erased areas.
  BackPat(GetQDGlobalsWhite(&white));
}

}  // namespace

Boolean GetThemeBrushAsColor(ThemeBrush brush, SInt16 depth, Boolean isColorDevice, RGBColor* color) {
  // The colour is written only on a match, so callers must test the result before using it.
  for (const auto& [number, rgb] : kBrushes) {
    if (number != brush) continue;
    *color = ondevice(rgb, depth, isColorDevice);
    return true;
  }
  return false;
}

void SetThemeBackground(ThemeBrush brush, SInt16 depth, Boolean isColorDevice) {
  RGBColor color;
  // An unknown brush leaves the port as it was.
  if (!GetThemeBrushAsColor(brush, depth, isColorDevice, &color)) return;
  setbackground(color);
}

void SetThemePen(ThemeBrush brush, SInt16 depth, Boolean isColorDevice) {
  RGBColor color;
  if (!GetThemeBrushAsColor(brush, depth, isColorDevice, &color)) return;
  RGBForeColor(&color);
  Pattern black;
  // A black pattern draws wholly in the foreground colour, and patCopy replaces what lies beneath,
  // so the brush's colour appears unmixed.
  PenPat(GetQDGlobalsBlack(&black));
  PenMode(patCopy);
}

OSStatus SetThemeWindowBackground(WindowRef window, ThemeBrush brush, Boolean update) {
  if (window == nullptr || !IsValidWindowPtr(window)) return errInvalidWindowPtr;
  // The number is stored as given, without a look into the colour table; the content is
  // invalidated only if storing succeeded.
  const OSStatus err = SetWindowProperty(window, kThemeCreator, kBrushTag, sizeof brush, &brush);
  if (err == noErr && update) {
    Rect content;
    GetWindowPortBounds(window, &content);
    InvalWindowRect(window, &content);
  }
  return err;
}

ThemeBrush GetThemeWindowBackground(WindowRef window) {
  ThemeBrush brush = kThemeBrushDocumentWindowBackground;
  if (window == nullptr || !IsValidWindowPtr(window)) return brush;
  UInt32 size = 0;
  // The size is checked as well as the result, and the default is set again because a failed or
  // short read may have changed the variable.
  if (GetWindowProperty(window, kThemeCreator, kBrushTag, sizeof brush, &size, &brush) != noErr || size != sizeof brush)
    brush = kThemeBrushDocumentWindowBackground;
  return brush;
}

OSStatus ApplyThemeBackground(ThemeBackgroundKind kind, const Rect*, ThemeDrawState state, SInt16 depth,
                              Boolean isColorDevice) {
  // Kinds count from 1 and the array from 0, so this check must precede the index: kind 3 reads
  // the third pair, E0E0E0 when active.
  if (kind < 1 || kind > SInt16(kBackgrounds.size())) return paramErr;
  const auto& [active, inactive] = kBackgrounds[std::size_t(kind - 1)];
  // A state other than kThemeStateActive takes the inactive shade.
  setbackground(ondevice(state == kThemeStateActive ? active : inactive, depth, isColorDevice));
  return noErr;
}
