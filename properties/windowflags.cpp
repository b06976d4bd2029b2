// The flags of windows: the bits of the window object's flags word, the three read from the live
// system window, what storing each does to the open window, and the window branch of the flag
// groups.
#include <algorithm>
#include <array>

#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/flagbranches.h"
#include "properties/latentvisibility.h"
#include "properties/windowentries.h"
#include "properties/windowproperties.h"
#include "properties/windowrebuild.h"
#include "properties/windowrestriction.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "render/windowfurniture.h"
#include "render/windowstyle.h"
#include "render/windowtheme.h"
#include "shell/globals.h"
#include "shell/windowmanagement.h"
#include "shell/windowseams.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/fred.h"

namespace {

constexpr short kErrNoProperty = 43, kErrNotOpen = 61, kErrRestricted = 177;

namespace flag {
inline constexpr SInt16 closebox = 4068, zoombox = 4316, resizable = 4228, draggable = 4102, autocenter = 4034,
                        showinvisibles = 4252, inwindowmenu = 4149, collapsible = 4073, liveresize = 4163,
                        dolimitwindow = 4091, shadow = 4246, localopacity = 4165, lockrecent = 4172,
                        dontidlecontrols = 4094, autodim = 4037, visible = 4308, modified = 4184, collapsed = 4072;
}

struct windowflag {
  SInt16 token;
  UInt32 bit;    // 0: kept by the system window, not in the word
  bool inverse;  // reads true while the bit is clear, so that a new window has it
};
constexpr auto kWindowFlags = std::to_array<windowflag>({
    {flag::closebox, 1u << 0, false},      {flag::zoombox, 1u << 1, false},        {flag::resizable, 1u << 2, false},
    {flag::draggable, 1u << 3, false},     {flag::autocenter, 1u << 6, false},     {flag::showinvisibles, 1u << 7, false},
    {flag::inwindowmenu, 1u << 8, true},   {flag::collapsible, 1u << 9, true},     {flag::liveresize, 1u << 13, false},
    {flag::dolimitwindow, 1u << 14, false}, {flag::shadow, 1u << 15, true},        {flag::localopacity, 1u << 16, true},
    {flag::lockrecent, 1u << 17, false},   {flag::dontidlecontrols, 1u << 18, false}, {flag::autodim, 1u << 27, true},
    {flag::collapsed, 0, false},           {flag::modified, 0, false},
});

const windowflag* flagof(SInt16 token) {
  const auto found =
      std::find_if(kWindowFlags.begin(), kWindowFlags.end(), [token](const windowflag& f) { return f.token == token; });
  return found != kWindowFlags.end() ? &*found : nullptr;
}

bool ispalette(SInt16 style) { return style == windstylepalette || style == windstylecustompalette; }

WindowRef openwindowof(const objread& d) {
  const WindowRef w = d.location.window;
  return w != nullptr && IsValidWindowPtr(w) ? w : nullptr;
}

void change(WindowRef window, WindowAttributes attribute, bool set) {
  ChangeWindowAttributes(window, set ? attribute : 0, set ? 0 : attribute);
}

// The in-window-menu attribute is a document-class one: a side title bar goes while it changes.
void inwindowmenu(WindowRef window, UInt32 flags, bool on) {
  WindowClass own = kDocumentWindowClass;
  GetWindowClass(window, &own);
  const bool sidetitle = (flags & windflagsidetitle) != 0;
  if (sidetitle) {
    HIWindowChangeClass(window, kFloatingWindowClass);
    change(window, kWindowSideTitlebarAttribute, false);
  }
  HIWindowChangeClass(window, kDocumentWindowClass);
  change(window, windattrinwindowmenu, on);
  if (sidetitle) {
    HIWindowChangeClass(window, kFloatingWindowClass);
    change(window, kWindowSideTitlebarAttribute, true);
  }
  HIWindowChangeClass(window, own);
}

void setshadow(WindowRef window, SInt16 style, bool on) {
  if (ispalette(style)) HIWindowChangeClass(window, kDocumentWindowClass);
  change(window, kWindowNoShadowAttribute, !on);
  if (ispalette(style)) HIWindowChangeClass(window, kToolbarWindowClass);
}

// The grow box square erased in the window's background, the frame state applied again and the
// box drawn when the window grows now.
void regrow(WindowRef window, bool on) {
  wind entry{};
  if (!liveentry(window, &entry)) return;
  GrafPtr saved = CurrentPort();
  SetPort(GetWindowPort(window));
  Rect port{};
  GetWindowPortBounds(window, &port);
  const SInt16 side = mainglobals.scrollbarwidth;
  const Rect box{SInt16(port.bottom - side), SInt16(port.right - side), port.bottom, port.right};
  setwindowtheme(&entry, getdepth());
  EraseRect(&box);
  InvalWindowRect(window, &box);
  resetproc(&entry);
  if (on) drawgrow(&entry);
  SetPort(saved);
}

// The live-resize attribute, changed without the side title bar and, for a palette, in the
// document class; the palette keeps its place in the window order.
void liveresize(WindowRef window, SInt16 style, bool on) {
  lockscreen();
  WindowAttributes attributes = 0;
  GetWindowAttributes(window, &attributes);
  const bool sidetitle = (attributes & kWindowSideTitlebarAttribute) != 0;
  WindowClass own = kDocumentWindowClass;
  GetWindowClass(window, &own);
  const bool palette = style == windstylepalette;
  WindowRef front = GetWindowList();
  WindowRef before = nullptr;
  for (WindowRef w = front; w != nullptr && w != window; w = GetNextWindow(w)) before = w;
  if (sidetitle) {
    HIWindowChangeClass(window, kFloatingWindowClass);
    change(window, kWindowSideTitlebarAttribute, false);
  }
  if (palette) HIWindowChangeClass(window, kDocumentWindowClass);
  change(window, kWindowLiveResizeAttribute, on);
  if (palette) HIWindowChangeClass(window, own);
  if (sidetitle) {
    HIWindowChangeClass(window, kFloatingWindowClass);
    change(window, kWindowSideTitlebarAttribute, true);
    HIWindowChangeClass(window, own);
  }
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

short windflags(objread* d, SInt16 token, SInt16 value) {
  const windowflag* f = flagof(token);
  if (f == nullptr || token == flag::visible) return kErrNoProperty;
  windowobject* object = recordsof<windowobject>(d->location.windowrecord);
  const bool on = value != 0;
  if (f->bit != 0) object->flags = on != f->inverse ? object->flags | f->bit : object->flags & ~f->bit;
  const WindowRef window = openwindowof(*d);
  switch (token) {
    case flag::inwindowmenu:
      if (window != nullptr && !ispalette(object->style)) inwindowmenu(window, object->flags, on);
      break;
    case flag::collapsed:
      if (window != nullptr) {
        WindowAttributes attributes = 0;
        GetWindowAttributes(window, &attributes);
        if ((attributes & kWindowCollapseBoxAttribute) && bool(IsWindowCollapsed(window)) != on) CollapseWindow(window, on);
      }
      break;
    case flag::dontidlecontrols: setcontrolidleall(); break;
    case flag::modified:
      if (window != nullptr) SetWindowModified(window, on);
      break;
    case flag::localopacity: checkpalettealpha(); break;
    case flag::shadow:
      if (window != nullptr) setshadow(window, object->style, on);
      break;
    case flag::resizable:
      if (window != nullptr) regrow(window, on);
      break;
    default: break;
  }
  return 0;
}

short getwindowflag(SInt16 token, objread* d, fred* value) {
  short err = windowrestricted() != 0 ? kErrRestricted : 0;
  bool on = false;
  const windowflag* f = flagof(token);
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
