// The entry dialog of ask.
#include "dialogs/entrydialog.h"

#include "dialogs/console.h"
#include "shell/globals.h"

short runentrydialog(std::string_view prompt, std::string* text, bool password, short h, short v) {
  (void)h;
  (void)v;
  return short(consoletext(password ? "password" : "ask", prompt, text, password, mainglobals.withoutcancel == 0));
}
