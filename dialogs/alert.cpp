// The standard alert: a title, an explanation under it and up to three buttons.
#include "dialogs/alert.h"

#include <string>
#include <vector>

#include "dialogs/console.h"
#include "dialogs/personpresent.h"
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
  // No display: the console, the default rightmost; at the end of input the default is taken.
  const int count = int(buttons.size());
  std::vector<std::string> onscreen;  // Mac Roman, left to right
  for (int k = 0; k < count; ++k) {
    const ConstStr255Param text = given[pair ? k : count - 1 - k];
    onscreen.emplace_back(text != nullptr ? PascalView(text) : "");
  }
  std::string prompt(title != nullptr ? PascalView(title) : "");
  if (explanation != nullptr && explanation[0] > 0) prompt += "\r" + std::string(PascalView(explanation));
  const int chosen = consolebuttons("alert", prompt, onscreen, count, pair ? 1 : 0);
  if (pair) return chosen == 2 ? 1 : 2;
  return short(count > 0 ? count - chosen + 1 : 1);
}
