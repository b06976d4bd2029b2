// The standard alert: a title, an explanation under it and up to three buttons.
#include "dialogs/alert.h"

#include <string>
#include <vector>

#include "dialogs/personpresent.h"
#include "platform/core/console.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "platform/gui/alertbox.h"

namespace {

std::string utf8(ConstStr255Param text) { return text != nullptr ? MacRomanToUTF8(PascalView(text)) : std::string(); }

}  // namespace

short runalert(ConstStr255Param title, ConstStr255Param explanation, short iconkind, long timeout,
               short buttoncount, ConstStr255Param button1, ConstStr255Param button2, ConstStr255Param button3) {
  (void)iconkind;
  (void)timeout;
  const ConstStr255Param given[3] = {button1, button2, button3};
  std::vector<std::string> buttons;
  for (short i = 0; i < buttoncount && i < 3; ++i) buttons.push_back(utf8(given[i]));
  // With two buttons the second is the default and the first the cancel button; otherwise the
  // first is the default.
  const bool pair = buttons.size() == 2;
  const int defaultbutton = pair ? 2 : 1;
  const int cancelbutton = pair ? 1 : 0;
  if (const int chosen =
          personpresent() ? ShowAlertBox(utf8(title), utf8(explanation), buttons, defaultbutton, cancelbutton) : 0) {
    if (pair) return chosen == defaultbutton ? 1 : 2;
    return short(chosen);
  }
  // Nobody to answer: the alert goes to standard error and the default button is taken.
  std::string line = utf8(title);
  if (explanation != nullptr && explanation[0] > 0) line += " " + utf8(explanation);
  std::string choices;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!choices.empty()) choices += ", ";
    choices += buttons[i];
    if (int(i) + 1 == defaultbutton) choices += " (default)";
  }
  if (!choices.empty()) line += " [" + choices + "]";
  WriteConsoleLine(line);
  return 1;
}
