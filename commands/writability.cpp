// The writability test of new and compact.
#include "commands/writability.h"

#include "shell/globals.h"
#include "store/objectcache.h"
#include "values/stringlists.h"
#include "values/strings.h"

namespace {

constexpr short kLockedResult = 118;
constexpr short kNoRoomResult = 119;

bool refuse(short result) {
  if (mainglobals.resulttext != nullptr) stringtohand(resultstr(result), mainglobals.resulttext);
  return false;
}

}  // namespace

bool projectwritable(file* f, SInt32 bytes) {
  if (islocked(f)) return refuse(kLockedResult);
  if (bytes > 0 && nodiskspace(f, bytes)) return refuse(kNoRoomResult);
  return true;
}
