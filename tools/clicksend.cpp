// The messages of clicks, through the message path's senders with kind 0 (none while messages
// are locked).
#include "tools/clicksend.h"

#include "platform/core/pstring.h"
#include "script/controlcodes.h"
#include "script/messagesend.h"
#include "shell/globals.h"

namespace {
short handled(short result) { return result == kPass ? 0 : result; }
}  // namespace

short sendtospot(Handle spots, SInt16 index, const char* message) {
  Str255 text;
  CopyCStringToPascal(message, text);
  return handled(spotsend(0, spots, index, text, mainglobals.current.window));
}

short sendtocard(const char* message) {
  Str255 text;
  CopyCStringToPascal(message, text);
  return handled(cardsend(text, 0, mainglobals.current.window));
}
