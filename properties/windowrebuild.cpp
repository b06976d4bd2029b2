// Building an open card window anew: the new system window is made before the old one goes, so
// that a window the system refuses leaves the old one open.
#include "properties/windowrebuild.h"

#include "platform/gui/applicationswitch.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "properties/latentvisibility.h"
#include "properties/windowentries.h"
#include "render/redraw.h"
#include "shell/anchoring.h"
#include "shell/cardchangeroutes.h"
#include "shell/cardload.h"
#include "shell/globals.h"
#include "shell/windowcreate.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {

constexpr short kErrNoMemory = 37;

struct scrollvalues {
  SInt32 h = 0, v = 0;
};

scrollvalues scrollsof(const wind& entry) {
  return {entry.hscroll ? GetControl32BitValue(entry.hscroll) : 0, entry.vscroll ? GetControl32BitValue(entry.vscroll) : 0};
}

}  // namespace

WindowRef windowinfront(WindowRef window) {
  WindowRef before = nullptr;
  for (WindowRef w = GetWindowList(); w != nullptr && w != window; w = GetNextWindow(w)) before = w;
  return before;
}

short rebuildopenwindow(WindowRef old) {
  wind entry{};
  if (!liveentry(old, &entry) || entry.windowrecord == nullptr) return 0;
  const wind kept = mainglobals.current;
  const bool wascurrent = kept.window == old;
  GrafPtr savedport = CurrentPort();
  const bool visible = IsWindowVisible(old);
  const SInt16 latent = getwindowlatentvis(old);
  const scrollvalues scrolls = scrollsof(entry);
  makecurrent(&entry);
  wind& current = mainglobals.current;
  // The new window starts where the old one is now, not where it was last stored.
  Rect placed{};
  windtorect(old, &placed);
  recordsof<windowobject>(current.windowrecord)->rect = placed;
  putdownspotcontrols(current.cardspots);
  putdownspotcontrols(current.backspots);
  mainglobals.rebuildingwindow = 1;
  mainglobals.rebuildbehind = windowinfront(old);
  current.window = nullptr;
  setprocid();
  mainglobals.rebuildingwindow = 0;
  mainglobals.rebuildbehind = nullptr;
  const WindowRef made = current.window;
  if (made == nullptr) {
    current = entry;
    drawedit(&current, nullptr);
    if (!wascurrent) makecurrent(&kept);
    SetPort(savedport);
    return kErrNoMemory;
  }
  putwindowref(old, made);
  putwind(made, &current);
  if ((current.sheetattached & windflagsheet) && cardchangehooks.GetRidOfThatSheetNow)
    cardchangehooks.GetRidOfThatSheetNow(&current);
  // The old window's focus goes to the new one once the window manager has mapped it.
  if (visible) NoteWindowRemade();
  HideWindow(old);
  DisposeWindow(old);
  if (savedport == GetWindowPort(old) || !IsValidPort(savedport)) savedport = GetWindowPort(made);
  checkwindowalpha(&current);
  setwindowlatentvis(made, latent);
  if (visible) ShowWindow(made);
  setcurrentport();
  placescrollbars();
  if (current.hscroll) SetControl32BitValue(current.hscroll, scrolls.h);
  if (current.vscroll) SetControl32BitValue(current.vscroll, scrolls.v);
  putwind(made, &current);
  resizespots(&current, anchorall, false, 0);
  orderwindows();
  hilitewindows();
  drawedit(&current, nullptr);
  if (!wascurrent && IsValidWindowPtr(kept.window)) makecurrent(&kept);
  SetPort(savedport);
  return 0;
}
