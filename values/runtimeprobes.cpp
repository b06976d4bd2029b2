// Runtime probes: keys held, the guarded-probe flag, the result from a system string, glue
// libraries by name.
#include "values/runtimeprobes.h"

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
  std::string bytes;
  setresult(macromanof(text, &bytes) ? bytes : std::string_view());
}

void LoadPrivateFrameworkBundle(CFStringRef name, CFBundleRef* out) {
  *out = nullptr;
  std::string plain;
  if (name != nullptr && macromanof(name, &plain)) *out = LoadGlueLibrary(plain);
}
