// User panes and the keyboard focus of a window's controls: a pane is a custom control whose
// definition calls the procedures its maker installs as control data.
#include "platform/gui/controls/userpanes.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/gui/controls/controlrecord.h"

namespace {

// At most one control per window holds the focus; a window without an entry has none. The map is
// built on first use.
std::map<WindowRef, ControlRef>& focus() {
  static std::map<WindowRef, ControlRef> held;
  return held;
}

SInt32 userpanedefinition(SInt16 variation, ControlRef control, SInt16 message, std::intptr_t parameter);

// A pane is known by its definition function alone, so other custom controls, with definitions of
// their own, give null.
ControlRef pane(ControlRef c) { return IsCustomControl(c) && c->definition == userpanedefinition ? c : nullptr; }

// The procedure stored under the tag, null when none was installed.
template <typename Proc>
Proc procedure(ControlRef c, ResType tag) {
  if (!pane(c)) return nullptr;
  const auto found = c->data.find({kControlEntireControl, tag});
  // Data of another size cannot be a procedure pointer: an entry of 4 bytes where a pointer takes
  // 8 counts as not installed, as does one set with size 0.
  if (found == c->data.end() || found->second.size() != sizeof(Proc)) return nullptr;
  Proc proc = nullptr;
  // The stored bytes need not be aligned for a pointer, so they are copied, not read through a
  // cast.
  std::memcpy(&proc, found->second.data(), sizeof proc);
  return proc;
}

// Tells a control that it gains or loses the focus: the part it takes, kControlFocusNoPart when
// it declines.
ControlPartCode tellfocus(ControlRef c, ControlFocusPart part) {
  auto proc = procedure<ControlUserPaneFocusProcPtr>(c, kControlUserPaneFocusProcTag);
  // A control without a focus procedure takes whatever part it is offered, so it never declines.
  return proc ? proc(c, part) : part;
}

// The procedures are kept as the control's data, by part and tag.
SInt32 accessdata(ControlRef c, SInt16 message, ControlDataAccessRec* access) {
  if (!access) return paramErr;
  const std::pair<ControlPartCode, ResType> key{ControlPartCode(access->part), access->tag};
  if (message == kControlMsgSetData) {
    // A null pointer is allowed only with size 0, which stores an empty entry.
    if (access->size < 0 || (access->size > 0 && !access->dataPtr)) return paramErr;
    const auto* bytes = static_cast<const char*>(access->dataPtr);
    c->data[key].assign(bytes, bytes + access->size);
    return noErr;
  }
  const auto found = c->data.find(key);
  if (found == c->data.end()) return errDataNotSupported;
  if (access->dataPtr && access->size > 0)
    std::memcpy(access->dataPtr, found->second.data(), std::min<size_t>(size_t(access->size), found->second.size()));
  // The full size is reported, not the amount copied. With a 4-byte buffer for 8 bytes of data, 4
  // are copied and the size becomes 8; a null dataPtr just asks for the size.
  access->size = Size(found->second.size());
  return noErr;
}

// Turns each control message into a call to the matching installed procedure, looked up afresh
// each time, so a replaced procedure takes effect at once. Without one, the message has no effect
// or answers with no part.
SInt32 userpanedefinition(SInt16, ControlRef c, SInt16 message, std::intptr_t parameter) {
  switch (message) {
    case kControlMsgDraw:
      if (auto proc = procedure<ControlUserPaneDrawProcPtr>(c, kControlUserPaneDrawProcTag)) proc(c, SInt16(parameter));
      return 0;
    case kControlMsgTest:
      if (auto proc = procedure<ControlUserPaneHitTestProcPtr>(c, kControlUserPaneHitTestProcTag))
        return proc(c, UnpackedPoint(parameter));
      return kControlNoPart;
    case kControlMsgHandleTracking: {
      const auto* tracking = reinterpret_cast<const ControlTrackingRec*>(parameter);
      auto proc = procedure<ControlUserPaneTrackingProcPtr>(c, kControlUserPaneTrackingProcTag);
      return proc && tracking ? proc(c, tracking->startPt, tracking->action) : ControlPartCode(kControlNoPart);
    }
    // The two added flags hold for each pane, since tracking and data access are answered here
    // whatever features the maker asked for.
    case kControlMsgGetFeatures: return SInt32(c->features | kControlHandlesTracking | kControlSupportsDataAccess);
    case kControlMsgSetData:
    case kControlMsgGetData: return accessdata(c, message, reinterpret_cast<ControlDataAccessRec*>(parameter));
    case kControlMsgActivate:
      if (auto proc = procedure<ControlUserPaneActivateProcPtr>(c, kControlUserPaneActivateProcTag)) proc(c, parameter != 0);
      return 0;
    default: return 0;
  }
}

}  // namespace

OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, UInt32 features, ControlRef* outControl) {
  // On failure outControl is not touched here; the features are stored only once the control
  // exists.
  if (const OSStatus err = CreateCustomControl(window, bounds, userpanedefinition, outControl)) return err;
  (*outControl)->features = features;
  return noErr;
}

Boolean IsUserPaneControl(ControlRef control) { return pane(control) != nullptr; }

// Moves the focus within a window: the old holder is told first, then the new one is recorded and
// asked. A control that declines leaves the window without a focus, since the old holder has
// already lost it, and the result is still noErr.
OSErr SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part) {
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  if (!IsValidControlHandle(control) || control->owner != window) return errItemNotControl;
  // Asking for no part clears the window's focus, even if another control holds it.
  if (part == kControlFocusNoPart) return ClearKeyboardFocus(window);
  const auto held = focus().find(window);
  // A holder that is given the focus again is not told that it lost it; it only gets the new part.
  if (held != focus().end() && held->second != control) {
    ControlRef before = held->second;
    // The entry goes before the old holder is told, so a procedure that asks for the focus no
    // longer finds itself. The control was copied first because erasing ends the iterator.
    focus().erase(held);
    tellfocus(before, kControlFocusNoPart);
  }
  focus()[window] = control;
  // Erased by window, not through an iterator, because the procedure just called may have changed
  // the map.
  if (tellfocus(control, part) == kControlFocusNoPart) focus().erase(window);
  return noErr;
}

OSErr ClearKeyboardFocus(WindowRef window) {
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  const auto held = focus().find(window);
  // Clearing when nothing has the focus is not an error, and nobody is told.
  if (held == focus().end()) return noErr;
  ControlRef before = held->second;
  focus().erase(held);
  tellfocus(before, kControlFocusNoPart);
  return noErr;
}

OSErr GetKeyboardFocus(WindowRef window, ControlRef* control) {
  if (!control) return paramErr;
  *control = nullptr;
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  // A window without a focus gives null with noErr.
  if (const auto held = focus().find(window); held != focus().end()) *control = held->second;
  return noErr;
}

ControlPartCode HandleControlKey(ControlRef control, SInt16 keyCode, SInt16 charCode, EventModifiers modifiers) {
  auto proc = procedure<ControlUserPaneKeyDownProcPtr>(control, kControlUserPaneKeyDownProcTag);
  // No part means the key was not handled: the control is no pane or has no key procedure.
  return proc ? proc(control, keyCode, charCode, SInt16(modifiers)) : ControlPartCode(kControlNoPart);
}

// Forgets the control in whichever window holds it, without calling its focus procedure, so the
// map keeps no pointer to it.
void KeyboardFocusGone(ControlRef control) {
  std::erase_if(focus(), [&](const auto& held) { return held.second == control; });
}
