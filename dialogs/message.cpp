// The message alert.
#include "dialogs/message.h"

#include "commands/mergefunctions.h"
#include "dialogs/alert.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"

void domessage(short list, short index) {
  Str255 entry;
  GetIndString(entry, list, index);
  Str255 text;
  SetPascal(text, fillparamtexts(entry));
  Str255 ok;
  SetPascal(ok, "OK");
  runalert(text, nullptr, 0, 0, 1, ok, nullptr, nullptr);
}
