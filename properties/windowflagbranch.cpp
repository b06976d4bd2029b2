// The window branch of the flag groups: the flags read from the window object or the live system
// window, and what setting each does after the window-flag setter: showing and hiding with the
// latent visibility, redraws, the live-resize attribute, and the window built anew for the
// attributes a system window cannot change in place.
#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/flagbranches.h"
#include "properties/latentvisibility.h"
#include "properties/windowentries.h"
#include "properties/windowflagbits.h"
#include "properties/windowproperties.h"
#include "properties/windowrebuild.h"
#include "properties/windowrestriction.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "render/windowfurniture.h"
#include "render/windowstyle.h"
#include "shell/windowattributes.h"
#include "shell/windowmanagement.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/fred.h"

namespace {

constexpr short kErrNoProperty = 43, kErrNotOpen = 61, kErrRestricted = 177;
namespace flag = windowflagtoken;

// The live-resize attribute, changed without the side title bar and, for a palette, in the
// document class; the palette keeps its place in the window order.
void liveresize(WindowRef window, SInt16 style, bool on) {
  lockscreen();
  WindowAttributes attributes = 0;
  GetWindowAttributes(window, &attributes);
  const bool sidetitle = (attributes & kWindowSideTitlebarAttribute) != 0;
  const bool palette = style == windstylepalette;
  const WindowRef front = GetWindowList();
  const WindowRef before = windowinfront(window);
  if (palette) changebesidesidetitle(window, kDocumentWindowClass, kWindowLiveResizeAttribute, on, sidetitle);
  else changebesidesidetitle(window, kWindowLiveResizeAttribute, on, sidetitle);
  if (palette && GetWindowList() != front) {
    if (before == nullptr) BringToFront(window);
    else SendBehind(window, before);
  }
  unlockscreen();
}

// The window's kind, class, attributes, title and zoom state applied again with its scroll
// values kept, and its frame redrawn.
void reapply(WindowRef window) {
  wind entry{};
  if (!liveentry(window, &entry)) return;
  modedown(window);
  const SInt32 h = entry.hscroll ? GetControl32BitValue(entry.hscroll) : 0;
  const SInt32 v = entry.vscroll ? GetControl32BitValue(entry.vscroll) : 0;
  resetproc(&entry);
  if (entry.hscroll) SetControl32BitValue(entry.hscroll, h);
  if (entry.vscroll) SetControl32BitValue(entry.vscroll, v);
  modeup(window);
  drawframe(window);
}

short setvisible(objread* d, bool on) {
  const WindowRef window = openwindowof(*d);
  if (window == nullptr) {
    writeobj(d);
    return kErrNotOpen;
  }
  const bool wasvisible = IsWindowVisible(window);
  setwindowlatentvis(window, on ? 1 : 0);
  if (on) {
    ShowWindow(window);
    orderwindows();
  } else {
    HideWindow(window);
  }
  hilitewindows();
  wind entry{};
  if (on && !wasvisible && liveentry(window, &entry)) drawedit(&entry, nullptr);
  writeobj(d);
  return 0;
}

void showinvisibles(WindowRef window, bool on) {
  wind entry{};
  if (window != nullptr && liveentry(window, &entry)) {
    entry.sheetattached = UInt16(on ? entry.sheetattached | windflagshowinvisible : entry.sheetattached & ~windflagshowinvisible);
    storeentry(entry);
    GrafPtr saved = CurrentPort();
    SetPort(GetWindowPort(window));
    drawedit(&entry, nullptr);
    SetPort(saved);
  }
  setcontrolidleall();
}

bool rebuilds(SInt16 token, SInt16 style) {
  if (token == flag::resizable) return true;
  return style == windstylepalette && (token == flag::collapsible || token == flag::closebox || token == flag::zoombox);
}

}  // namespace

short getwindowflag(SInt16 token, objread* d, fred* value) {
  short err = windowrestricted() != 0 ? kErrRestricted : 0;
  bool on = false;
  const windowflag* f = windowflagof(token);
  const WindowRef window = openwindowof(*d);
  if (err == 0 && token == flag::visible) on = window != nullptr && IsWindowVisible(window);
  else if (err == 0 && token == flag::modified) on = window != nullptr && IsWindowModified(window);
  else if (err == 0 && token == flag::collapsed) on = window != nullptr && IsWindowCollapsed(window);
  else if (err == 0 && f != nullptr) on = ((recordsof<windowobject>(d->location.windowrecord)->flags & f->bit) != 0) != f->inverse;
  else if (err == 0) err = kErrNoProperty;
  writeobj(d);
  return err != 0 ? err : booltonewfred(on, value);
}

short setwindowflag(hier*, SInt16 token, objread* d, SInt16 value) {
  if (windowrestricted() != 0) {
    writeobj(d);
    return kErrRestricted;
  }
  const bool on = value != 0;
  if (token == flag::visible) return setvisible(d, on);
  windowobject* object = recordsof<windowobject>(d->location.windowrecord);
  const UInt32 before = object->flags;
  if (const short err = windflags(d, token, value)) {
    writeobj(d);
    return err;
  }
  checkerr(changevir(d->location.project, d->location.windowstoreid));
  const WindowRef window = openwindowof(*d);
  short err = 0;
  switch (token) {
    case flag::autocenter:
    case flag::draggable:
    case flag::modified:
    case flag::dolimitwindow: break;
    case flag::showinvisibles: showinvisibles(window, on); break;
    case flag::liveresize:
      if (window != nullptr) liveresize(window, object->style, on);
      break;
    default:
      if (window == nullptr) break;
      if (!rebuilds(token, object->style)) {
        reapply(window);
      } else if ((err = rebuildopenwindow(window)) != 0) {
        // The old window stays: so does the bit that it shows.
        object->flags = before;
        checkerr(changevir(d->location.project, d->location.windowstoreid));
      }
      break;
  }
  writeobj(d);
  return err;
}

void installwindowflagbranch() { flagbranches[refwindow] = flagbranch{getwindowflag, setwindowflag}; }
