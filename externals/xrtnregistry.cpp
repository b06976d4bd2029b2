// XRTN events: the registrations in registration order, their delivery, and the posted queue.
// The engine's offers (sendxrtnevent, sendxrtnposted) stand apart in xrtnoffers.cpp.
#include "externals/xrtnevents.h"

#include <array>
#include <string>
#include <vector>

#include "externals/codelife.h"
#include "externals/xrtnblock.h"
#include "platform/core/console.h"
#include "platform/core/memory.h"
#include "shell/globals.h"

namespace {

struct registration {
  UInt32 code;
  SInt16 kind;
  UInt64 serial;  // rises with every registration: a delivery calls each serial at most once
  std::uintptr_t target;
  kvx_eventhandler handler;
  void* xrtncode;
  file* owner;
  std::uintptr_t userdata;
};

std::vector<registration> eventlist;
UInt64 nextserial = 1;
std::array<postedxrtnevent, kPostedLimit> thevents{};
std::size_t eventsqued = 0;

bool targetmatches(std::uintptr_t registered, std::uintptr_t target) {
  return target == 0 || registered == 0 || registered == target;
}

// The first registration after serial `after` that the event reaches; null when none is left.
// Registrations keep their order, so serials rise along the list: one made during the delivery
// is found, one removed is not, and nested deliveries keep their own place.
const registration* nextfor(UInt32 code, std::uintptr_t target, UInt64 after, const void* xrtncode) {
  for (const registration& r : eventlist)
    if (r.serial > after && r.code == code && targetmatches(r.target, target) &&
        (xrtncode == nullptr || r.xrtncode == xrtncode))
      return &r;
  return nullptr;
}

hier sharedfilecontext() {
  hier context{};
  context.kind = kSharedFileContext;
  return context;
}

// The engine's empty arguments, variables and script for event calls.
struct eventrecords {
  Handle arguments = NewHandle(0);
  Handle variables = NewHandle(0);
  hier context = sharedfilecontext();
};

eventrecords& nullrecords() {
  static eventrecords records;
  return records;
}

SInt16 call(const registration& r, UInt32 code, std::uintptr_t data, kvx_xrtnblock* block) {
  eventrecords& records = nullrecords();
  // Each call its own: a nested delivery leaves the outer handler's result alone.
  fred result{};
  newfred(&result, kFredTemp, kFredInline, 0);
  *block = xrtnblock(r.kind, 0, records.arguments, records.variables, &result, &records.context, r.xrtncode, r.owner);
  ++mainglobals.xcalldepth;
  const SInt16 answer = r.handler(code, data, r.target, r.userdata, block);
  --mainglobals.xcalldepth;
  disposfred(&result);
  return answer;
}

}  // namespace

const kvx_nativeprocs* xrtncallbacks = nullptr;

SInt16 deliverxrtnevent(std::uintptr_t target, UInt32 code, std::uintptr_t data, const void* onlyxrtn) {
  SInt16 result = 0;
  UInt64 last = 0;
  while (const registration* found = nextfor(code, target, last, onlyxrtn)) {
    const registration r = *found;
    last = r.serial;
    kvx_xrtnblock block{};
    const SInt16 answer = call(r, code, data, &block);
    if (onlyxrtn != nullptr) {
      result = answer;
      break;
    }
    result |= answer;
    if (block.flags & KVX_XRTN_UNLOAD) killcode(r.xrtncode, r.owner);
  }
  if (code == UInt32(kXrtnCloseClick) && result == 0) forgetxrtnwindow(reinterpret_cast<const void*>(target));
  return result;
}

bool xrtnregistered() { return !eventlist.empty(); }

SInt16 sendxrtneventoxrtn(const void* target, SInt16 code, void* data, void* xrtncode) {
  if (eventlist.empty() || xrtncode == nullptr) return 0;
  return deliverxrtnevent(xrtnword(target), UInt32(UInt16(code)), xrtnword(data), xrtncode);
}

SInt32 PRegisterEvent(UInt32 code, std::uintptr_t target, std::uintptr_t userdata, kvx_eventhandler handler,
                      kvx_xrtnblock* block) {
  if (handler == nullptr || block == nullptr) return 0;
  try {
    eventlist.push_back(registration{code, block->kind, nextserial++, target, handler, block->code,
                                     static_cast<file*>(block->file), userdata});
  } catch (const std::bad_alloc&) {
    return 37;
  }
  return 0;
}

SInt32 PUnRegisterEvent(UInt32 code, const void* target) {
  const std::uintptr_t t = xrtnword(target);
  return std::erase_if(eventlist, [code, t](const registration& r) { return r.code == code && (t == 0 || r.target == t); }) > 0
             ? 1
             : 0;
}

void PPostXRTNEvent(UInt32 code, std::uintptr_t target, std::uintptr_t data) {
  if (eventsqued >= kPostedLimit) {
    WriteConsoleLine("XRTN event " + std::to_string(code) + " dropped: " + std::to_string(kPostedLimit) +
                     " events wait already");
    return;
  }
  thevents[eventsqued++] = postedxrtnevent{code, target, data};
}

std::size_t takexrtnposted(std::array<postedxrtnevent, kPostedLimit>* out) {
  const std::size_t count = eventsqued;
  *out = thevents;
  eventsqued = 0;
  return count;
}

void killxrtnevents(file* owner, void* xrtncode) {
  std::erase_if(eventlist, [owner, xrtncode](const registration& r) { return r.owner == owner && r.xrtncode == xrtncode; });
}

void forgetxrtnwindow(const void* window) {
  const std::uintptr_t w = xrtnword(window);
  std::erase_if(eventlist, [w](const registration& r) { return r.target == w; });
}

void resetxrtnevents() {
  eventlist.clear();
  eventsqued = 0;
}
