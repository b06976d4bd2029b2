// Putting text into the message box; the box's window joins with the menus and the message box.
#include "shell/messagebox.h"

#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/gui/application.h"
#include "values/fred.h"

#include <cstdio>
#include <string>
#include <string_view>

void drawmessage(fred* value, short flag) {
  if (flag != 0 || guiondisplay()) return;
  // The text in handle form, leaving the caller's value and its handle as they were.
  fred copy = *value;
  copy.fclass = kFredTemp;
  if (copy.format != kFredHand) copy.texthand = nullptr;
  if (formatfred(&copy, kFredHand) != 0) return;
  const std::string_view text(fredaddr(&copy), size_t(getfredsize(&copy)));
  const std::string line = MacRomanToUTF8(text.substr(0, text.find('\r'))) + "\n";
  if (copy.texthand != value->texthand) DisposeHandle(copy.texthand);
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}
