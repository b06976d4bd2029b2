// The event pull: the queue of event records, waiting for events and the button's history.
#include "platform/gui/events.h"

#include "platform/core/clock.h"
#include "platform/gui/displayloss.h"
#include "platform/gui/eventsource.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windowports.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace {

// A record waits with a mark when it is input made while the engine could not read it.
struct Queued {
  EventRecord record;
  bool typedAhead = false;
};
std::deque<Queued> queue;

constexpr EventMask kInputMask = mDownMask | mUpMask | keyDownMask | keyUpMask | autoKeyMask;

// High-level events (kind 23) answer to their own mask bit, as on the system the masks come from.
bool inMask(EventMask mask, EventKind what) {
  if (what == kHighLevelEvent) return (mask & highLevelEventMask) != 0;
  return what < 16 && (mask & (1u << what));
}

void runPendingEvents() {
  if (QCoreApplication::instance() && !DisplayGone()) QCoreApplication::processEvents();
}

EventRecord nullRecord() {
  EventRecord r{nullEvent, 0, TickCount(), Point{0, 0}, 0};
  GetGlobalMouse(&r.where);
  r.modifiers = EventModifiers(GetCurrentKeyModifiers() | (ButtonHeld() ? 0 : btnState));
  return r;
}

// The first queued event of the mask, else an update event; remove takes a queued one out.
bool findEvent(EventMask mask, EventRecord* event, bool remove) {
  auto it = std::find_if(queue.begin(), queue.end(), [&](const Queued& q) { return inMask(mask, q.record.what); });
  if (it != queue.end()) {
    if (event) *event = it->record;
    if (remove) queue.erase(it);
    return true;
  }
  if (!(mask & updateMask)) return false;
  WindowRef window = NextWindowToUpdate();
  if (!window) return false;
  if (event) {
    *event = nullRecord();
    event->what = updateEvt;
    event->message = reinterpret_cast<std::uintptr_t>(window);
  }
  return true;
}

}  // namespace

Boolean WaitNextEvent(EventMask mask, EventRecord* event, UInt32 sleep, RgnHandle) {
  const UInt32 due = TickCount() + sleep;
  FlushDirtyWindows();
  runPendingEvents();
  EventRecord taken;
  while (!findEvent(mask, &taken, true)) {
    const SInt64 left = MicrosecondsUntilTick(due);
    if (sleep == 0 || left <= 0 || !QCoreApplication::instance() || DisplayGone()) {
      if (event) *event = nullRecord();
      return false;
    }
    // Sleeps in the dispatcher: the timer or any event (a post wakes it) ends the sleep.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(int(std::min<SInt64>((left + 999) / 1000, 1 << 30)));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  if (event) *event = taken;
  return true;
}

Boolean GetNextEvent(EventMask mask, EventRecord* event) { return WaitNextEvent(mask, event, 0, nullptr); }

Boolean EventAvail(EventMask mask, EventRecord* event) {
  runPendingEvents();
  if (findEvent(mask, event, false)) return true;
  if (event) *event = nullRecord();
  return false;
}

namespace {

auto firstMouseDownAt(Point where) {
  return std::find_if(queue.begin(), queue.end(), [&](const Queued& q) {
    return q.record.what == mouseDown && q.record.where.h == where.h && q.record.where.v == where.v;
  });
}

}  // namespace

Boolean MouseDownQueuedAt(Point where) { return firstMouseDownAt(where) != queue.end(); }

Boolean DropQueuedMouseDownAt(Point where) {
  const auto found = firstMouseDownAt(where);
  if (found == queue.end()) return false;
  queue.erase(found);
  return true;
}

void FlushEvents(EventMask whichMask, EventMask stopMask) {
  auto stop = std::find_if(queue.begin(), queue.end(), [&](const Queued& q) { return inMask(stopMask, q.record.what); });
  queue.erase(std::remove_if(queue.begin(), stop,
                             [&](const Queued& q) {
                               return inMask(whichMask, q.record.what) && !q.typedAhead && !IsPendingWindowGesture(q.record);
                             }),
              stop);
}

void KeepWaitingInput() {
  runPendingEvents();
  for (Queued& q : queue) q.typedAhead |= inMask(kInputMask, q.record.what);
}

OSErr PostEvent(EventKind kind, std::uintptr_t message) {
  if (kind == nullEvent || kind == updateEvt) return evtNotEnb;
  EventRecord r = nullRecord();
  r.what = kind;
  r.message = message;
  PostEventRecord(r);
  return noErr;
}

void PostEventRecord(const EventRecord& event) {
  queue.push_back(Queued{event});
  if (QCoreApplication::instance())
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

Boolean StillDown() {
  if (!Button()) return false;
  return std::none_of(queue.begin(), queue.end(),
                      [](const Queued& q) { return q.record.what == mouseUp || q.record.what == mouseDown; });
}

Boolean WaitMouseUp() {
  if (StillDown()) return true;
  auto up = std::find_if(queue.begin(), queue.end(), [](const Queued& q) { return q.record.what == mouseUp; });
  if (up != queue.end()) queue.erase(up);
  return false;
}
