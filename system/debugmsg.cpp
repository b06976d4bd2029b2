// Diagnostic lines for developers on standard error.
#include "system/debugmsg.h"

#include <cstdio>

void KVDebugMsg(ConstStr255Param message) {
  std::fwrite(message + 1, 1, message[0], stderr);
  std::fputc('\n', stderr);
}
