// Where events come from: the windows' input turned into handler events and event records, and
// the input state (mouse, buttons, keys) read from it.
#include "platform/gui/eventsource.h"

#include "platform/core/clock.h"
#include "platform/gui/application.h"
#include "platform/gui/cursors.h"
#include "platform/gui/displayloss.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/events.h"
#include "platform/gui/inputticks.h"
#include "platform/gui/keyboardscript.h"
#include "platform/gui/keymap.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windowwidget.h"
#include "platform/gui/x11connection.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

Point lastMouse{0, 0};
std::array<UInt8, 16> keysHeld{};

SInt16 clamp16(double value) { return SInt16(std::clamp(value, -32768.0, 32767.0)); }

Point globalPoint(const QPointF& p) { return Point{clamp16(p.y()), clamp16(p.x())}; }

UInt16 modifiersOf(Qt::KeyboardModifiers mods) {
  UInt16 m = 0;
  if (mods & Qt::ControlModifier) m |= cmdKey;
  if (mods & Qt::ShiftModifier) m |= shiftKey;
  if (mods & Qt::AltModifier) m |= optionKey;
  if (mods & Qt::MetaModifier) m |= controlKey;
  return m;
}

UInt16 recordModifiers(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  return UInt16(modifiersOf(mods) | (buttons == Qt::NoButton ? btnState : 0));
}

WindowRef windowOfHandle(QObject* handle) {
  for (WindowRef w : WindowList())
    if (w->widget && w->widget->windowHandle() == handle) return w;
  return nullptr;
}

void setCodeHeld(UInt8 code, bool held) {
  const UInt8 bit = UInt8(1u << (code & 7));
  keysHeld[code >> 3] = held ? UInt8(keysHeld[code >> 3] | bit) : UInt8(keysHeld[code >> 3] & ~bit);
}

void setKeyHeld(QKeyEvent* e, UInt8 code, bool held) {
  if (code == 0 && e->key() != Qt::Key_A) return;  // a key with no code of its own
  setCodeHeld(code, held);
}

// On an X11 display the server knows every key held, also those pressed before our windows had
// the focus; false elsewhere.
bool x11Keys(std::array<UInt8, 16>& keys) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return false;
  xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
  if (reply == nullptr) return false;
  keys.fill(0);
  for (unsigned keycode = 0; keycode < 256; ++keycode) {
    if ((reply->keys[keycode >> 3] >> (keycode & 7) & 1) == 0) continue;
    const UInt8 code = MacKeyCodeForX11(UInt8(keycode));
    if (code < 128) keys[code >> 3] = UInt8(keys[code >> 3] | 1u << (code & 7));
  }
  std::free(reply);
  return true;
}

// Runs the handlers for an event built by fill; true when one of them took it.
template <typename Fill>
bool handled(WindowRef window, UInt32 eventClass, UInt32 kind, Fill fill) {
  EventRef event = NewInputEvent(eventClass, kind);
  fill(event);
  const bool taken = SendEventToHandlers(window, event) != eventNotHandledErr;
  ReleaseInputEvent(event);
  return taken;
}

void mouseButton(WindowRef window, QMouseEvent* e, bool down) {
  const Point where = globalPoint(e->globalPosition());
  lastMouse = where;
  const UInt32 modifiers = modifiersOf(e->modifiers());
  if (down) {
    const UInt16 button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 3 : 1;
    const UInt32 clicks = 1;
    const bool taken = handled(window, kEventClassMouse, kEventMouseDown, [&](EventRef ev) {
      SetEventParameter(ev, kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
      SetEventParameter(ev, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
      SetEventParameter(ev, kEventParamMouseButton, typeMouseButton, sizeof button, &button);
      SetEventParameter(ev, kEventParamClickCount, typeUInt32, sizeof clicks, &clicks);
      SetEventParameter(ev, kEventParamWindowRef, typeWindowRef, sizeof window, &window);
    });
    if (taken) return;
  }
  PostEventRecord(EventRecord{down ? mouseDown : mouseUp, 0, InputTick(e->timestamp()), where,
                              recordModifiers(e->modifiers(), e->buttons())});
}

// angle: the turn in eighths of a degree on each axis, as the wheel turned.
void wheel(WindowRef window, QWheelEvent* e, QPoint angle) {
  const Point where = globalPoint(e->globalPosition());
  lastMouse = where;
  // Touchpads turn in small parts of a notch: they add up until a whole one is sent.
  window->wheelRestX += angle.x();
  window->wheelRestY += angle.y();
  const QPoint steps(window->wheelRestX / 120, window->wheelRestY / 120);
  window->wheelRestX %= 120;
  window->wheelRestY %= 120;
  const UInt32 modifiers = modifiersOf(e->modifiers());
  for (UInt16 axis : {kEventMouseWheelAxisY, kEventMouseWheelAxisX}) {
    const SInt32 delta = axis == kEventMouseWheelAxisY ? steps.y() : steps.x();
    if (delta == 0) continue;
    handled(window, kEventClassMouse, kEventMouseWheelMoved, [&](EventRef ev) {
      SetEventParameter(ev, kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
      SetEventParameter(ev, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
      SetEventParameter(ev, kEventParamMouseWheelAxis, typeMouseWheelAxis, sizeof axis, &axis);
      SetEventParameter(ev, kEventParamMouseWheelDelta, typeSInt32, sizeof delta, &delta);
      SetEventParameter(ev, kEventParamWindowRef, typeWindowRef, sizeof window, &window);
    });
  }
}

// Modifier keys make no key events of their own: they show in the modifiers.
bool isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

void key(QKeyEvent* e, bool down) {
  if (isModifierKey(e->key())) {
    // Modifiers make no key events of their own, but they are held keys too.
    if (const UInt8 code = MacModifierKeyCode(e->key()); code != 0xFF) setCodeHeld(code, down);
    return;
  }
  const QString text = e->text();
  const MacKey mac =
      MacKeyFor(e->key(), text.isEmpty() ? 0 : text.toUcs4().value(0), e->modifiers() & Qt::KeypadModifier,
                CurrentKeyScript());
  if (!down) {
    if (e->isAutoRepeat()) return;  // a repeat's release is no release
    setKeyHeld(e, mac.keyCode, false);
    PostEventRecord(EventRecord{keyUp, std::uintptr_t(mac.keyCode << 8 | mac.charCode), InputTick(e->timestamp()), lastMouse,
                                recordModifiers(e->modifiers(), QGuiApplication::mouseButtons())});
    return;
  }
  setKeyHeld(e, mac.keyCode, true);
  const UInt32 code = mac.keyCode, modifiers = modifiersOf(e->modifiers());
  const bool taken = handled(nullptr, kEventClassKeyboard, kEventRawKeyDown, [&](EventRef ev) {
    SetEventParameter(ev, kEventParamKeyCode, typeUInt32, sizeof code, &code);
    SetEventParameter(ev, kEventParamKeyMacCharCodes, typeChar, 1, &mac.charCode);
    SetEventParameter(ev, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
  });
  if (taken) return;
  PostEventRecord(EventRecord{e->isAutoRepeat() ? autoKey : keyDown, std::uintptr_t(mac.keyCode << 8 | mac.charCode),
                              InputTick(e->timestamp()), lastMouse,
                              recordModifiers(e->modifiers(), QGuiApplication::mouseButtons())});
}

// The key the window's watch saw last: it goes on to the focus widget, which must not take it again.
struct WatchedKey {
  const QKeyEvent* event = nullptr;
  int key = 0;
  quint64 timestamp = 0;
  static WatchedKey of(const QKeyEvent* e) { return {e, e->key(), e->timestamp()}; }
  bool operator==(const WatchedKey&) const = default;
};
WatchedKey watchedKey;

// Sees each input event of our native windows once, before the widgets do; never stops one.
class InputFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    WindowRef window = windowOfHandle(watched);
    if (!window) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:  // a double click's second press comes as a press too
        mouseButton(window, static_cast<QMouseEvent*>(event), true);
        break;
      case QEvent::MouseButtonRelease:
        mouseButton(window, static_cast<QMouseEvent*>(event), false);
        break;
      case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        lastMouse = globalPoint(move->globalPosition());
        // A move with the button held is part of a drag the engine may read only later.
        if (move->buttons() != Qt::NoButton) PostMouseMove(lastMouse, InputTick(move->timestamp()));
        RevealObscuredCursor();
        break;
      }
      case QEvent::Wheel: {
        // The toolkit's X11 backend turns a wheel turned with Alt held to the other axis; here Alt
        // is the option key, which keeps the axis and changes the step.
        auto* turn = static_cast<QWheelEvent*>(event);
        const bool transposed = (turn->modifiers() & Qt::AltModifier) && QGuiApplication::platformName() == u"xcb";
        wheel(window, turn, transposed ? turn->angleDelta().transposed() : turn->angleDelta());
        break;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        watchedKey = WatchedKey::of(static_cast<QKeyEvent*>(event));
        key(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
        break;
      default:
        break;
    }
    return false;
  }
};

InputFilter* inputFilter() {
  static InputFilter* filter = [] {
    auto* f = new InputFilter;
    f->setParent(qApp);
    // Leaving and returning to the application: suspend and resume.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, f, [](Qt::ApplicationState state) {
      static bool active = false;
      const bool nowActive = state == Qt::ApplicationActive;
      if (nowActive == active) return;
      active = nowActive;
      PostEventRecord(EventRecord{osEvt, (std::uintptr_t(suspendResumeMessage) << osEvtMessageShift) |
                                             (nowActive ? std::uintptr_t(resumeFlag) : 0),
                                  TickCount(), lastMouse, UInt16(GetCurrentKeyModifiers())});
    });
    return f;
  }();
  return filter;
}

}  // namespace

void TakeForwardedKey(QKeyEvent* event) {
  if (std::exchange(watchedKey, WatchedKey{}) == WatchedKey::of(event)) return;
  key(event, event->type() == QEvent::KeyPress);
}

void WatchWindowInput(WindowRef window) {
  if (QWindow* handle = window->widget->windowHandle()) handle->installEventFilter(inputFilter());
}

void DeliverWheelTurn(WindowRef window, Point local, SInt16 notches, UInt32 modifiers) {
  if (!IsValidWindowPtr(window)) return;
  Qt::KeyboardModifiers mods;
  if (modifiers & cmdKey) mods |= Qt::ControlModifier;
  if (modifiers & shiftKey) mods |= Qt::ShiftModifier;
  if (modifiers & optionKey) mods |= Qt::AltModifier;
  if (modifiers & controlKey) mods |= Qt::MetaModifier;
  const QPointF at(local.h, local.v);
  QWheelEvent e(at, at + QPointF(window->content.left, window->content.top), QPoint(), QPoint(0, notches * 120),
                Qt::NoButton, mods, Qt::NoScrollPhase, false);
  wheel(window, &e, e.angleDelta());
}

void NoteWindowActivation(WindowRef window, bool active) {
  if (window->active == active) return;
  window->active = active;
  PostEventRecord(EventRecord{activateEvt, reinterpret_cast<std::uintptr_t>(window), TickCount(), lastMouse,
                              UInt16(GetCurrentKeyModifiers() | (active ? activeFlag : 0))});
}

void NoteWindowCollapse(WindowRef window, bool collapsed) {
  window->collapsed = collapsed;
  handled(window, kEventClassWindow, collapsed ? kEventWindowCollapsed : kEventWindowExpanded, [&](EventRef ev) {
    SetEventParameter(ev, kEventParamDirectObject, typeWindowRef, sizeof window, &window);
  });
}

void NoteWindowPlaced(WindowRef window, int left, int top, int width, int height) {
  NoteFramePlaced(window, Rect{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)});
}

void NoteFramePlaced(WindowRef window, const Rect& placed) {
  const Rect now = window->content;
  const bool moved = placed.left != now.left || placed.top != now.top;
  const bool sized = placed.right - placed.left != now.right - now.left || placed.bottom - placed.top != now.bottom - now.top;
  // The window manager may report a passing place (the frame's before it settles) and then the
  // content's own: the drag that waits goes where the last report says, and one the engine has
  // not read yet is no drag at all when the window stands where it stood.
  if (window->frameBefore) window->framePlaced = placed;
  if (!moved && !sized) {
    if (window->frameBefore && WithdrawWindowDrag(window)) window->frameBefore.reset();
    return;
  }
  if (!window->frameBefore) window->frameBefore = now;
  window->framePlaced = placed;
  if (!sized) {
    // The engine's drag decides where the window stays.
    PostWindowGesture(window, inDrag);
    return;
  }
  window->content.left = placed.left;
  window->content.top = placed.top;
  window->content.right = SInt16(placed.left + (now.right - now.left));
  window->content.bottom = SInt16(placed.top + (now.bottom - now.top));
  SizeWindow(window, SInt16(placed.right - placed.left), SInt16(placed.bottom - placed.top), true);
  const UInt32 attributes = kWindowBoundsChangeUserResize | kWindowBoundsChangeSizeChanged |
                            (moved ? UInt32(kWindowBoundsChangeOriginChanged) : 0u);
  SendBoundsEvent(window, kEventWindowBoundsChanged, placed, attributes);
  if (IsValidWindowPtr(window)) PostWindowGesture(window, inGrow);
}

void SendBoundsEvent(WindowRef window, UInt32 kind, const Rect& bounds, UInt32 attributes) {
  handled(window, kEventClassWindow, kind, [&](EventRef ev) {
    SetEventParameter(ev, kEventParamDirectObject, typeWindowRef, sizeof window, &window);
    SetEventParameter(ev, kEventParamCurrentBounds, typeQDRectangle, sizeof bounds, &bounds);
    SetEventParameter(ev, kEventParamAttributes, typeUInt32, sizeof attributes, &attributes);
  });
}

UInt16 MacModifiersOfQt(unsigned qtModifiers) { return modifiersOf(Qt::KeyboardModifiers(qtModifiers)); }

bool ButtonHeld() { return qApp && QGuiApplication::mouseButtons() != Qt::NoButton; }

Boolean Button() {
  if (qApp && !DisplayGone()) QCoreApplication::processEvents();
  return ButtonHeld();
}

void GetGlobalMouse(Point* globalMouse) {
  if (!globalMouse) return;
  // Without a display only the events tell where the mouse is.
  *globalMouse = guiondisplay() ? globalPoint(QCursor::pos()) : lastMouse;
}

void GetMouse(Point* mouseLoc) {
  if (!mouseLoc) return;
  GetGlobalMouse(mouseLoc);
  GlobalToLocal(mouseLoc);
}

UInt32 GetCurrentKeyModifiers() { return qApp ? modifiersOf(QGuiApplication::queryKeyboardModifiers()) : 0; }

void GetKeys(KeyMap keys) {
  std::array<UInt8, 16> held = keysHeld;
  x11Keys(held);
  std::copy(held.begin(), held.end(), keys);
}

UInt32 GetDblTime() {
  const int ms = qApp ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 400;
  return UInt32((ms * 60 + 999) / 1000);
}
