// The message alert.
#include "dialogs/message.h"

#include "commands/mergefunctions.h"
#include "dialogs/alert.h"
#include "dialogs/console.h"
#include "dialogs/dialogstatement.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"

void alertstring(short list, short index, std::string_view button) {
  Str255 entry;
  GetIndString(entry, list, index);
  Str255 text;
  SetPascal(text, fillparamtexts(entry));
  // One button leaves nothing to choose: without a display the text is written and the run goes on.
  if (dialogsonconsole()) {
    consolemessage("message", PascalView(text));
    return;
  }
  Str255 label;
  SetPascal(label, button);
  runalert(text, nullptr, 0, 0, 1, label, nullptr, nullptr);
}

void domessage(short list, short index) { alertstring(list, index, "OK"); }
