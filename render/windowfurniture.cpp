// Scroll bars, the metal grow box, and the animation switch of native controls.
#include "render/windowfurniture.h"

#include <cstring>

#include "platform/gui/draw/port.h"
#include "render/cardgeometry.h"
#include "render/controlroutes.h"
#include "shell/globals.h"
#include "shell/windowframeroutes.h"
#include "store/objectrecords.h"

namespace {

enum : SInt16 { windowstylestandard = 0, windowstylepalette = 6 };

const windowobject* objectof(const wind& entry) {
  const Handle h = entry.windowrecord;
  return h != nullptr && *h != nullptr ? reinterpret_cast<const windowobject*>(*h) : nullptr;
}

}  // namespace

void drawgrow(wind* entry) {
  const windowobject* w = entry != nullptr ? objectof(*entry) : nullptr;
  if (w == nullptr) return;
  const bool metal = w->style == windowstylemetal;
  if (w->style != windowstylestandard && w->style != windowstylescrolling && w->style != windowstylepalette && !metal)
    return;
  PenNormal();
  // Furniture is drawn with the port down; drawing redirected to another port stays as it is.
  const bool redirected = mainglobals.portdrawing != 0;
  if (!redirected) clipdown();
  if (metal && (w->flags & windowflaggrowbox) && windowframehooks.myDrawMetalGrow)
    windowframehooks.myDrawMetalGrow(entry->window);
  // The scroll bars are live controls that draw themselves.
  if (!redirected) clipup();
}

void setcontrolidleall() {
  const Handle list = mainglobals.windlist;
  for (SInt16 i = SInt16(mainglobals.windcount - 1); i >= 0; --i) {
    if (list == nullptr || *list == nullptr || Size(i + 1) * Size(sizeof(wind)) > GetHandleSize(list)) continue;
    wind entry;
    std::memcpy(&entry, *list + Size(i) * Size(sizeof(wind)), sizeof entry);
    const windowobject* w = objectof(entry);
    const SInt16 on = mainglobals.idlecontrols && !(w != nullptr && (w->flags & windowflagnocontrolidle));
    if (controlhooks.setcontrolidle) controlhooks.setcontrolidle(entry.cardspots, on);
    if (controlhooks.setcontrolidle) controlhooks.setcontrolidle(entry.backspots, on);
  }
}
