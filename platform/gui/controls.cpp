// Controls of a window: the root control and scroll bars, each a live widget over the content.
#include "platform/gui/controls.h"

#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/controls/userpanes.h"
#include "platform/gui/customcontrols.h"
#include "platform/gui/windowrecord.h"

#include <QObject>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<OpaqueControlRef>>& controls() {
  static std::vector<std::unique_ptr<OpaqueControlRef>> all;
  return all;
}

ControlRef live(ControlRef control) { return IsValidControlHandle(control) ? control : nullptr; }

// The widget shows what the record holds.
void sync(ControlRef c) {
  if (c->kind != WidgetKind::none) return SyncThemeWidget(c);
  if (!c->bar) return;
  QScrollBar* bar = c->bar;
  const QSignalBlocker quiet(bar);
  const Rect& b = c->bounds;
  bar->setOrientation(b.bottom - b.top > b.right - b.left ? Qt::Vertical : Qt::Horizontal);
  bar->setGeometry(b.left, b.top, b.right - b.left, b.bottom - b.top);
  bar->setRange(c->minimum, c->maximum);
  bar->setValue(c->value);
  bar->setPageStep(std::max(c->viewSize, 1));
  bar->setEnabled(c->active);
  bar->setVisible(c->visible);
}

void clampValue(ControlRef c) {
  if (c->maximum < c->minimum) c->maximum = c->minimum;
  c->value = std::clamp(c->value, c->minimum, c->maximum);
  sync(c);
}

// The numbers of a control: the value stays within minimum and maximum whichever changes.
void setNumber(ControlRef c, SInt32 OpaqueControlRef::*field, SInt32 number) {
  if (!live(c)) return;
  c->*field = number;
  clampValue(c);
}

SInt32 number(ControlRef c, SInt32 OpaqueControlRef::*field) { return live(c) ? c->*field : 0; }

// A custom control that wants activation hears it change.
void tellactivation(ControlRef c, bool active) {
  if (IsCustomControl(c) && (SendControlMessage(c, kControlMsgGetFeatures, 0) & kControlWantsActivate))
    SendControlMessage(c, kControlMsgActivate, active ? 1 : 0);
}

void setFlag(ControlRef c, bool OpaqueControlRef::*flag, bool on) {
  if (!live(c)) return;
  c->*flag = on;
  sync(c);
}

}  // namespace

ControlRef RegisterControl(std::unique_ptr<OpaqueControlRef> record) {
  controls().push_back(std::move(record));
  return controls().back().get();
}

std::vector<ControlRef> WindowControls(WindowRef window) {
  std::vector<ControlRef> owned;
  for (const auto& c : controls())
    if (c->owner == window) owned.push_back(c.get());
  return owned;
}

OSErr CreateRootControl(WindowRef window, ControlRef* outControl) {
  if (outControl) *outControl = nullptr;
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  if (window->rootControl) return errRootAlreadyExists;
  controls().push_back(std::make_unique<OpaqueControlRef>(OpaqueControlRef{window, nullptr, {}, 0, 0, 0, 0}));
  window->rootControl = controls().back().get();
  if (outControl) *outControl = window->rootControl;
  return noErr;
}

OSErr GetRootControl(WindowRef window, ControlRef* outControl) {
  if (outControl) *outControl = nullptr;
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  if (!window->rootControl) return errNoRootControl;
  if (outControl) *outControl = window->rootControl;
  return noErr;
}

OSStatus CreateScrollBarControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                                SInt32 viewSize, Boolean, ControlActionUPP, ControlRef* outControl) {
  if (outControl) *outControl = nullptr;
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  if (!bounds || !outControl) return paramErr;
  auto* bar = new QScrollBar(window->widget);
  // A press on the bar is the window's: the engine finds the part and tracks it.
  bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  controls().push_back(
      std::make_unique<OpaqueControlRef>(OpaqueControlRef{window, bar, *bounds, value, minimum, maximum, viewSize}));
  ControlRef c = controls().back().get();
  // The user's dragging moves the value the engine reads.
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [c](int v) { c->value = v; });
  clampValue(c);
  *outControl = c;
  return noErr;
}

void DisposeControl(ControlRef control) {
  if (!live(control)) return;
  KeyboardFocusGone(control);
  if (control->owner->rootControl == control) control->owner->rootControl = nullptr;
  if (control->kind == WidgetKind::custom) SendControlMessage(control, kControlMsgDispose, 0);
  if (control->kind != WidgetKind::none) {
    ReleaseThemeControl(control);
  } else if (control->bar) {
    // It may be the bar whose signal is being handled: it goes once that is over.
    control->bar->disconnect();
    control->bar->hide();
    control->bar->setParent(nullptr);
    control->bar->deleteLater();
  }
  std::erase_if(controls(), [&](const auto& c) { return c.get() == control; });
}

void DisposeWindowControls(WindowRef window) {
  for (ControlRef c : WindowControls(window)) DisposeControl(c);
}

Boolean IsValidControlHandle(ControlRef control) {
  return control && std::any_of(controls().begin(), controls().end(), [&](const auto& c) { return c.get() == control; });
}

WindowRef GetControlOwner(ControlRef control) { return live(control) ? control->owner : nullptr; }

void SetControl32BitValue(ControlRef control, SInt32 value) { setNumber(control, &OpaqueControlRef::value, value); }
SInt32 GetControl32BitValue(ControlRef control) { return number(control, &OpaqueControlRef::value); }
void SetControl32BitMinimum(ControlRef control, SInt32 minimum) {
  setNumber(control, &OpaqueControlRef::minimum, minimum);
}
SInt32 GetControl32BitMinimum(ControlRef control) { return number(control, &OpaqueControlRef::minimum); }
void SetControl32BitMaximum(ControlRef control, SInt32 maximum) {
  setNumber(control, &OpaqueControlRef::maximum, maximum);
}
SInt32 GetControl32BitMaximum(ControlRef control) { return number(control, &OpaqueControlRef::maximum); }
void SetControlViewSize(ControlRef control, SInt32 viewSize) {
  setNumber(control, &OpaqueControlRef::viewSize, viewSize);
}
SInt32 GetControlViewSize(ControlRef control) { return number(control, &OpaqueControlRef::viewSize); }

void ShowControl(ControlRef control) { setFlag(control, &OpaqueControlRef::visible, true); }
void HideControl(ControlRef control) { setFlag(control, &OpaqueControlRef::visible, false); }
Boolean IsControlVisible(ControlRef control) { return live(control) && control->visible; }

OSErr ActivateControl(ControlRef control) {
  if (!live(control)) return paramErr;
  const bool changed = !control->active;
  setFlag(control, &OpaqueControlRef::active, true);
  if (changed) tellactivation(control, true);
  return noErr;
}

OSErr DeactivateControl(ControlRef control) {
  if (!live(control)) return paramErr;
  const bool changed = control->active;
  setFlag(control, &OpaqueControlRef::active, false);
  if (changed) tellactivation(control, false);
  return noErr;
}

Boolean IsControlActive(ControlRef control) { return live(control) && control->active; }

void MoveControl(ControlRef control, SInt16 h, SInt16 v) {
  if (!live(control)) return;
  Rect& b = control->bounds;
  b = Rect{v, h, SInt16(v + b.bottom - b.top), SInt16(h + b.right - b.left)};
  sync(control);
}

void SizeControl(ControlRef control, SInt16 width, SInt16 height) {
  if (!live(control)) return;
  control->bounds.right = SInt16(control->bounds.left + width);
  control->bounds.bottom = SInt16(control->bounds.top + height);
  sync(control);
}

Rect* GetControlBounds(ControlRef control, Rect* bounds) {
  if (bounds) *bounds = live(control) ? control->bounds : Rect{0, 0, 0, 0};
  return bounds;
}
