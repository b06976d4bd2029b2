// The window-flag setter: the bits of the window object's flags word and what storing each does
// to the open system window.
#include <algorithm>
#include <array>

#include "platform/gui/controls.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/windowentries.h"
#include "properties/windowflagbits.h"
#include "properties/windowproperties.h"
#include "render/redrawroutes.h"
#include "render/windowstyle.h"
#include "render/windowtheme.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "shell/windowattributes.h"
#include "shell/windowmanagement.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/fred.h"

namespace {

constexpr short kErrNoProperty = 43;
namespace flag = windowflagtoken;

// `visible` has no row, so windflags answers 43 for it. Rows with bit 0 make their tokens known
// although nothing is stored in the word.
constexpr auto kWindowFlags = std::to_array<windowflag>({
    {flag::closebox, 1u << 0, false},
    {flag::zoombox, 1u << 1, false},
    {flag::resizable, 1u << 2, false},
    {flag::draggable, 1u << 3, false},
    {flag::autocenter, 1u << 6, false},
    {flag::showinvisibles, 1u << 7, false},
    {flag::inwindowmenu, 1u << 8, true},
    {flag::collapsible, 1u << 9, true},
    {flag::liveresize, 1u << 13, false},
    {flag::dolimitwindow, 1u << 14, false},
    {flag::shadow, 1u << 15, true},
    {flag::localopacity, 1u << 16, true},
    {flag::lockrecent, 1u << 17, false},
    {flag::dontidlecontrols, 1u << 18, false},
    {flag::autodim, 1u << 27, true},
    {flag::collapsed, 0, false},
    {flag::modified, 0, false},
});

bool ispalette(SInt16 style) { return style == windstylepalette || style == windstylecustompalette; }

// The in-window-menu attribute is a document-class one: a side title bar goes while it changes.
void setinwindowmenu(WindowRef window, UInt32 flags, bool on) {
  // Whether there is a side title bar is taken from the stored flags, not from the window's live
  // attributes.
  changebesidesidetitle(window, kDocumentWindowClass, windattrinwindowmenu, on, (flags & windflagsidetitle) != 0);
}

// A palette's shadow is a document-class attribute.
void setshadow(WindowRef window, SInt16 style, bool on) {
  if (!ispalette(style)) {
    // The attribute means no shadow, so it is switched opposite to the flag.
    changeattribute(window, kWindowNoShadowAttribute, !on);
    return;
  }
  changeattributeunder(window, kDocumentWindowClass, kWindowNoShadowAttribute, !on);
}

// The grow box square erased in the window's background, the frame state applied again and the
// box drawn when the window grows now.
void regrow(WindowRef window, bool on) {
  wind entry{};
  if (!liveentry(window, &entry)) return;
  // The current port is saved and put back at the end, since the erasing and drawing below must go
  // to this window.
  GrafPtr saved = CurrentPort();
  SetPort(GetWindowPort(window));
  Rect port{};
  GetWindowPortBounds(window, &port);
  const SInt16 side = mainglobals.scrollbarwidth;
  // The square in the bottom right corner: with a port 400 wide and 300 high and bars of 15, it
  // spans 385 to 400 across and 285 to 300 down.
  const Rect box{SInt16(port.bottom - side), SInt16(port.right - side), port.bottom, port.right};
  // Set ahead of EraseRect, which fills with the port's current background.
  setwindowtheme(&entry, getdepth());
  EraseRect(&box);
  InvalWindowRect(window, &box);
  resetproc(&entry);
  if (on && redrawhooks.drawgrow) redrawhooks.drawgrow(&entry);
  SetPort(saved);
}

}  // namespace

// The pointer is into the constant table, so it stays valid and is not to be disposed.
const windowflag* windowflagof(SInt16 token) {
  const auto found =
      std::find_if(kWindowFlags.begin(), kWindowFlags.end(), [token](const windowflag& f) { return f.token == token; });
  return found != kWindowFlags.end() ? &*found : nullptr;
}

// Stores the bit first, then acts on the open window. A closed window still gets its flag changed.
// Reporting the change of the record and releasing the descriptor are left to the caller.
short windflags(objread* d, SInt16 token, SInt16 value) {
  const windowflag* f = windowflagof(token);
  if (f == nullptr) return kErrNoProperty;
  windowobject* object = recordsof<windowobject>(d->location.windowrecord);
  const bool on = value != 0;
  // An inverse flag is stored the other way round: shadow on clears bit 15 and shadow off sets it,
  // while closebox on sets bit 0. Tokens without a bit leave the word alone.
  if (f->bit != 0) object->flags = on != f->inverse ? object->flags | f->bit : object->flags & ~f->bit;
  const WindowRef window = openwindowof(*d);
  // Tokens without a case here have only their bit stored.
  switch (token) {
    case flag::inwindowmenu:
      // For a palette the bit is kept but the system window's attribute is left as it is.
      if (window != nullptr && !ispalette(object->style)) setinwindowmenu(window, object->flags, on);
      break;
    case flag::collapsed:
      if (window != nullptr) {
        WindowAttributes attributes = 0;
        GetWindowAttributes(window, &attributes);
        // Acts only on a window that has a collapse box and is not already in the wanted state.
        if ((attributes & kWindowCollapseBoxAttribute) && bool(IsWindowCollapsed(window)) != on) CollapseWindow(window, on);
      }
      break;
    case flag::dontidlecontrols:
      // Called whether or not the window is open.
      if (redrawhooks.setcontrolidleall) redrawhooks.setcontrolidleall();
      break;
    case flag::modified:
      // The modified state is held by the system window alone, so with no open window the call
      // changes nothing and still returns 0.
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

