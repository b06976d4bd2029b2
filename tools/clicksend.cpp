// The messages of clicks, through the message path's senders with kind 0 (none while messages
// are locked).
#include "tools/clicksend.h"

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/controlcodes.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "values/guardedalloc.h"

#include <cstring>

namespace {
short handled(short result) { return result == kPass ? 0 : result; }
}  // namespace

// The long form: a link's message may run past 255 bytes.
short sendtospot(Handle spots, SInt16 index, const char* message) {
  Handle text = nullptr;
  if (PtrToHand(message, &text, Size(std::strlen(message))) != noErr) return kErrNoMemory;
  const short result = handled(spotsendlong(0, spots, index, text, mainglobals.current.window));
  DisposeHandle(text);
  return result;
}

short sendtocard(const char* message) {
  Str255 text;
  CopyCStringToPascal(message, text);
  return handled(cardsend(text, 0, mainglobals.current.window));
}
