// Event handlers: callbacks installed on the application or on one window for classes and kinds
// of events, and the events the windows' input sends them.
#include "platform/gui/eventhandlers.h"

#include "platform/core/clock.h"
#include "platform/gui/volumewatch.h"
#include "platform/gui/windowrecord.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

struct OpaqueEventRef {
  UInt32 eventClass;
  UInt32 kind;
  struct Parameter {
    EventParamType type;
    std::vector<char> bytes;
  };
  // Keyed by name, so setting a parameter again replaces both its type and its bytes.
  std::map<EventParamName, Parameter> parameters;
};

// The list in handlers() owns each record, and its address is the reference callers hold.
struct OpaqueEventHandlerRef {
  WindowRef window;  // null: the application
  EventHandlerUPP proc;
  std::vector<EventTypeSpec> types;
  void* userData;
};

// Where a running handler stands in the chain, so CallNextEventHandler can go on from there.
struct OpaqueEventHandlerCallRef {
  // Fixed when the event is sent. A handler removed meanwhile leaves its pointer here, so each
  // must pass installed() before it is used.
  std::vector<EventHandlerRef> chain;
  // Index of the handler to try next, shared by nested runs of the same chain.
  std::size_t next;
};

namespace {

// Every installed handler, oldest first.
std::vector<std::unique_ptr<OpaqueEventHandlerRef>>& handlers() {
  // Held by pointer so that a record keeps its address, and references to it stay good, when the
  // vector grows or closes a gap.
  static std::vector<std::unique_ptr<OpaqueEventHandlerRef>> all;
  return all;
}

bool takes(const OpaqueEventHandlerRef& h, const OpaqueEventRef& e) {
  return std::any_of(h.types.begin(), h.types.end(),
                     [&](const EventTypeSpec& t) { return t.eventClass == e.eventClass && t.eventKind == e.kind; });
}

OSStatus install(WindowRef window, EventHandlerUPP proc, UInt32 numTypes, const EventTypeSpec* types, void* userData,
                 EventHandlerRef* outRef) {
  // A handler with no types is accepted, and takes no events.
  if (!proc || (numTypes > 0 && !types)) return paramErr;
  auto h = std::make_unique<OpaqueEventHandlerRef>(
      OpaqueEventHandlerRef{window, proc, std::vector<EventTypeSpec>(types, types + numTypes), userData});
  if (outRef) *outRef = h.get();
  handlers().push_back(std::move(h));
  return noErr;
}

// Compares addresses without following h, so it can be asked about a record already deleted.
bool installed(EventHandlerRef h) {
  return std::any_of(handlers().begin(), handlers().end(), [&](const auto& each) { return each.get() == h; });
}

OSStatus runChain(OpaqueEventHandlerCallRef& call, EventRef event) {
  while (call.next < call.chain.size()) {
    // The index moves on before the call, so a CallNextEventHandler made inside the handler starts
    // with the one after it. In a chain of three where the first does this and the others decline,
    // next is then 3, and if the first declines too the loop ends without running them again.
    EventHandlerRef h = call.chain[call.next++];
    if (!installed(h)) continue;  // removed by a handler that ran before it
    // h is not touched after its handler returns, as the handler may have removed itself.
    const OSStatus answer = h->proc(&call, event, h->userData);
    // Any other answer ends the chain, error codes included.
    if (answer != eventNotHandledErr) return answer;
  }
  return eventNotHandledErr;
}

template <typename T>
bool parameter(EventRef event, EventParamName name, T* out) {
  // Accepts any stored type but no more bytes than T holds. On failure *out keeps its value, so
  // callers set their default first.
  return GetEventParameter(event, name, typeWildCard, nullptr, sizeof(T), nullptr, out) == noErr;
}

// Asks the window's handlers once whether a click may activate it.
void askclickactivation(WindowRef window) {
  EventRef event = NewInputEvent(kEventClassWindow, kEventWindowGetClickActivation);
  SetEventParameter(event, kEventParamDirectObject, typeWindowRef, sizeof window, &window);
  // The default goes into the event as well, so a handler can read it or replace it. It stands
  // when no handler answers noErr.
  UInt32 answer = kActivateAndHandleClick;
  SetEventParameter(event, kEventParamClickActivation, typeClickActivationResult, sizeof answer, &answer);
  if (SendEventToHandlers(window, event) == noErr) parameter(event, kEventParamClickActivation, &answer);
  ReleaseInputEvent(event);
  SetWindowActivates(window, answer != kDoNotActivateAndIgnoreClick);
}

}  // namespace

OSStatus InstallApplicationEventHandler(EventHandlerUPP handler, UInt32 numTypes, const EventTypeSpec* types,
                                        void* userData, EventHandlerRef* outRef) {
  const OSStatus err = install(nullptr, handler, numTypes, types, userData, outRef);
  // Testing err first matters: success means types is not null if numTypes is above zero. Volumes
  // are watched only once some handler asks for their events.
  if (err == noErr && std::any_of(types, types + numTypes, [](const EventTypeSpec& t) {
        return t.eventClass == kEventClassVolume;
      }))
    WatchVolumes();
  return err;
}

OSStatus InstallWindowEventHandler(WindowRef window, EventHandlerUPP handler, UInt32 numTypes,
                                   const EventTypeSpec* types, void* userData, EventHandlerRef* outRef) {
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  const OSStatus err = install(window, handler, numTypes, types, userData, outRef);
  // Asked after installing, so the new handler is in the chain, and first in it. The answer is
  // kept with the window.
  if (err == noErr && std::any_of(types, types + numTypes, [](const EventTypeSpec& t) {
        return t.eventClass == kEventClassWindow && t.eventKind == kEventWindowGetClickActivation;
      }))
    askclickactivation(window);
  return err;
}

OSStatus SendWindowEvent(WindowRef window, UInt32 kind) {
  EventRef event = NewInputEvent(kEventClassWindow, kind);
  SetEventParameter(event, kEventParamDirectObject, typeWindowRef, sizeof window, &window);
  const OSStatus answer = SendEventToHandlers(window, event);
  ReleaseInputEvent(event);
  return answer;
}

OSStatus RemoveEventHandler(EventHandlerRef handler) {
  auto& all = handlers();
  auto it = std::find_if(all.begin(), all.end(), [&](const auto& h) { return h.get() == handler; });
  if (it == all.end()) return paramErr;
  // Destroys the record, so the reference is dead from here on. A chain already running skips it.
  all.erase(it);
  return noErr;
}

void RemoveWindowEventHandlers(WindowRef window) {
  // Application handlers have a null window, so a null argument would remove all of those.
  std::erase_if(handlers(), [&](const auto& h) { return h->window == window; });
}

OSStatus CallNextEventHandler(EventHandlerCallRef nextHandler, EventRef event) {
  if (!nextHandler || !event) return paramErr;
  // The call record is a local of SendEventToHandlers, so nextHandler is good only while the
  // handler that received it runs.
  return runChain(*nextHandler, event);
}

// The chain is complete before the first handler runs, so one installed by a running handler does
// not see this event. A null window reaches the application's handlers alone.
OSStatus SendEventToHandlers(WindowRef window, EventRef event) {
  OpaqueEventHandlerCallRef call{{}, 0};
  // The window's handlers first, then the application's; the latest installed first in each.
  const auto collect = [&](WindowRef target) {
    for (auto it = handlers().rbegin(); it != handlers().rend(); ++it)
      if ((*it)->window == target && takes(**it, *event)) call.chain.push_back(it->get());
  };
  if (window) collect(window);
  collect(nullptr);
  return runChain(call, event);
}

// The caller owns the event and gives it to ReleaseInputEvent once. There is no reference count,
// so a handler must not keep it.
EventRef NewInputEvent(UInt32 eventClass, UInt32 kind) { return new OpaqueEventRef{eventClass, kind, {}}; }

void ReleaseInputEvent(EventRef event) { delete event; }

void SetEventParameter(EventRef event, EventParamName name, EventParamType type, UInt32 size, const void* data) {
  const auto* bytes = static_cast<const char*>(data);
  // The bytes are copied, so data may point to a local variable.
  event->parameters[name] = OpaqueEventRef::Parameter{type, std::vector<char>(bytes, bytes + size)};
}

UInt32 GetEventClass(EventRef event) { return event ? event->eventClass : 0; }

UInt32 GetEventKind(EventRef event) { return event ? event->kind : 0; }

OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* actualType, UInt32 bufferSize, UInt32* actualSize, void* data) {
  if (!event) return paramErr;
  auto it = event->parameters.find(name);
  if (it == event->parameters.end()) return eventParameterNotFoundErr;
  const auto& p = it->second;
  // A parameter of another type is reported as not found; nothing is converted.
  if (desiredType != typeWildCard && desiredType != p.type) return eventParameterNotFoundErr;
  if (actualType) *actualType = p.type;
  // Filled in before the buffer is checked, so a caller can learn the size by passing null data,
  // or from a call that fails for too small a buffer.
  if (actualSize) *actualSize = UInt32(p.bytes.size());
  if (data) {
    if (bufferSize < p.bytes.size()) return paramErr;
    std::memcpy(data, p.bytes.data(), p.bytes.size());
  }
  return noErr;
}

Boolean IsUserCancelEventRef(EventRef event) {
  if (GetEventClass(event) != kEventClassKeyboard || GetEventKind(event) != kEventRawKeyDown) return false;
  UInt32 code = 0, modifiers = 0;
  char character = 0;
  parameter(event, kEventParamKeyCode, &code);
  parameter(event, kEventParamKeyModifiers, &modifiers);
  parameter(event, kEventParamKeyMacCharCodes, &character);
  // 0x1B is the Escape character; command-period is the other way to cancel.
  return character == 0x1B || (character == '.' && (modifiers & cmdKey));
}

Boolean IsShowContextualMenuEvent(EventRef event) {
  if (GetEventClass(event) != kEventClassMouse || GetEventKind(event) != kEventMouseDown) return false;
  UInt16 button = 0;
  UInt32 modifiers = 0;
  parameter(event, kEventParamMouseButton, &button);
  parameter(event, kEventParamKeyModifiers, &modifiers);
  // The second button, or the first with control held. With no button parameter, button stays 0
  // and the answer is false.
  return button == 2 || (button == 1 && (modifiers & controlKey));
}

Boolean ConvertEventRefToEventRecord(EventRef event, EventRecord* record) {
  if (!event || !record) return false;
  *record = EventRecord{nullEvent, 0, TickCount(), Point{0, 0}, 0};
  UInt32 modifiers = 0;
  parameter(event, kEventParamKeyModifiers, &modifiers);
  record->modifiers = EventModifiers(modifiers);
  if (event->eventClass == kEventClassKeyboard && event->kind == kEventRawKeyDown) {
    UInt32 code = 0;
    UInt8 character = 0;
    parameter(event, kEventParamKeyCode, &code);
    parameter(event, kEventParamKeyMacCharCodes, &character);
    record->what = keyDown;
    // The key code goes in bits 8 to 15 and the character in the low byte: code 0x24 with
    // character 0x0D gives 0x240D.
    record->message = ((code & 0xFF) << 8) | character;
    return true;
  }
  if (event->eventClass == kEventClassMouse && event->kind == kEventMouseDown) {
    record->what = mouseDown;
    // Without a location parameter, where stays at (0, 0).
    parameter(event, kEventParamMouseLocation, &record->where);
    return true;
  }
  // The record has been overwritten even so: a null event with the current tick count and the
  // event's modifiers.
  return false;
}

void SendVolumeEvent(UInt32 kind, SInt16 vRefNum) {
  EventRef event = NewInputEvent(kEventClassVolume, kind);
  SetEventParameter(event, kEventParamDirectObject, typeFSVolumeRefNum, sizeof vRefNum, &vRefNum);
  // Sent with no window, so only application handlers get it, and their answer is not used.
  SendEventToHandlers(nullptr, event);
  ReleaseInputEvent(event);
}
