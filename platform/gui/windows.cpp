// Windows: creation from a definition id, a class and attributes, the registry of live windows,
// kinds, reference constants, properties, titles, showing, moving and sizing.
#include "platform/gui/windows.h"

#include "platform/gui/controls.h"
#include "platform/core/draw/region.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windowwidget.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Lets a caller test a reference and go on in one expression. It searches the window list at each
// call, so a reference stops being live as soon as DisposeWindow erases it there.
WindowRef live(WindowRef window) { return IsValidWindowPtr(window) ? window : nullptr; }

// Negative when the rectangle's edges are reversed; CreateCustomWindow turns away such rectangles
// together with empty ones.
int width(const Rect& r) { return r.right - r.left; }
int height(const Rect& r) { return r.bottom - r.top; }

}  // namespace

// Created at first use and shared by reference, so changes made through it are seen everywhere.
// Range loops run over it directly: code called inside such a loop must not add or remove windows,
// which would invalidate the loop's iterators.
std::vector<WindowRef>& WindowList() {
  static std::vector<WindowRef> windows;
  return windows;
}

WindowRef WindowOfPort(GrafPtr port) {
  if (!port) return nullptr;
  for (WindowRef w : WindowList())
    if (w->port == port) return w;
  return nullptr;
}

// Point takes v before h, hence top before left. The window is not checked here, so callers must
// have a live one.
Point ContentOrigin(WindowRef window) { return Point{window->port->portRect.top, window->port->portRect.left}; }

OSStatus CreateCustomWindow(const WindowDefSpec* def, WindowClass windowClass, WindowAttributes attributes,
                            const Rect* bounds, WindowRef* outWindow) {
  if (!outWindow) return paramErr;
  *outWindow = nullptr;
  // A definition of the procedure type counts only with a non-null procedure; with a null one it
  // fails the next test and gives paramErr.
  const bool procedure = def && def->defType == kWindowDefProcPtr && def->u.defProc;
  if (!def || (def->defType != kWindowDefProcID && !procedure) || !bounds || width(*bounds) <= 0 ||
      height(*bounds) <= 0)
    return paramErr;
  // The port starts with its local origin at the content's top-left, so local and content
  // coordinates agree until the origin is changed.
  const Rect portRect{0, 0, SInt16(height(*bounds)), SInt16(width(*bounds))};
  GWorldPtr port = nullptr;
  // The port comes before the record, so a failure here returns with nothing to undo and
  // *outWindow still null.
  if (QDErr err = NewGWorld(&port, 32, &portRect, nullptr, nullptr, 0)) return err;
  auto window = std::make_unique<OpaqueWindowPtr>();
  window->port = port;
  if (procedure)
    window->definition = reinterpret_cast<WindowDefProcPtr>(def->u.defProc);
  else
    window->procID = def->u.procID;
  window->windowClass = windowClass;
  window->attributes = attributes;
  window->content = *bounds;
  // Every creation installs the same function, so repeating the call does no harm and no separate
  // start-up step is needed.
  WatchPortDrawing();
  MakeWindowWidget(window.get());
  // The window joins the list, at the front, only after its widget is made. Until this line
  // IsValidWindowPtr answers false for it, so calls made on it during MakeWindowWidget are turned
  // away.
  WindowList().insert(WindowList().begin(), window.get());
  *outWindow = window.release();
  return noErr;
}

void DisposeWindow(WindowRef window) {
  if (!live(window)) return;
  // Sent while the window is still in the list, so handlers can still use it through the ordinary
  // calls.
  SendWindowEvent(window, kEventWindowDispose);
  // From here on, calls that check the reference treat the window as gone, though its record stays
  // in memory until the end of this function for the teardown steps below.
  std::erase(WindowList(), window);
  RemoveWindowEventHandlers(window);
  DisposeWindowControls(window);
  DestroyWindowWidget(window);
  // Still set when the window is disposed of between BeginUpdate and EndUpdate; EndUpdate can no
  // longer free it, as it ignores windows outside the list.
  if (window->savedVisRgn) DisposeRgn(window->savedVisRgn);
  // The current port must not be left pointing at the world disposed of next.
  if (CurrentPort() == window->port) SetPort(nullptr);
  DisposeGWorld(window->port);
  delete window;
}

Boolean IsValidWindowPtr(WindowRef window) {
  // Only the pointer's value is compared and the record is not read, so a reference to a window
  // already deleted can be tested.
  return window && std::find(WindowList().begin(), WindowList().end(), window) != WindowList().end();
}

void SetWindowKind(WindowRef window, SInt16 kind) {
  if (live(window)) window->kind = kind;
}

SInt16 GetWindowKind(WindowRef window) { return live(window) ? window->kind : 0; }

void SetWindowShowsMenuBar(WindowRef window, Boolean shows) {
  // shows is turned into a bool before comparing, so any nonzero Boolean matches a stored true and
  // the geometry is not applied again for no change.
  if (!live(window) || window->showsMenuBar == bool(shows)) return;
  window->showsMenuBar = shows;
  ApplyWindowGeometry(window);
}

void SetWRefCon(WindowRef window, SRefCon refCon) {
  if (live(window)) window->refCon = refCon;
}

SRefCon GetWRefCon(WindowRef window) { return live(window) ? window->refCon : 0; }

OSStatus SetWindowProperty(WindowRef window, OSType creator, OSType tag, UInt32 size, const void* data) {
  if (!live(window)) return errInvalidWindowPtr;
  if (size > 0 && !data) return paramErr;
  const auto* bytes = static_cast<const char*>(data);
  // Replaces any earlier value under the same pair. Size 0 stores an empty value, which
  // GetWindowProperty then finds with size 0 rather than reporting it as not found.
  window->properties[{creator, tag}] = std::vector<char>(bytes, bytes + size);
  return noErr;
}

OSStatus GetWindowProperty(WindowRef window, OSType creator, OSType tag, UInt32 bufferSize, UInt32* actualSize,
                           void* buffer) {
  if (!live(window)) return errInvalidWindowPtr;
  auto it = window->properties.find({creator, tag});
  if (it == window->properties.end()) return errWindowPropertyNotFound;
  const std::vector<char>& stored = it->second;
  if (actualSize) *actualSize = UInt32(stored.size());
  // With 10 bytes stored and a buffer of 4, 4 bytes are copied while actualSize says 10. A null
  // buffer copies nothing, so a caller can ask for the size first and fetch the data afterwards.
  if (buffer) std::memcpy(buffer, stored.data(), std::min<std::size_t>(bufferSize, stored.size()));
  return noErr;
}

OSStatus RemoveWindowProperty(WindowRef window, OSType creator, OSType tag) {
  if (!live(window)) return errInvalidWindowPtr;
  if (window->properties.erase({creator, tag}) == 0) return errWindowPropertyNotFound;
  return noErr;
}

void SetWTitle(WindowRef window, ConstStr255Param title) {
  if (!live(window)) return;
  // The first byte of the Pascal string is its length and the text follows it; a null title
  // becomes an empty one.
  window->title = title ? std::string(reinterpret_cast<const char*>(title + 1), title[0]) : std::string();
  ApplyWindowTitle(window);
}

void GetWTitle(WindowRef window, Str255 title) {
  if (!title) return;
  title[0] = 0;
  if (live(window)) {
    // The size fits the length byte because SetWTitle takes it from one, so it is at most 255. A
    // window that is not live leaves the empty string set above.
    title[0] = UInt8(window->title.size());
    std::memcpy(title + 1, window->title.data(), window->title.size());
  }
}

OSStatus SetWindowModified(WindowRef window, Boolean modified) {
  if (!live(window)) return errInvalidWindowPtr;
  window->modified = modified != 0;
  ApplyWindowTitle(window);
  return noErr;
}

Boolean IsWindowModified(WindowRef window) { return live(window) && window->modified; }

OSStatus SetWindowAlpha(WindowRef window, float alpha) {
  if (!live(window)) return errInvalidWindowPtr;
  // Values outside the range are pulled to its ends: 1.5 is stored as 1 and -0.2 as 0, and
  // GetWindowAlpha gives back the stored value.
  window->alpha = std::clamp(alpha, 0.0f, 1.0f);
  ApplyWindowAlpha(window);
  return noErr;
}

OSStatus SetWindowStaysBehindOthers(WindowRef window, Boolean behind) {
  if (!live(window)) return errInvalidWindowPtr;
  window->staysBehind = behind != 0;
  ApplyWindowLook(window);
  return noErr;
}

void SetWindowActivates(WindowRef window, bool activates) {
  if (!live(window) || window->activates == activates) return;
  window->activates = activates;
  ApplyWindowLook(window);
}

OSStatus GetWindowAlpha(WindowRef window, float* alpha) {
  if (!live(window)) return errInvalidWindowPtr;
  if (alpha) *alpha = window->alpha;
  return noErr;
}

OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese, WindowAttributes clearThese) {
  if (!live(window)) return errInvalidWindowPtr;
  // A bit in both masks would be a contradiction, so the call fails before anything changes.
  // Otherwise attributes 1 with 16 to set and 1 to clear become 16.
  if (setThese & clearThese) return paramErr;
  window->attributes = (window->attributes | setThese) & ~clearThese;
  ApplyWindowLook(window);
  return noErr;
}

OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* attributes) {
  if (!live(window)) return errInvalidWindowPtr;
  if (attributes) *attributes = window->attributes;
  return noErr;
}

OSStatus HIWindowChangeClass(WindowRef window, WindowClass windowClass) {
  if (!live(window)) return errInvalidWindowPtr;
  window->windowClass = windowClass;
  ApplyWindowLook(window);
  return noErr;
}

OSStatus GetWindowClass(WindowRef window, WindowClass* windowClass) {
  if (!live(window)) return errInvalidWindowPtr;
  if (windowClass) *windowClass = window->windowClass;
  return noErr;
}

namespace {
// The pointer to member picks which of the three zoom rectangles is written, so the setters share
// one set of checks. The rectangle is only stored; the window does not move.
OSStatus setzoomstate(WindowRef window, Rect OpaqueWindowPtr::*state, const Rect* r) {
  if (!live(window)) return errInvalidWindowPtr;
  if (!r) return paramErr;
  window->*state = *r;
  return noErr;
}
OSStatus getzoomstate(WindowRef window, Rect OpaqueWindowPtr::*state, Rect* r) {
  if (!live(window)) return errInvalidWindowPtr;
  if (!r) return paramErr;
  *r = window->*state;
  return noErr;
}
}  // namespace

OSStatus SetWindowStandardState(WindowRef window, const Rect* r) {
  return setzoomstate(window, &OpaqueWindowPtr::standardstate, r);
}
OSStatus GetWindowStandardState(WindowRef window, Rect* r) {
  return getzoomstate(window, &OpaqueWindowPtr::standardstate, r);
}
OSStatus SetWindowUserState(WindowRef window, const Rect* r) {
  return setzoomstate(window, &OpaqueWindowPtr::userstate, r);
}
OSStatus GetWindowUserState(WindowRef window, Rect* r) { return getzoomstate(window, &OpaqueWindowPtr::userstate, r); }
OSStatus SetWindowIdealUserState(WindowRef window, const Rect* r) {
  return setzoomstate(window, &OpaqueWindowPtr::idealuserstate, r);
}
OSStatus GetWindowIdealUserState(WindowRef window, Rect* r) {
  return getzoomstate(window, &OpaqueWindowPtr::idealuserstate, r);
}

void ShowWindow(WindowRef window) {
  if (!live(window) || window->visible) return;
  window->visible = true;
  ApplyWindowVisibility(window);
}

void HideWindow(WindowRef window) {
  if (!live(window) || !window->visible) return;
  window->visible = false;
  ApplyWindowVisibility(window);
}

Boolean IsWindowVisible(WindowRef window) { return live(window) && window->visible; }

OSStatus CollapseWindow(WindowRef window, Boolean collapse) {
  if (!live(window)) return errInvalidWindowPtr;
  // Comparing as bool keeps any nonzero Boolean equal to a stored true; a repeated request
  // succeeds without reaching the window system.
  if (window->collapsed == bool(collapse)) return noErr;
  window->collapsed = collapse != 0;
  ApplyWindowCollapse(window);
  return noErr;
}

Boolean IsWindowCollapsed(WindowRef window) { return live(window) && window->collapsed; }

OSStatus TransitionWindow(WindowRef window, WindowTransitionEffect, WindowTransitionAction action, const Rect*) {
  if (!live(window)) return errInvalidWindowPtr;
  if (action == kWindowShowTransitionAction) ShowWindow(window);
  else if (action == kWindowHideTransitionAction) HideWindow(window);
  else return paramErr;
  return noErr;
}

namespace {

// A window the window system holds maximised stays where it put it, and is in its standard
// state there, so that the restore that follows zooms back in.
bool heldmaximised(WindowRef window, Rect* held) {
  if (!WindowSystemPlacement(window, held)) return false;
  window->standardstate = *held;
  return true;
}

}  // namespace

void MoveWindow(WindowRef window, SInt16 h, SInt16 v, Boolean front) {
  if (!live(window)) return;
  // The held position replaces the one asked for, so content follows where the window system has
  // the window.
  if (Rect held{}; heldmaximised(window, &held)) {
    h = held.left;
    v = held.top;
  }
  // Shifts by the difference, which keeps the size: content.left 100 and h 130 move both left and
  // right by 30.
  OffsetRect(&window->content, SInt16(h - window->content.left), SInt16(v - window->content.top));
  ApplyWindowGeometry(window);
  if (front) SelectWindow(window);
}

void SizeWindow(WindowRef window, SInt16 newWidth, SInt16 newHeight, Boolean update) {
  if (!live(window) || newWidth <= 0 || newHeight <= 0) return;
  if (Rect held{}; heldmaximised(window, &held)) {
    newWidth = SInt16(width(held));
    newHeight = SInt16(height(held));
  }
  const Rect old = window->port->portRect;
  // Compared after any held size has been put in, so a resize that changes nothing leaves the
  // port, the regions and the picture alone.
  if (width(old) == newWidth && height(old) == newHeight) return;
  // The new rectangle keeps the port's local origin and moves only the bottom and right edges, so
  // local coordinates in use still name the same content.
  Rect portRect{old.top, old.left, SInt16(old.top + newHeight), SInt16(old.left + newWidth)};
  GWorldPtr port = window->port;
  // The port is resized before the record is touched; on failure the content rectangle and the
  // regions still match the old size.
  if (UpdateGWorld(&port, 32, &portRect, nullptr, nullptr, 0) & gwFlagErr) return;
  window->content.right = SInt16(window->content.left + newWidth);
  window->content.bottom = SInt16(window->content.top + newHeight);
  const RegionData all = RegionOfRect(Rect{0, 0, newHeight, newWidth});
  const RegionData kept = RegionOfRect(Rect{0, 0, SInt16(height(old)), SInt16(width(old))});
  // After shrinking, parts of these regions would lie outside the content, so each is cut to the
  // new size.
  for (RegionData* r : {&window->invalid, &window->dirty, &window->deferred})
    *r = CombineRegionData(*r, all, RegionOp::intersect);
  // Only the area gained is invalidated: growing from 100 by 50 to 120 by 50 adds the strip from h
  // 100 to 120. When the window shrinks in both directions, the difference is empty and nothing is
  // added.
  if (update) window->invalid = CombineRegionData(window->invalid, CombineRegionData(all, kept, RegionOp::subtract),
                                                   RegionOp::unite);
  // Runs after the port and content have their new size, which the picture and the geometry are
  // then brought in line with.
  ResizeWindowPicture(window);
  ApplyWindowGeometry(window);
}

OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* bounds) {
  if (!live(window)) return errInvalidWindowPtr;
  if (!bounds) return paramErr;
  switch (region) {
    case kWindowContentRgn:
    case kWindowGlobalPortRgn:
      *bounds = window->content;
      return noErr;
    case kWindowStructureRgn: {
      // Frame widths are added outwards on each side: content top 100 with a frame top of 22 gives
      // a structure top of 78.
      const Rect frame = WindowFrameWidths(window);
      *bounds = Rect{SInt16(window->content.top - frame.top), SInt16(window->content.left - frame.left),
                     SInt16(window->content.bottom + frame.bottom), SInt16(window->content.right + frame.right)};
      return noErr;
    }
    case kWindowTitleBarRgn: {
      const Rect frame = WindowFrameWidths(window);
      *bounds = Rect{SInt16(window->content.top - frame.top), window->content.left, window->content.top,
                     window->content.right};
      return noErr;
    }
    default:
      return paramErr;
  }
}

OSStatus GetWindowRegion(WindowRef window, WindowRegionCode region, RgnHandle rgn) {
  if (!live(window)) return errInvalidWindowPtr;
  if (!rgn) return paramErr;
  if (window->definition) {
    // This lives on the stack, so the procedure has to fill the region before it returns and must
    // not keep the pointer. Its answer is passed on as the status.
    GetWindowRegionRec asked{rgn, region};
    return OSStatus(window->definition(0, window, kWindowMsgGetRegion, reinterpret_cast<std::intptr_t>(&asked)));
  }
  Rect bounds{};
  if (const OSStatus err = GetWindowBounds(window, region, &bounds)) return err;
  RectRgn(rgn, &bounds);
  return noErr;
}

Rect* GetWindowPortBounds(WindowRef window, Rect* bounds) {
  // Gives the port's local rectangle, which moves with the port's origin, unlike the global
  // rectangles of GetWindowBounds. A window that is not live gives an empty one.
  if (bounds) *bounds = live(window) ? window->port->portRect : Rect{0, 0, 0, 0};
  return bounds;
}

OSStatus GetWindowStructureWidths(WindowRef window, Rect* widths) {
  if (!live(window)) return errInvalidWindowPtr;
  if (!widths) return paramErr;
  *widths = WindowFrameWidths(window);
  return noErr;
}

OSStatus ReshapeCustomWindow(WindowRef window) {
  if (!live(window) || window->widget == nullptr) return paramErr;
  ApplyWindowShape(window);
  return noErr;
}
