// Runtime probes: keys held, the guarded-probe flag, the result from a system string, glue
// libraries by name.
#include "values/runtimeprobes.h"

#include "platform/core/memory.h"
#include "platform/gui/events.h"
#include "shell/globals.h"
#include "values/resulttext.h"

#include <string>

namespace {

SInt16 guardedprobe = 0;

}  // namespace

short isPressed(short code) {
  if (code < 0 || code > 127) return 0;
  KeyMap keys{};
  GetKeys(keys);
  return (keys[code >> 3] >> (code & 7)) & 1;
}

short installsigcatchers(short on) {
  if (!mainglobals.validateuserprops) return 0;
  const SInt16 previous = guardedprobe;
  guardedprobe = on;
  return previous;
}

void cfSetResult(CFStringRef text) {
  Handle converted = nullptr;
  if (cfstrtonewh(text, &converted) != 0 || converted == nullptr) {
    if (converted != nullptr) DisposeHandle(converted);
    setresult({});
    return;
  }
  setresult(std::string_view(*converted, size_t(GetHandleSize(converted))));
  DisposeHandle(converted);
}

void LoadPrivateFrameworkBundle(CFStringRef name, CFBundleRef* out) {
  *out = nullptr;
  Handle bytes = nullptr;
  if (name == nullptr || cfstrtonewh(name, &bytes) != 0 || bytes == nullptr) {
    if (bytes != nullptr) DisposeHandle(bytes);
    return;
  }
  const std::string plain(*bytes, size_t(GetHandleSize(bytes)));
  DisposeHandle(bytes);
  *out = LoadGlueLibrary(plain);
}
