// Leaving the application and coming back: suspend and resume from the toolkit's state, less the
// focus that a window made anew drops on its way to its successor.
#include "platform/gui/applicationswitch.h"

#include "platform/core/clock.h"
#include "platform/gui/events.h"
#include "platform/gui/x11connection.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>

ApplicationSwitch::Change ApplicationSwitch::stateChanged(bool active, bool otherProgramFocused) {
  if (active) handingOver_ = false;
  if (active == active_) return Change::none;
  if (!active && handingOver_ && !otherProgramFocused) return Change::none;
  active_ = active;
  return active ? Change::resume : Change::suspend;
}

namespace {

ApplicationSwitch& applicationSwitch() {
  static ApplicationSwitch decision;
  return decision;
}

// The window the window manager calls active (its _NET_ACTIVE_WINDOW) is another program's; false
// without an X11 display, a window manager that says, or an active window.
bool otherProgramFocused() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return false;
  static const xcb_atom_t activeWindow = [connection] {
    static const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }();
  if (activeWindow == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, activeWindow, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t active = XCB_WINDOW_NONE;
  if (reply != nullptr && xcb_get_property_value_length(reply) >= int(sizeof active))
    active = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
  std::free(reply);
  if (active == XCB_WINDOW_NONE) return false;
  for (const QWindow* w : QGuiApplication::allWindows())
    if (w->handle() != nullptr && xcb_window_t(w->winId()) == active) return false;
  return true;
}

// The X server's focus-in on a window of ours: the window manager has handed the focus over.
class FocusInWatch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_FOCUS_IN &&
        reinterpret_cast<const xcb_focus_in_event_t*>(event)->detail != XCB_NOTIFY_DETAIL_POINTER)
      applicationSwitch().focusGiven();
    return false;
  }
};

void post(ApplicationSwitch::Change change) {
  if (change == ApplicationSwitch::Change::none) return;
  Point where{};
  GetGlobalMouse(&where);
  const bool resuming = change == ApplicationSwitch::Change::resume;
  PostEventRecord(EventRecord{osEvt, (std::uintptr_t(suspendResumeMessage) << osEvtMessageShift) |
                                         (resuming ? std::uintptr_t(resumeFlag) : 0),
                              TickCount(), where, UInt16(GetCurrentKeyModifiers())});
}

}  // namespace

void WatchApplicationSwitches() {
  static FocusInWatch focusIns;
  if (X11Connection() != nullptr) qApp->installNativeEventFilter(&focusIns);
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp, [](Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    post(applicationSwitch().stateChanged(active, !active && otherProgramFocused()));
  });
}

void NoteWindowRemade() { applicationSwitch().windowRemade(); }
