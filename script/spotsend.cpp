// A button, field or graphic of a window receives a message, short or long (kept apart so that
// input tests can bring their own).
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/sendcall.h"

short spotsend(short lockkind, Handle spots, short index, ConstStr255Param message, WindowRef window) {
  if (messagelocked(lockkind)) return 0;
  return sendshort(message, [&](atom* tokens, const char* text, Handle vars) {
    return spoteval(spots, index, tokens, text, vars, nullptr, window, kSendEngine);
  });
}

short spotsendlong(short lockkind, Handle spots, short index, Handle message, WindowRef window) {
  if (messagelocked(lockkind)) return 0;
  return sendlong(message, [&](atom* tokens, const char* text, Handle vars) {
    return spoteval(spots, index, tokens, text, vars, nullptr, window, kSendEngine);
  });
}
