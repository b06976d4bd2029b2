// The message dialogs.
#include "dialogs/message.h"

#include "commands/mergefunctions.h"
#include "dialogs/console.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/itemutilities.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windowports.h"

void messagedialog(SInt16 dialogid, short list, short index) {
  Str255 entry;
  GetIndString(entry, list, index);
  Str255 text;
  SetPascal(text, fillparamtexts(entry));
  DialogRef dialog = dialogsonconsole() ? nullptr : GetNewDialog(dialogid);
  // One button leaves nothing to choose: without a display the text is written and the run goes on.
  if (dialog == nullptr) {
    consolemessage("message", PascalView(text));
    return;
  }
  InitCursor();
  bringengineforward();
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(dialog));
  setext(dialog, 2, text);
  showandrunonce(dialog);
  DisposeDialog(dialog);
  SetPort(saved);
}

void domessage(short list, short index) { messagedialog(kMessageDialog, list, index); }
