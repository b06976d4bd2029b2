// The standard alert: a title, an explanation under it and up to three buttons.
#include "dialogs/alert.h"

#include <string>

#include "platform/core/console.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"

namespace {

// The answer for the default button, whichever text it carries.
constexpr short kDefaultButton = 1;

}  // namespace

short runalert(ConstStr255Param title, ConstStr255Param explanation, short iconkind, long timeout,
               short buttoncount, ConstStr255Param button1, ConstStr255Param button2, ConstStr255Param button3) {
  (void)iconkind;
  (void)timeout;
  ConstStr255Param buttons[3] = {button1, button2, button3};
  std::string line = MacRomanToUTF8(PascalView(title));
  if (explanation != nullptr && explanation[0] > 0) line += " " + MacRomanToUTF8(PascalView(explanation));
  std::string choices;
  for (short i = 0; i < buttoncount && i < 3; ++i) {
    if (buttons[i] == nullptr) continue;
    if (!choices.empty()) choices += ", ";
    choices += MacRomanToUTF8(PascalView(buttons[i]));
    if ((buttoncount == 2 && i == 1) || (buttoncount != 2 && i == 0)) choices += " (default)";
  }
  if (!choices.empty()) line += " [" + choices + "]";
  WriteConsoleLine(line);
  return kDefaultButton;
}
