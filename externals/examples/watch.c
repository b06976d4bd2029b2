/* An example XRTN that watches engine events:
 *   watch("register", code[, title])  registers a handler for the event code, for the external
 *                                     window of that title (else for every target); the handler
 *                                     appends the code to the global watchlog (items joined by
 *                                     commas) and takes the event when the global watchtake holds
 *                                     the code as an item
 *   watch("post", code)               posts the event for the next pass of the main loop
 *   watch("window", title, floating)  opens a window of its own, floating when the flag is 1
 *   watch("unload")                   unloads the XRTN once it returns
 * Anything else answers the number of arguments, then each argument's text, joined by commas. */
#include <stdio.h>
#include <string.h>

#include "kvexternal.h"

KVX_DECLARE_EXTERNAL();

typedef unsigned char str255[256];

static void tostring(const char* text, str255 out) {
  const size_t length = strlen(text) > 255 ? 255 : strlen(text);
  out[0] = (unsigned char)length;
  memcpy(out + 1, text, length);
}

static int equals(const str255 s, const char* text) {
  return s[0] == strlen(text) && memcmp(s + 1, text, s[0]) == 0;
}

/* Whether the comma-separated items of the global hold the number. */
static int holdsitem(const kvx_nativeprocs* engine, const char* global, long code) {
  str255 name, value;
  tostring(global, name);
  if (engine->PGetGlobalString(name, value) != 0) return 0;
  char text[257];
  memcpy(text, value + 1, value[0]);
  text[value[0]] = 0;
  char item[16];
  snprintf(item, sizeof item, "%ld", code);
  for (char* at = strtok(text, ","); at != 0; at = strtok(0, ","))
    if (strcmp(at, item) == 0) return 1;
  return 0;
}

static void appendtolog(const kvx_nativeprocs* engine, long code) {
  str255 name;
  tostring("watchlog", name);
  kvx_handle log = 0;
  if (engine->PGetGlobalHandle(name, &log) != 0 || log == 0) log = kvx_host->NewHandle(0);
  if (log == 0) return;
  char item[16];
  const long size = kvx_host->GetHandleSize(log);
  const int n = snprintf(item, sizeof item, "%s%ld", size > 0 ? "," : "", code);
  if (kvx_host->SetHandleSize(log, size + n) == 0) {
    memcpy(*log + size, item, (size_t)n);
    engine->PSetGlobalHandle(name, log);
  }
  kvx_host->DisposeHandle(log);
}

static int16_t watcher(uint32_t code, uintptr_t data, uintptr_t target, uintptr_t userdata, kvx_xrtnblock* block) {
  (void)data;
  (void)target;
  (void)userdata;
  appendtolog(block->callbacks, (long)code);
  return (int16_t)holdsitem(block->callbacks, "watchtake", (long)code);
}

static void answer(kvx_xrtnblock* block, const char* text) {
  str255 s;
  tostring(text, s);
  block->callbacks->PSetReturnValString(s, block);
}

static void describe(kvx_xrtnblock* block) {
  const kvx_nativeprocs* engine = block->callbacks;
  char text[256];
  size_t used = (size_t)snprintf(text, sizeof text, "%ld", (long)block->argumentCount);
  for (int32_t i = 0; i < block->argumentCount && used < sizeof text - 1; ++i) {
    str255 argument;
    engine->PGetParamString(i, argument, block);
    used += (size_t)snprintf(text + used, sizeof text - used, ",%.*s", (int)argument[0], (const char*)argument + 1);
  }
  answer(block, text);
}

__attribute__((visibility("default"))) void kvx_main(kvx_xrtnblock* block) {
  const kvx_nativeprocs* engine = block->callbacks;
  str255 verb, title;
  engine->PGetParamString(0, verb, block);
  const long code = (long)engine->PGetParamLong(1, block);
  if (equals(verb, "register") && block->argumentCount >= 2) {
    uintptr_t target = 0;
    if (block->argumentCount >= 3) {
      engine->PGetParamString(2, title, block);
      target = (uintptr_t)engine->PGetWindowPtr(title);
    }
    answer(block, engine->PRegisterEvent((uint32_t)code, target, 0, watcher, block) == 0 ? "registered" : "refused");
  } else if (equals(verb, "post") && block->argumentCount >= 2) {
    engine->PPostXRTNEvent((uint32_t)code, 0, 0);
    answer(block, "posted");
  } else if (equals(verb, "window") && block->argumentCount >= 2) {
    engine->PGetParamString(1, title, block);
    const int16_t floating = (int16_t)(engine->PGetParamLong(2, block) == 1);
    const kvx_rect bounds = {100, 100, 260, 340};
    answer(block, engine->PNewWin(&bounds, title, 1, floating ? 1057 : 0, 1, floating) ? "opened" : "failed");
  } else if (equals(verb, "unload")) {
    block->flags |= KVX_XRTN_UNLOAD;
    answer(block, "unloading");
  } else {
    describe(block);
  }
}
