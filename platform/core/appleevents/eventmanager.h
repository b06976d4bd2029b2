// The event manager: handlers by class and id, events received from other programs waiting for
// dispatch, the current event (suspend and resume), sending with its reply modes, and the
// permission to interact with the user.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/appleevents/coercion.h"

using AEEventHandlerProcPtr = OSErr (*)(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
using AESendMode = SInt32;
using AESendPriority = SInt16;
using AEIdleProcPtr = Boolean (*)();  // true stops the wait
using AEFilterProcPtr = Boolean (*)();

enum : AESendMode {
  kAENoReply = 1, kAEQueueReply = 2, kAEWaitReply = 3, kAENeverInteract = 0x10, kAECanInteract = 0x20,
  kAEAlwaysInteract = 0x30,
};
enum : AESendPriority { kAENormalPriority = 0 };
enum : SInt32 { kAEDefaultTimeout = -1, kNoTimeOut = -2, kAEDefaultTimeoutTicks = 3600 };
enum : SInt16 { kAutoGenerateReturnID = -1 };
enum : SInt32 { kAnyTransactionID = 0 };
enum : UInt32 { kAEAnswerClass = fourcc("aevt"), kAEAnswerID = fourcc("ansr") };
// The dispatcher of AEResumeTheCurrentEvent that runs the installed handler again.
inline constexpr AEEventHandlerProcPtr kAEUseStandardDispatch = nullptr;

OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr handler, SRefCon refcon,
                            Boolean isSysHandler);
// Removes the handler of the class and ID (of any routine when `handler` is null): -1717 when no
// such handler is installed.
OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr handler,
                           Boolean isSysHandler);

// What becomes of an event's reply once it has been handled: the receiver gives it to the sender
// (or drops it when the sender waits for none).
using AEReplyDelivery = std::function<void(const AppleEvent& reply)>;
// Keeps an event from another program until the event loop dispatches it: its number, which the
// high-level event record carries as its message, or 0 when it cannot be kept.
std::uintptr_t AEReceiveEvent(const AppleEvent& event, AEReplyDelivery deliver);
// The handler of a received event: its reply goes to the sender when the handler ends (a
// handler's error as 'errn' when it gave none), unless it suspended the event. -1708 for an
// unknown number.
OSErr AEProcessReceivedEvent(std::uintptr_t number);
// The received events in arrival order, cleared: for a transport to post them into the event queue.
void AETakeReceivedNumbers(std::function<void(std::uintptr_t)> each);

// The current event stays unanswered after its handler returns until it is resumed.
OSErr AESuspendTheCurrentEvent(const AppleEvent* event);
// Runs the suspended event's handler again (the standard dispatch) and then answers it.
OSErr AEResumeTheCurrentEvent(const AppleEvent* event, const AppleEvent* reply, AEEventHandlerProcPtr dispatcher,
                              SRefCon refcon);

// Where events to other programs go: the transport answers the send's result and, for a send
// that waits, fills the reply. Without one, events to other programs answer -609.
using AETransport = std::function<OSErr(const AppleEvent& event, AppleEvent* reply, AESendMode mode, SInt32 ticks,
                                        AEIdleProcPtr idle)>;
void AESetTransport(AETransport transport);
// An event to this process ('psn ' {0, 2} or our own) is dispatched in place as a direct call;
// others go to the transport. A timeout of -1 is one minute, -2 none.
OSErr AESend(const AppleEvent* event, AppleEvent* reply, AESendMode mode, AESendPriority priority, SInt32 timeout,
             AEIdleProcPtr idle, AEFilterProcPtr filter);

// Asks to interact with the user; the answer comes from the hook the windowed layer installs
// (without one, interaction is granted: a run without windows is never in the background).
using AEInteractionHook = std::function<OSErr(SInt32 ticks)>;
void AESetInteractionHook(AEInteractionHook hook);
OSErr AEInteractWithUser(SInt32 timeout, void* notification, AEIdleProcPtr idle);
