// Which button of a row of buttons Escape presses.
#include "dialogs/cancelbutton.h"

#include "platform/core/pstring.h"

// Finds the button for Escape by its name first and by its place second, then renumbers it from
// the right for the dialog.
int cancelposition(std::span<const std::string> written, bool withoutcancel) {
  if (withoutcancel) return 0;
  Str255 cancel;
  SetPascal(cancel, "Cancel");
  for (size_t i = 0; i < written.size(); ++i) {
    Str255 name;
    SetPascal(name, written[i]);
    if (EqualString(name, cancel, false, true)) return int(i) + 1;
  }
  return written.size() >= 2 ? int(written.size()) - 1 : 0;
}

short cancelitem(std::span<const std::string> written, bool withoutcancel) {
  const int position = cancelposition(written, withoutcancel);
  // Of three buttons, position 1 becomes item 3.
  return position == 0 ? 0 : short(int(written.size()) - position + 1);
}
