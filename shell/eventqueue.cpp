// The internal event queue: a singly linked list of event records from `queuehead` to `queuetail`.
#include "shell/eventqueue.h"

#include <new>

#include "externals/xrtnevents.h"
#include "platform/core/clock.h"
#include "platform/core/termination.h"
#include "shell/globals.h"
#include "shell/windowmanagement.h"
#include "store/memoryguard.h"

struct queuednode {
  EventRecord event;
  queuednode* next;
};

namespace {

constexpr SInt16 kAbort = 48;
constexpr SInt16 kOutOfMemory = 37;
constexpr UInt32 kClickCheckTicks = 30;
constexpr Size kTraceMemory = 14000;
constexpr UInt16 kKeptTraceFlags = 0x3E0;

UInt32 nextclickcheck = 0;

bool issuspendresume(const EventRecord& event) { return (event.message >> osEvtMessageShift & 0xFF) == suspendResumeMessage; }

}  // namespace

void PostEventToInternalQueue(const EventRecord* event) {
  if (auto* node = new (std::nothrow) queuednode{*event, nullptr}) {
    if (mainglobals.queuetail)
      mainglobals.queuetail->next = node;
    else
      mainglobals.queuehead = node;
    mainglobals.queuetail = node;
  }
  PostEvent(keyUp, fourcc("burp"));
}

Boolean FetchEventFromInternalQueue(EventRecord* event) {
  queuednode* head = mainglobals.queuehead;
  if (head == nullptr) return false;
  *event = head->event;
  mainglobals.queuehead = head->next;
  if (mainglobals.queuehead == nullptr) mainglobals.queuetail = nullptr;
  delete head;
  return true;
}

SInt16 getnextevent(EventMask mask, EventRecord* event) {
  sendxrtnposted();
  // OS events (suspend and resume) are the main loop's; before it runs they stay in the queue.
  const EventMask wanted = mainglobals.mainlooprunning ? EventMask(mask | osMask) : EventMask(mask & ~osMask);
  if (!WaitNextEvent(wanted, event, 0, nullptr)) return 0;
  if (event->what != osEvt) return 1;
  if (issuspendresume(*event)) mfswitch(SInt16(event->message & resumeFlag));
  return 0;
}

SInt16 isclick() {
  if (mainglobals.inbackground) return kAbort;
  const UInt32 now = TickCount();
  if (now >= nextclickcheck) {  // the first call looks at once, even in the first tick of the process
    nextclickcheck = now + kClickCheckTicks;
    if (mainglobals.currentdrag) return 0;
    EventRecord waiting{};
    if (EventAvail(mDownMask, &waiting)) return kAbort;
  }
  return 0;
}

SInt16 isabort() {
  if (mainglobals.abortrequest == 0) return 0;
  mainglobals.abortrequest = 0;
  // A signal that asked the program to end stops any script, so that the main loop can end it.
  if (TerminationSignal() != 0) return kAbort;
  if (mainglobals.allowinterrupts == 0) return 0;
  FlushEvents(everyEvent, 0);
  if (!(GetCurrentKeyModifiers() & optionKey)) return kAbort;
  // Option held: the user wants the trace instead of the abort.
  if (!mainglobals.traceon && nomemory(kTraceMemory)) return kOutOfMemory;
  mainglobals.traceon = 1;
  mainglobals.traceflags = UInt16((mainglobals.traceflags & kKeptTraceFlags) | 1);
  return 0;
}
