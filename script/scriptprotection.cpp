// The storage form of a script text: plain or protected. Apart from the sender, so that readers
// of scripts link without it.
#include "script/sendmes.h"

#include "platform/core/memory.h"

short securescript(Handle script) {
  if (script == nullptr || GetHandleSize(script) < 8) return 0;
  const auto* bytes = reinterpret_cast<const UInt8*>(*script);
  auto word = [&](int at) {
    return UInt32(bytes[at]) << 24 | UInt32(bytes[at + 1]) << 16 | UInt32(bytes[at + 2]) << 8 | UInt32(bytes[at + 3]);
  };
  if (word(0) != kProtectedScriptTag) return 0;
  const UInt32 form = word(4);
  if (form == 0) return 2;
  if (form == 0xFFFFFFFF) return 3;
  return -1;
}
