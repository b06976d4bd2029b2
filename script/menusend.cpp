// A menu or a menu item receives a message (kept apart so that menu tests can bring their own).
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/sendcall.h"

short menusend(const menuline* menu, ConstStr255Param message, WindowRef window) {
  return sendshort(message, [&](atom* tokens, const char* text, Handle vars) {
    return menueval(menu, tokens, text, vars, nullptr, window, kSendEngine);
  });
}

short itemsend(const menuline* menu, short item, ConstStr255Param message, WindowRef window) {
  return sendshort(message, [&](atom* tokens, const char* text, Handle vars) {
    return itemeval(menu, item, tokens, text, vars, nullptr, window, kSendEngine);
  });
}
