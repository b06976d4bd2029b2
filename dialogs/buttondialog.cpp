// The button dialog of answer.
#include "dialogs/buttondialog.h"

#include "dialogs/console.h"
#include "shell/globals.h"

short runbuttondialog(std::string_view prompt, const std::vector<std::string>& buttons, short h, short v) {
  (void)h;
  (void)v;
  const int count = int(buttons.size());
  const int cancel = count >= 2 && mainglobals.withoutcancel == 0 ? count - 1 : 0;
  const int position = consolebuttons("answer", prompt, buttons, count, cancel);
  return short(count - position + 1);
}
