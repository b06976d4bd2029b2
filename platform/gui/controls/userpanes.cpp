// User panes and the keyboard focus of a window's controls: the procedures a pane's maker
// installs as control data, called where the controls of the window are drawn, hit, tracked,
// activated, idled and given keys.
#include "platform/gui/controls/userpanes.h"

#include <cstring>
#include <map>
#include <memory>

#include "platform/gui/controls/controlrecord.h"

namespace {

std::map<WindowRef, ControlRef>& focus() {
  static std::map<WindowRef, ControlRef> held;
  return held;
}

ControlRef pane(ControlRef c) { return IsValidControlHandle(c) && c->userpane ? c : nullptr; }

// The procedure stored under the tag, null when none was installed.
template <typename Proc>
Proc procedure(ControlRef c, ResType tag) {
  if (!pane(c)) return nullptr;
  const auto found = c->data.find({kControlEntireControl, tag});
  if (found == c->data.end() || found->second.size() != sizeof(Proc)) return nullptr;
  Proc proc = nullptr;
  std::memcpy(&proc, found->second.data(), sizeof proc);
  return proc;
}

// Tells a control that it gains or loses the focus: the part it takes, kControlFocusNoPart when
// it declines.
ControlPartCode tellfocus(ControlRef c, ControlFocusPart part) {
  auto proc = procedure<ControlUserPaneFocusProcPtr>(c, kControlUserPaneFocusProcTag);
  return proc ? proc(c, part) : part;
}

}  // namespace

OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, UInt32 features, ControlRef* outControl) {
  if (outControl) *outControl = nullptr;
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  if (!bounds || !outControl) return paramErr;
  auto record = std::make_unique<OpaqueControlRef>(OpaqueControlRef{window, nullptr, *bounds, 0, 0, 0, 0});
  record->userpane = true;
  record->features = features;
  *outControl = RegisterControl(std::move(record));
  return noErr;
}

Boolean IsUserPaneControl(ControlRef control) { return pane(control) != nullptr; }

OSErr GetControlFeatures(ControlRef control, UInt32* features) {
  if (!IsValidControlHandle(control) || !features) return errItemNotControl;
  *features = control->features;
  return noErr;
}

OSErr SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part) {
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  if (!IsValidControlHandle(control) || control->owner != window) return errItemNotControl;
  if (part == kControlFocusNoPart) return ClearKeyboardFocus(window);
  const auto held = focus().find(window);
  if (held != focus().end() && held->second != control) {
    ControlRef before = held->second;
    focus().erase(held);
    tellfocus(before, kControlFocusNoPart);
  }
  focus()[window] = control;
  if (tellfocus(control, part) == kControlFocusNoPart) focus().erase(window);
  return noErr;
}

OSErr ClearKeyboardFocus(WindowRef window) {
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  const auto held = focus().find(window);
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
  if (const auto held = focus().find(window); held != focus().end()) *control = held->second;
  return noErr;
}

ControlPartCode HandleControlKey(ControlRef control, SInt16 keyCode, SInt16 charCode, EventModifiers modifiers) {
  auto proc = procedure<ControlUserPaneKeyDownProcPtr>(control, kControlUserPaneKeyDownProcTag);
  return proc ? proc(control, keyCode, charCode, SInt16(modifiers)) : ControlPartCode(kControlNoPart);
}

void IdleControls(WindowRef window) {
  for (ControlRef c : WindowControls(window)) {
    if (!pane(c) || !c->visible || !(c->features & kControlWantsIdle)) continue;
    if (auto proc = procedure<ControlUserPaneIdleProcPtr>(c, kControlUserPaneIdleProcTag)) proc(c);
  }
}

ControlPartCode UserPaneHitTest(ControlRef c, Point where) {
  auto proc = procedure<ControlUserPaneHitTestProcPtr>(c, kControlUserPaneHitTestProcTag);
  return proc ? proc(c, where) : ControlPartCode(kControlNoPart);
}

ControlPartCode UserPaneTrack(ControlRef c, Point start, ControlActionUPP action) {
  auto proc = procedure<ControlUserPaneTrackingProcPtr>(c, kControlUserPaneTrackingProcTag);
  return proc ? proc(c, start, action) : ControlPartCode(kControlNoPart);
}

void UserPaneDraw(ControlRef c) {
  if (auto proc = procedure<ControlUserPaneDrawProcPtr>(c, kControlUserPaneDrawProcTag)) proc(c, kControlEntireControl);
}

void UserPaneActivate(ControlRef c, bool activating) {
  if (auto proc = procedure<ControlUserPaneActivateProcPtr>(c, kControlUserPaneActivateProcTag)) proc(c, activating);
}

void UserPaneGone(ControlRef control) {
  std::erase_if(focus(), [&](const auto& held) { return held.second == control; });
}
