// The user-property stand-ins the object setters call: defining and dropping are recorded, lines of
// a property are read from the list as the store keeps it.
#include <string>

#include "platform/core/memory.h"
#include "properties/userpropseams.h"
#include "store/objectrecords.h"
#include "tests/support/propertydoubles/propertydoubles.h"
#include "values/namekeys.h"

propertydoublecalls propertycalls;

namespace {
std::string pascal(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }
}  // namespace

short comodproperty(Handle list, Handle* newlist, SInt16* changed, SInt16, ConstStr255Param name) {
  propertycalls.definitions.push_back(pascal(name));
  *newlist = list;
  *changed = 0;
  return 0;
}

short propkillifempty(Handle, ConstStr255Param name) {
  propertycalls.dropped.push_back(pascal(name));
  return 0;
}

short getmagicupropitem(const spot* s, ConstStr255Param name, SInt16 n, StringPtr out, ConstStr255Param) {
  if (s == nullptr || name == nullptr || out == nullptr) return 1;
  out[0] = 0;
  SInt16 index = 0;
  if (!findprop(s->userprops, &index, name)) return 0;
  const uprop& u = recordsof<uprop>(s->userprops)[index];
  if (u.value == nullptr) return 0;
  const std::string text(*u.value, size_t(GetHandleSize(u.value)));
  SInt16 line = 0;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\r', at);
    if (end == std::string::npos) end = text.size();
    if (end > at && ++line == n) {
      const size_t length = std::min<size_t>(end - at, 255);
      out[0] = UInt8(length);
      BlockMove(text.data() + at, out + 1, Size(length));
      return 0;
    }
    at = end + 1;
  }
  return 0;
}
