// The result texts of the sound, tune, speech and recording statements.
#include "media/sound/soundwords.h"

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "values/stringlists.h"
#include "values/strings.h"

short soundresult(short n) {
  if (mainglobals.resulttext == nullptr) return 0;
  return stringtohand(resultstr(n), mainglobals.resulttext) == 0 ? 0 : 37;
}

void clearsoundresult() {
  if (mainglobals.resulttext != nullptr) SetHandleSize(mainglobals.resulttext, 0);
}
