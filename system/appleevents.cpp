// Apple event reception: every event is offered to the scripts as the appleEvent message while a
// window is open, and otherwise goes straight to the default handling.
#include "system/appleevents.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/appleevents/coercion.h"
#include "platform/core/appleevents/eventmanager.h"
#include "platform/core/clock.h"
#include "platform/core/macroman.h"
#include "platform/gui/application.h"
#include "platform/ipc/eventbus.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/windowentry.h"
#include "render/economyflush.h"
#include "system/appledefaults.h"
#include "system/eventsender.h"
#include "system/eventtargets.h"
#include "system/fileurls.h"

namespace {

// Receives Apple events through one wildcard handler, checks their address, class and id, and
// keeps each accepted event on a stack while it is handled, so that appleeventnow can give the
// innermost one to other code. With a window open, the event becomes an appleEvent message for the
// scripts; with none, comappleevent is called directly. While mainglobals.appleeventsuspended is
// set, arriving events are suspended and queued until resumedeferredevents dispatches them again.
// Nothing arrives here before inithandlers has installed the handler.
constexpr OSErr kNoDefaultHandling = -989;
constexpr std::size_t kMessageLimit = 255;

std::vector<currentappleevent>& eventstack() {
  static std::vector<currentappleevent> stack;
  return stack;
}

std::vector<AppleEvent>& deferred() {
  static std::vector<AppleEvent> events;
  return events;
}

// Keeps the event current for the handler's whole run, on every way out.
struct handling {
  explicit handling(const currentappleevent& now) { eventstack().push_back(now); }
  ~handling() { eventstack().pop_back(); }
  handling(const handling&) = delete;
  handling& operator=(const handling&) = delete;
};

struct selfsentpass {
  UInt32 eventclass;
  UInt32 id;
};
// The events the engine may send itself while an OSA script runs.
constexpr selfsentpass kSelfSentPasses[] = {
    {fourcc("aevt"), fourcc("oapp")}, {fourcc("aevt"), fourcc("odoc")}, {fourcc("aevt"), fourcc("pdoc")},
    {fourcc("aevt"), fourcc("quit")}, {fourcc("aevt"), fourcc("clos")}, {fourcc("misc"), fourcc("dosc")},
    {fourcc("misc"), fourcc("eval")}, {fourcc("ascr"), fourcc("psbr")}, {fourcc("ANSR"), fourcc("MARI")},
};

// Only a class named in the table is held to its listed ids; a class absent from it passes with
// whatever id. So aevt/quit passes, aevt/rapp fails, and core/getd passes because core is not
// listed.
bool passesselfsent(UInt32 eventclass, UInt32 id) {
  bool listedclass = false;
  for (const auto& pass : kSelfSentPasses) {
    if (pass.eventclass != eventclass) continue;
    listedclass = true;
    if (pass.id == id) return true;
  }
  return !listedclass;
}

bool isself(const UInt32 psn[2]) { return psn[0] == 0 && psn[1] == 2; }

// "%.4s": the code's characters up to a zero byte.
std::string codetext(UInt32 code) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = char(code >> shift);
    if (c == 0) break;
    text += c;
  }
  return text;
}

// Steps 3 to 6 of taking an event: its address, class and id, and the refusals of the OSA
// scripting's limits. 0 or the failure.
OSErr readevent(const AppleEvent* event, currentappleevent* now, UInt32 address[2]) {
  // An address that cannot be coerced to a process serial number is no failure here, but such an
  // event never counts as self-sent below.
  OSErr addresserr = AEGetAttributePtr(event, keyAddressAttr, typeProcessSerialNumber, nullptr, address, 8, nullptr);
  const bool foreign = addresserr == errAECoercionFail;
  if (foreign) addresserr = noErr;
  // The OR is zero only if all three reads succeed. A lone -1701 survives unchanged, which the
  // oapp exception in wildwild depends on, but mixed codes blend: -1700 | -1701 is -1697.
  const OSErr failure = OSErr(addresserr |
                              AEGetAttributePtr(event, keyEventClassAttr, typeType, nullptr, &now->currentclass, 4, nullptr) |
                              AEGetAttributePtr(event, keyEventIDAttr, typeType, nullptr, &now->currentid, 4, nullptr));
  if (failure != noErr) return failure;
  if (scripteventlimit.compiling) return errAECoercionFail;
  if (!scripteventlimit.running) return noErr;
  SInt16 source = 0;
  UInt32 from[2] = {0, 0};
  if (const OSErr err = AEGetAttributePtr(event, keyEventSourceAttr, typeSInt16, nullptr, &source, 2, nullptr)) return err;
  if (const OSErr err = AEGetAttributePtr(event, keyOriginalAddressAttr, typeProcessSerialNumber, nullptr, from, 8, nullptr))
    return err;
  // While a script runs, the table limits only direct calls whose target and origin are both this
  // process; other readable events pass.
  const bool selfsent = !foreign && isself(address) && isself(from) && source == kAEDirectCall;
  return selfsent && !passesselfsent(now->currentclass, now->currentid) ? OSErr(errAECoercionFail) : OSErr(noErr);
}

std::string appleeventmessage(const currentappleevent& now, const std::string& sender) {
  std::string message = "appleEvent \"" + codetext(now.currentclass) + "\", \"" + codetext(now.currentid) + "\", \"" +
                        sender + "\"";
  // A Str255 holds its length in one byte. With two four-character codes the fixed text takes 29
  // characters, so a sender name over 226 costs the closing quote first and then its own tail.
  if (message.size() > kMessageLimit) message.resize(kMessageLimit);
  return message;
}

OSErr wildwild(const AppleEvent* event, AppleEvent* reply) {
  if (mainglobals.appleeventsuspended) {
    // The suspended event keeps its body alive; the copy here only names it for the resume.
    if (AESuspendTheCurrentEvent(event) == noErr) deferred().push_back(*event);
    return errAEEventNotHandled;
  }
  currentappleevent now{event, reply, 0, 0};
  UInt32 address[2] = {0, 0};
  OSErr failure = readevent(event, &now, address);
  // An oapp event with no address is still taken: its class and id were read, and only a missing
  // descriptor was reported.
  if (failure == errAEDescNotFound && now.currentclass == fourcc("aevt") && now.currentid == fourcc("oapp"))
    failure = noErr;
  if (failure != noErr) return errAEEventNotHandled;
  // Pushed only after the refusals, yet before either route runs, since default handling and
  // scripts both look up the current event.
  handling scope(now);
  if (mainglobals.windcount < 1) {
    if (comappleevent(nullptr, nullptr, nullptr, nullptr) == kNoDefaultHandling) return errAEEventNotHandled;
    checkflush(TickCount());
    return noErr;
  }
  std::string sender = eventsendername(*event);
  if (sender.empty()) sender = processnameof(address);
  if (now.currentclass == fourcc("ascr") && (now.currentid == fourcc("gdte") || now.currentid == fourcc("gdut")))
    return errAEEventNotHandled;
  Str255 message;
  const std::string text = appleeventmessage(now, sender);
  message[0] = UInt8(text.size());
  std::copy(text.begin(), text.end(), message + 1);
  // Only -989 leaves the event unhandled; any other result of the send ends in noErr.
  const short result = cardsend(message, kLockOrdinary, mainglobals.current.window);
  return result == kNoDefaultHandling ? OSErr(errAEEventNotHandled) : OSErr(noErr);
}

}  // namespace

const currentappleevent* appleeventnow() { return eventstack().empty() ? nullptr : &eventstack().back(); }

OSErr Psys7RTwildwild(const AppleEvent* event, AppleEvent* reply, long) { return wildwild(event, reply); }

bool sessionbusreachable() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* display = std::getenv("DISPLAY");
  return bus && *bus && display && *display && guiondisplay();
}

void inithandlers() {
  if (sessionbusreachable()) EventBusStart(MacRomanToUTF8(ownprogramname()));
  AEInstallEventHandler(typeWildCard, typeWildCard, Psys7RTwildwild, 0, false);
  AEInstallCoercionHandler(typeAEList, typeChar, Psys7RTfsspectotext, 0, true, false);
  AEInstallCoercionHandler(typeChar, typeAddress, Psys7RTtextotarg, 0, true, false);
  installfileurlcoercions();
}

void resumedeferredevents() {
  // Must precede the loop, or wildwild would suspend the resumed events again. Swapping the queue
  // out lets events deferred anew during the loop collect in an empty list without disturbing the
  // iteration.
  mainglobals.appleeventsuspended = 0;
  std::vector<AppleEvent> events;
  events.swap(deferred());
  for (const AppleEvent& event : events) AEResumeTheCurrentEvent(&event, nullptr, kAEUseStandardDispatch, 0);
}
