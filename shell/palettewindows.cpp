// Floating card windows ("palettes"): hidden while another program is in front, and faded by
// the mouse's distance when the paletteOpacity property asks for it.
#include "platform/core/draw/region.h"
#include "platform/gui/events.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/latentvisibility.h"
#include "render/controlroutes.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "render/windowtheme.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {

// Sets the opacity of palette windows and shows or hides toolbar-class windows as the program
// changes between front and background. The opacity functions choose windows by the style in their
// record, while showHidePalettes goes by window class. checkwindowalpha handles one entry, and
// checkpalettealpha goes over the whole window list through eachentry.
constexpr UInt32 kFadingPalette = 0x10000;

const windowobject* objectof(const wind& entry) {
  if (!entry.windowrecord || !*entry.windowrecord) return nullptr;
  return recordsof<windowobject>(entry.windowrecord);
}

bool ispalette(const windowobject* object) { return object && (object->style == 6 || object->style == 9); }

// Sets the opacity only when it differs, so repeated checks do not touch an unchanged window.
void setalpha(WindowRef window, float alpha) {
  float now = 1;
  GetWindowAlpha(window, &now);
  if (now != alpha) SetWindowAlpha(window, alpha);
}

// The property counts as transparency: 30 gives 0.7, and 0 gives a solid window.
float faded() { return float(100 - mainglobals.paletteopacity) / 100.0f; }
float ownalpha(const windowobject* object) { return float(100 - object->word22) / 100.0f; }

bool istoolbar(WindowRef window) {
  WindowClass c = 0;
  GetWindowClass(window, &c);
  return c == kToolbarWindowClass;
}

template <typename Visit>
void eachentry(Visit visit) {
  for (SInt16 i = 0; i < mainglobals.windcount; ++i) {
    // The visitor gets a copy, so what it changes in the entry is not written back to the list.
    wind entry = recordsof<wind>(mainglobals.windlist)[i];
    visit(entry);
  }
}

}  // namespace

void checkwindowalpha(wind* entry) {
  const windowobject* object = objectof(*entry);
  if (!ispalette(object) || !mainglobals.paletteopacity || !IsValidWindowPtr(entry->window)) return;
  Rect widths{}, around = object->rect;
  GetWindowStructureWidths(entry->window, &widths);
  // Widened by the frame, so a mouse over the title bar or border also counts as inside and leaves
  // the opacity alone.
  around.top = SInt16(around.top - widths.top);
  around.left = SInt16(around.left - widths.left);
  around.bottom = SInt16(around.bottom + widths.bottom);
  around.right = SInt16(around.right + widths.right);
  Point mouse{};
  GetGlobalMouse(&mouse);
  if (PtInRect(mouse, &around)) return;
  SetWindowAlpha(entry->window, object->flags & kFadingPalette ? faded() : ownalpha(object));
}

void checkpalettealpha() {
  if (mainglobals.inbackground || !IsValidPort(CurrentPort())) return;
  Point mouse{};
  GetGlobalMouse(&mouse);
  WindowRef under = nullptr;
  // Parts below inContent, such as the desktop and menu bar, count as no window, so every fading
  // palette fades.
  if (FindWindow(mouse, &under) < inContent) under = nullptr;
  eachentry([&](const wind& entry) {
    const windowobject* object = objectof(entry);
    if (!ispalette(object) || !IsValidWindowPtr(entry.window)) return;
    if (!(object->flags & kFadingPalette))
      setalpha(entry.window, ownalpha(object));
    else if (entry.window == under)
      setalpha(entry.window, 1.0f);
    else
      setalpha(entry.window, faded());
  });
}

void showHidePalettes(Boolean show) {
  // The setting blocks hiding only; showing still goes ahead.
  if (!show && mainglobals.donthidepalettes) return;
  lockscreen();
  eachentry([&](wind& entry) {
    WindowRef w = entry.window;
    if (!IsValidWindowPtr(w) || !istoolbar(w)) return;
    // A window comes back only if its latent visibility asks for it, so one meant to stay hidden
    // is not revealed.
    if (show && !IsWindowVisible(w) && !mainglobals.inbackground && getwindowlatentvis(w)) {
      SetThemeWindowBackground(w, getheme(&entry), false);
      ShowWindow(w);
      drawedit(&entry, nullptr);
    } else if (!show && IsWindowVisible(w) && mainglobals.inbackground) {
      HideWindow(w);
    }
  });
  unlockscreen();
}

// This pair acts on floating windows directly, without consulting donthidepalettes or latent
// visibility here.
void showpals() { ShowFloatingWindows(); }
void hidepals() { HideFloatingWindows(); }
