// The current card of a window receives a message (kept apart so that input tests can bring
// their own).
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/sendcall.h"

short cardsend(ConstStr255Param message, short lockkind, WindowRef window) {
  if (messagelocked(lockkind)) return 0;
  return sendshort(message, [&](atom* tokens, const char* text, Handle vars) {
    return cardeval(tokens, text, vars, nullptr, window, kSendEngine);
  });
}
