// The event manager: handler table, received events, the current event, sends and interaction.
#include "platform/core/appleevents/eventmanager.h"

#include <unistd.h>

#include <map>
#include <vector>

#include "platform/core/appleevents/descriptorbody.h"

namespace {

// Routes Apple events to installed handlers and carries their replies back. An event received from
// elsewhere is copied and numbered, then handled when its number is processed; an event sent to
// this process is handled inside AESend, and other sends go to the transport. Both local paths
// create a reply, look up a handler by class and ID, run it, and then answer and release the
// event. A handler may suspend its event while it is current, which keeps event and reply until
// they are resumed. All of this shares one static state object.
struct installedhandler {
  AEEventClass eventClass;
  AEEventID eventID;
  AEEventHandlerProcPtr handler;
  SRefCon refcon;
};

// An event being handled or waiting: the event, its reply and where the reply goes.
struct pendingevent {
  // The descriptors have no destructor, so moving a pendingevent leaves the source with the same
  // body pointers. Only the destination may be answered or disposed of afterwards.
  AppleEvent event{typeNull, nullptr};
  AppleEvent reply{typeNull, nullptr};
  // Empty when nobody takes the reply; answer then just disposes of it.
  AEReplyDelivery deliver;
  // Set by AESuspendTheCurrentEvent during the handler and read once the handler has returned.
  bool suspended = false;
};

struct manager {
  std::vector<installedhandler> handlers;
  std::map<std::uintptr_t, pendingevent> received;
  // Numbers not yet handed out by AETakeReceivedNumbers; the events themselves stay in `received`
  // until processed.
  std::vector<std::uintptr_t> arrivals;
  std::vector<pendingevent> suspended;
  // The pointers refer to locals of handle and AEResumeTheCurrentEvent, so an entry is valid only
  // while its handler runs.
  std::vector<pendingevent*> current;  // innermost last: a nested event does not lose the outer one
  // Starts at 1 because AEReceiveEvent returns 0 for an event it can't keep.
  std::uintptr_t nextnumber = 1;
  AETransport transport;
  AEInteractionHook interaction;
};

// A function-local static is built on first use, so handlers can be installed even from another
// file's static initializers.
manager& state() {
  static manager m;
  return m;
}

constexpr UInt32 kOwnProcessLow = 2;

// The read's error is ignored; code starts at 0 so that there is a defined value to return if
// nothing is stored.
UInt32 attributecode(const AppleEvent& event, AEKeyword key) {
  UInt32 code = 0;
  AEGetAttributePtr(&event, key, typeType, nullptr, &code, sizeof code, nullptr);
  return code;
}

// Tries the most specific pair first: exact class and ID, then the class with any ID, then any
// class with the ID, then the full wildcard. The table is scanned once per pair, so an exact
// handler wins even when a wildcard one was installed earlier.
AEEventHandlerProcPtr findhandler(AEEventClass c, AEEventID i, SRefCon* refcon) {
  const AEEventClass classes[] = {c, c, typeWildCard, typeWildCard};
  const AEEventID ids[] = {i, typeWildCard, i, typeWildCard};
  for (int k = 0; k < 4; ++k)
    for (const auto& h : state().handlers)
      if (h.eventClass == classes[k] && h.eventID == ids[k]) {
        *refcon = h.refcon;
        return h.handler;
      }
  return nullptr;
}

// Runs the handler for the pending event with it as the current event; its error, -1708 when no
// handler is installed.
OSErr dispatch(pendingevent* pending) {
  SRefCon refcon = 0;
  AEEventHandlerProcPtr handler = findhandler(attributecode(pending->event, keyEventClassAttr),
                                              attributecode(pending->event, keyEventIDAttr), &refcon);
  if (handler == nullptr) return errAEEventNotHandled;
  // Must be pushed before the call: AESuspendTheCurrentEvent finds the event through this stack,
  // and nested sends push and pop above it.
  state().current.push_back(pending);
  const OSErr err = handler(&pending->event, &pending->reply, refcon);
  state().current.pop_back();
  return err;
}

// Gives the reply to its sender, the handler's error in it when the handler put none, and
// releases the event.
void answer(pendingevent* pending, OSErr err) {
  // A null reply body means the reply could not be created, so there is nowhere to put the error.
  if (err != noErr && pending->reply.dataHandle != nullptr) {
    AEDesc present{typeNull, nullptr};
    // The wildcard accepts an error number of any type, so a handler's own value is not
    // overwritten. The copy fetched for the test must be disposed of.
    if (AEGetParamDesc(&pending->reply, keyErrorNumber, typeWildCard, &present) == noErr) {
      AEDisposeDesc(&present);
    } else {
      const SInt16 code = err;
      AEPutParamPtr(&pending->reply, keyErrorNumber, typeSInt16, &code, sizeof code);
    }
  }
  // The reply is disposed of right after this call, so a receiver that wants to keep it must
  // duplicate it.
  if (pending->deliver) pending->deliver(pending->reply);
  AEDisposeDesc(&pending->event);
  AEDisposeDesc(&pending->reply);
}

// Runs a pending event to its end: answered, or kept among the suspended ones.
// An event dispatched in place waits for no later answer: its sender has returned.
OSErr handle(pendingevent pending, bool inplace = false) {
  if (AECreateAppleEvent(kAEAnswerClass, kAEAnswerID, nullptr, 0, 0, &pending.reply) != noErr)
    pending.reply = {typeNull, nullptr};
  const OSErr err = dispatch(&pending);
  if (pending.suspended) {
    // AESend's delivery function refers to that call's locals and the caller's reply, which may be
    // gone by the time the event is resumed.
    if (inplace) pending.deliver = nullptr;
    state().suspended.push_back(std::move(pending));
    return err;
  }
  answer(&pending, err);
  return err;
}

}  // namespace

OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr handler, SRefCon refcon,
                            Boolean) {
  if (handler == nullptr) return paramErr;
  for (auto& h : state().handlers)
    if (h.eventClass == eventClass && h.eventID == eventID) {
      // Replacing in place keeps at most one entry per class and ID pair, so AERemoveEventHandler
      // can stop at its first match.
      h = {eventClass, eventID, handler, refcon};
      return noErr;
    }
  state().handlers.push_back({eventClass, eventID, handler, refcon});
  return noErr;
}

OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerProcPtr handler, Boolean) {
  auto& table = state().handlers;
  for (auto it = table.begin(); it != table.end(); ++it)
    if (it->eventClass == eventClass && it->eventID == eventID && (handler == nullptr || it->handler == handler)) {
      table.erase(it);
      return noErr;
    }
  return errAEHandlerNotFound;
}

std::uintptr_t AEReceiveEvent(const AppleEvent& event, AEReplyDelivery deliver) {
  pendingevent pending;
  // The copy lets the caller dispose of its own event at once. A descriptor of another type is
  // refused only after copying, hence the dispose below.
  if (AEDuplicateDesc(&event, &pending.event) != noErr || pending.event.descriptorType != typeAppleEvent) {
    AEDisposeDesc(&pending.event);
    return 0;
  }
  pending.deliver = std::move(deliver);
  const std::uintptr_t number = state().nextnumber++;
  state().received.emplace(number, std::move(pending));
  state().arrivals.push_back(number);
  return number;
}

OSErr AEProcessReceivedEvent(std::uintptr_t number) {
  auto found = state().received.find(number);
  if (found == state().received.end()) return errAEEventNotHandled;
  pendingevent pending = std::move(found->second);
  // Taken out before the handler runs, so processing the same number again, even from inside the
  // handler, gives -1708.
  state().received.erase(found);
  return handle(std::move(pending));
}

void AETakeReceivedNumbers(std::function<void(std::uintptr_t)> each) {
  std::vector<std::uintptr_t> numbers;
  // Swapping first lets the callback receive further events without disturbing this loop; their
  // numbers wait for the next call.
  numbers.swap(state().arrivals);
  for (const std::uintptr_t n : numbers) each(n);
}

OSErr AESuspendTheCurrentEvent(const AppleEvent* event) {
  // Matches by body pointer, innermost event first, so a handler must pass the event it was given,
  // not a duplicate. A null event matches nothing and gives -1707.
  for (auto it = state().current.rbegin(); it != state().current.rend(); ++it)
    if (event != nullptr && (*it)->event.dataHandle == event->dataHandle) {
      (*it)->suspended = true;
      return noErr;
    }
  return errAENotAppleEvent;
}

OSErr AEResumeTheCurrentEvent(const AppleEvent* event, const AppleEvent*, AEEventHandlerProcPtr dispatcher,
                              SRefCon refcon) {
  auto& kept = state().suspended;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (event == nullptr || it->event.dataHandle != event->dataHandle) continue;
    pendingevent pending = std::move(*it);
    // Removed before the handler runs, since a nested suspend or resume can change the vector and
    // invalidate the iterator.
    kept.erase(it);
    // Cleared so that the test after dispatch sees only a new suspension; the event is then kept
    // again, unanswered.
    pending.suspended = false;
    if (dispatcher == kAEUseStandardDispatch) {
      const OSErr err = dispatch(&pending);
      if (pending.suspended) {
        kept.push_back(std::move(pending));
        return err;
      }
      answer(&pending, err);
      return err;
    }
    // A caller's own dispatcher replaces the handler lookup but gets the same current-event entry.
    // The reply is the one kept since the suspension, with whatever the first handler put in it.
    state().current.push_back(&pending);
    const OSErr err = dispatcher(&pending.event, &pending.reply, refcon);
    state().current.pop_back();
    answer(&pending, err);
    return err;
  }
  return errAENotAppleEvent;
}

void AESetTransport(AETransport transport) { state().transport = std::move(transport); }

namespace {

// Whether this process is the target the address names.
bool ownprocess(const AEAddressDesc& address) {
  // The size check makes sure both halves of the process number are there before they are
  // compared.
  if (address.descriptorType != typeProcessSerialNumber || AEGetDescDataSize(&address) != 8) return false;
  UInt32 psn[2] = {0, 0};
  AEGetDescData(&address, psn, sizeof psn);
  return psn[0] == 0 && (psn[1] == kOwnProcessLow || psn[1] == UInt32(getpid()));
}

}  // namespace

OSErr AESend(const AppleEvent* event, AppleEvent* reply, AESendMode mode, AESendPriority, SInt32 timeout,
             AEIdleProcPtr idle, AEFilterProcPtr) {
  // Cleared before any check, so the caller finds a null descriptor after an early error or when
  // no reply is delivered.
  if (reply) *reply = {typeNull, nullptr};
  if (event == nullptr || event->descriptorType != typeAppleEvent) return errAENotAppleEvent;
  // The low four bits hold the reply mode and the rest the interaction flags: 0x23 gives 3,
  // kAEWaitReply, while 0x10 alone gives 0 and is refused.
  const AESendMode replymode = mode & 0x0F;
  if (replymode < kAENoReply || replymode > kAEWaitReply) return errAEUnknownSendMode;
  AEDesc address{typeNull, nullptr};
  if (const OSErr err = AEGetAttributeDesc(event, keyAddressAttr, typeWildCard, &address)) return err;
  const bool own = ownprocess(address);
  AEDisposeDesc(&address);
  if (!own) {
    if (!state().transport) return connectionInvalid;
    const SInt32 ticks = timeout == kAEDefaultTimeout ? kAEDefaultTimeoutTicks : timeout;
    return state().transport(*event, reply, mode, ticks, idle);
  }
  pendingevent pending;
  if (const OSErr err = AEDuplicateDesc(event, &pending.event)) return err;
  const SInt16 source = kAEDirectCall;
  const UInt32 self[2] = {0, kOwnProcessLow};
  // Source and sender are stamped on the duplicate, leaving the caller's event untouched.
  AEPutAttributePtr(&pending.event, keyEventSourceAttr, typeSInt16, &source, sizeof source);
  AEPutAttributePtr(&pending.event, keyOriginalAddressAttr, typeProcessSerialNumber, self, sizeof self);
  OSErr delivered = errAEReplyNotValid;
  if (replymode == kAEWaitReply && reply != nullptr)
    pending.deliver = [reply, &delivered](const AppleEvent& answer) { delivered = AEDuplicateDesc(&answer, reply); };
  const OSErr err = handle(std::move(pending), true);
  if (replymode != kAEWaitReply) return noErr;
  // answer has already delivered a reply carrying -1708; it is dropped and the code returned
  // instead. Other handler errors reach a waiting caller in the reply, while AESend itself returns
  // noErr.
  if (err == errAEEventNotHandled && delivered == noErr) {
    AEDisposeDesc(reply);
    return errAEEventNotHandled;
  }
  return noErr;
}

void AESetInteractionHook(AEInteractionHook hook) { state().interaction = std::move(hook); }

OSErr AEInteractWithUser(SInt32 timeout, void*, AEIdleProcPtr) {
  if (!state().interaction) return noErr;
  // The hook gets -1 as 3600 ticks; other timeouts pass unchanged, -2 included.
  return state().interaction(timeout == kAEDefaultTimeout ? kAEDefaultTimeoutTicks : timeout);
}
