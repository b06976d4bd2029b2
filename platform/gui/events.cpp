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
#include <iterator>

namespace {

// A record waits with a mark when it is input made while the engine could not read it.
struct Queued {
  EventRecord record;
  bool typedAhead = false;
};
std::deque<Queued> queue;
Point tracked{0, 0};

constexpr EventMask kInputMask = mDownMask | mUpMask | keyDownMask | keyUpMask | autoKeyMask;

// Moves of the mouse wait among the records under a kind that no mask selects: only tracking
// takes them.
constexpr EventKind kMouseMove = 0x100;

bool isMove(const Queued& q) { return q.record.what == kMouseMove; }
bool isPressOrRelease(const Queued& q) { return q.record.what == mouseDown || q.record.what == mouseUp; }

// Takes a record out of the queue. A press or release taken ends the press before it, so the
// moves before it go too.
void take(std::deque<Queued>::iterator it) {
  if (isPressOrRelease(*it)) {
    tracked = it->record.where;
    it = queue.erase(std::remove_if(queue.begin(), it, isMove), it);
  }
  queue.erase(it);
}

// The first move, press or release waiting: where tracking goes on from.
std::deque<Queued>::iterator nextMouseRecord() {
  return std::find_if(queue.begin(), queue.end(), [](const Queued& q) { return isMove(q) || isPressOrRelease(q); });
}

// High-level events (kind 23) answer to their own mask bit, as on the system the masks come from.
bool inMask(EventMask mask, EventKind what) {
  if (what == kHighLevelEvent) return (mask & highLevelEventMask) != 0;
  return what < 16 && (mask & (1u << what));
}

void runPendingEvents() {
  if (QCoreApplication::instance() && !DisplayGone()) QCoreApplication::processEvents();
}

// Sleeps in the dispatcher until the tick: false at once when it has come or nothing can wake
// the sleep; the time's end or any event (a post wakes it) ends the sleep.
bool sleepUntil(UInt32 due) {
  const SInt64 left = MicrosecondsUntilTick(due);
  if (left <= 0 || !QCoreApplication::instance() || DisplayGone()) return false;
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(int(std::min<SInt64>((left + 999) / 1000, 1 << 30)));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return true;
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
    if (remove) take(it);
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
    if (sleep == 0 || !sleepUntil(due)) {
      if (event) *event = nullRecord();
      return false;
    }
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
  take(found);
  return true;
}

void FlushEvents(EventMask whichMask, EventMask stopMask) {
  const auto flushed = [&](const Queued& q) {
    return inMask(whichMask, q.record.what) && !q.typedAhead && !IsPendingWindowGesture(q.record);
  };
  const auto stop = [&] {
    return std::find_if(queue.begin(), queue.end(), [&](const Queued& q) { return inMask(stopMask, q.record.what); });
  };
  // The moves before the last press or release flushed are of presses that ended.
  const auto last = std::find_if(std::make_reverse_iterator(stop()), queue.rend(),
                                 [&](const Queued& q) { return isPressOrRelease(q) && flushed(q); });
  if (last != queue.rend()) {
    const auto ended = std::prev(last.base());
    queue.erase(std::remove_if(queue.begin(), ended, isMove), ended);
  }
  queue.erase(std::remove_if(queue.begin(), stop(), flushed), stop());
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
  if (up != queue.end()) take(up);
  return false;
}

Boolean TrackMouse(Point* globalMouse) {
  const bool held = Button();
  auto next = nextMouseRecord();
  // Moves with the button up and no release after them: the press went up over a window not ours
  // (a popup's, a drag's), and they are no way the mouse went any longer.
  if (!held && next != queue.end() && isMove(*next) && std::none_of(next, queue.end(), isPressOrRelease)) {
    queue.erase(std::remove_if(next, queue.end(), isMove), queue.end());
    next = queue.end();
  }
  if (next == queue.end() || next->record.what == mouseDown) {
    GetGlobalMouse(&tracked);
  } else {
    tracked = next->record.where;
  }
  *globalMouse = tracked;
  if (next == queue.end()) return held;
  if (!isMove(*next)) return false;
  queue.erase(next);
  return true;
}

void GetTrackedMouse(Point* globalMouse) {
  if (globalMouse) *globalMouse = tracked;
}

void WaitMouseChange(UInt32 untilTick) {
  runPendingEvents();
  while (nextMouseRecord() == queue.end() && ButtonHeld() && sleepUntil(untilTick)) {
  }
}

void PostMouseMove(Point where, UInt32 when) { PostEventRecord(EventRecord{kMouseMove, 0, when, where, 0}); }
