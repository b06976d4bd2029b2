// The current card window as drawing and window-style code see it, and the limits of its rectangle.
#include <algorithm>
#include <cstring>

#include "platform/core/memory.h"
#include "platform/gui/screens.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/offscreen.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

// Gives drawing and window-style code its view of the current open-window entry, lets it put
// another entry in place for a while, and shrinks rectangles to the offscreen or card size.
// swapincurrentwind and restorecurrentwind work as a pair: the first hands out a byte copy of the
// replaced entry, the second writes it back and frees it. Background and window records are read
// through helpers that answer null for a missing or emptied handle.
constexpr SInt16 kScrollingStyle = 1;
constexpr SInt16 kMetalStyle = 11;
constexpr UInt32 kAlwaysLimitFlag = 0x4000;

const windowobject* objectof(const wind& entry) {
  return entry.windowrecord && *entry.windowrecord ? recordsof<windowobject>(entry.windowrecord) : nullptr;
}

const back* backof(const wind& entry) {
  return entry.backrecord && *entry.backrecord ? recordsof<back>(entry.backrecord) : nullptr;
}

// The top-left corner stays and the size never grows: left 10, right 500 and width 300 give right
// 310, while a rectangle 200 wide keeps its width.
void shrinkto(Rect* r, SInt32 width, SInt32 height) {
  r->right = SInt16(r->left + std::min<SInt32>(r->right - r->left, width));
  r->bottom = SInt16(r->top + std::min<SInt32>(r->bottom - r->top, height));
}

}  // namespace

Boolean getcurrentcardwindow(effectwindow* out) {
  wind& current = mainglobals.current;
  if (mainglobals.windcount == 0 || current.window == nullptr || !IsValidWindowPtr(current.window)) return false;
  // A missing background does not fail the call; it gives a card size of 0 by 0.
  const back* background = backof(current);
  const windowobject* object = objectof(current);
  *out = effectwindow{&current, GetWindowPort(current.window), current.project,
                      SInt16(background ? background->cardheight : 0), SInt16(background ? background->cardwidth : 0),
                      SInt16(object && object->style == kMetalStyle)};
  return true;
}

SInt16 getdepth() {
  GDHandle device = GetGDevice();
  if (device == nullptr || *device == nullptr || (**device).gdPMap == nullptr) return 0;
  return GetPixDepth((**device).gdPMap);
}

void ValidWindowRect(wind* entry, const Rect* r) {
  if (entry->window) ValidWindowRect(entry->window, r);
}

void getwindparts(wind* entry, windparts* out) {
  *out = windparts{entry->window, entry->windowrecord, entry->hscroll, entry->vscroll};
}

Handle swapincurrentwind(wind* entry) {
  Handle saved = NewHandle(sizeof(wind));
  if (saved) std::memcpy(*saved, &mainglobals.current, sizeof(wind));
  mainglobals.current = *entry;
  return saved;
}

void restorecurrentwind(Handle saved) {
  // The handle is consumed below, so a saved copy can be restored only once.
  if (saved == nullptr) return;
  std::memcpy(&mainglobals.current, *saved, sizeof(wind));
  DisposeHandle(saved);
}

void limitrect(Rect* r) {
  Rect offscreen{};
  GetOffScreenBounds(&offscreen);
  shrinkto(r, offscreen.right - offscreen.left, offscreen.bottom - offscreen.top);
}

void limitrectoback(Rect* r, wind* entry) {
  const windowobject* object = objectof(*entry);
  const back* background = backof(*entry);
  if (object == nullptr || background == nullptr) return;
  // The window's own flag keeps the limit in force even when limits are switched off globally.
  if (mainglobals.dontlimitwindows != 0 && !(object->flags & kAlwaysLimitFlag)) return;
  // The bar width is added on both axes: a card 512 wide with bars of 15 allows a content width of
  // 527.
  const SInt16 bars = object->style == kScrollingStyle ? mainglobals.scrollbarwidth : 0;
  shrinkto(r, background->cardwidth + bars, background->cardheight + bars);
}

SInt16 menubarheight() { return mainglobals.menubarheight; }

Boolean windowrebuilding() { return mainglobals.rebuildingwindow != 0; }
