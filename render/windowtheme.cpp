// Window background brushes by appearance code and window style.
#include "render/windowtheme.h"

#include <array>
#include <cstddef>

#include "platform/gui/theme/brushes.h"
#include "shell/windowentry.h"
#include "store/objectrecords.h"

namespace {

// Appearance codes 1-8: document, dialog, alert, utility, file browser, list view, sort column,
// modeless dialog.
constexpr std::array<SInt16, 8> kAppearanceBrushes{15, 1, 3, 7, 16, 10, 9, 5};
// Styles 0-11: standard, scrolling, roundRect, dialog, plain, shadow, palette, movable,
// customWindow, customPalette, customDialog, metal.
constexpr std::array<SInt16, 12> kStyleBrushes{5, 15, 5, 1, 15, 1, 7, 5, 5, 7, 5, 5};

}  // namespace

SInt16 getheme(wind* entry) {
  if (entry == nullptr || entry->windowrecord == nullptr || *entry->windowrecord == nullptr) return 1;
  const windowobject* w = reinterpret_cast<const windowobject*>(*entry->windowrecord);
  const UInt16 code = UInt16(w->theme);
  if (code >> 8) return SInt16(code >> 8);
  if (code >= 1 && code <= kAppearanceBrushes.size()) return kAppearanceBrushes[code - 1];
  if (w->style >= 0 && std::size_t(w->style) < kStyleBrushes.size()) return kStyleBrushes[std::size_t(w->style)];
  return kThemeBrushDocumentWindowBackground;
}

void setwindowtheme(wind* entry, SInt16 depth) {
  const SInt16 brush = getheme(entry);
  SetThemeBackground(brush, depth, depth > 2);
  if (entry != nullptr && entry->window != nullptr) SetThemeWindowBackground(entry->window, brush, false);
}
