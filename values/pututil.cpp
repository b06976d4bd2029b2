// Putting values into containers.
#include "values/pututil.h"

#include <cstring>

#include "commands/putmessage.h"
#include "platform/core/memory.h"
#include "script/chunkexpr.h"
#include "script/evalservices.h"
#include "shell/globals.h"
#include "values/fred.h"
#include "values/guardedalloc.h"

namespace {

constexpr short kErrUnavailable = 124;

void releaseboth(fred* value, objdest* dest) {
  disposfred(value);
  disposfred(&dest->value);
}

// Puts the delimiters that a chunk beyond the container's end needs in front of the value's text.
short adddelimiters(fred* value, long lines, long items) {
  const Handle h = value->texthand;
  const long size = GetHandleSize(h);
  if (!guardedsethandlesize(h, size + lines + items)) return kErrNoMemory;
  std::memmove(*h + lines + items, *h, size_t(size));
  std::memset(*h, char(mainglobals.linedelimiter & 0xFF), size_t(lines));
  std::memset(*h + lines, char(mainglobals.itemdelimiter & 0xFF), size_t(items));
  return 0;
}

// The message box takes the value's text whatever the preposition, then shows it through the
// putMessage message.
short puttomessagebox(fred* value) {
  const Handle box = evalhooks.messageboxtext ? evalhooks.messageboxtext() : nullptr;
  if (box != nullptr) {
    const long size = getfredsize(value);
    if (guardedsethandlesize(box, size) && size > 0) std::memcpy(*box, fredaddr(value), size_t(size));
  }
  return sendputmessage();
}

}  // namespace

short doinsert(const char* source, long count, Handle h, long start, long end) {
  if (count < 0) count = 0;
  long size = GetHandleSize(h);
  if (start < end) {
    std::memmove(*h + start, *h + end, size_t(size - end));
    size -= end - start;
    SetHandleSize(h, size);
  }
  if (count == 0) return 0;
  if (!guardedsethandlesize(h, size + count)) return kErrNoMemory;
  std::memmove(*h + start + count, *h + start, size_t(size - start));
  std::memcpy(*h + start, source, size_t(count));
  return 0;
}

short pututil(objdest* dest, fred* value, SInt16 preposition) {
  if (dest->kind == kDestVariable && preposition == tkinto && dest->chunkflag == 0) {
    const short err = fredtofred(value, &dest->value);
    releaseboth(value, dest);
    return err;
  }
  if (const short err = formatfred(value, kFredHand)) {
    releaseboth(value, dest);
    return err;
  }
  const long toadd = long(dest->linestoadd) + dest->itemstoadd;
  if (toadd > 0) {
    if (const short err = adddelimiters(value, dest->linestoadd, dest->itemstoadd)) {
      disposfred(value);
      return err;
    }
  }
  const bool wasnumber = dest->value.format <= kFredUpDown;
  if (const short err = formatfred(&dest->value, kFredHand)) {
    releaseboth(value, dest);
    return err;
  }
  long start = dest->start;
  long end = wasnumber ? getfredsize(&dest->value) : dest->end;
  if (preposition == tkbefore) end = start;
  if (preposition == tkafter) start = end;
  short result = 0;
  switch (dest->kind) {
    case kDestVariable:
      result = doinsert(fredaddr(value), getfredsize(value), dest->value.texthand, start, end);
      break;
    case kDestMessageBox:
      result = puttomessagebox(value);
      break;
    case kDestObject:
    case kDestSelection:
      result = kErrUnavailable;
      break;
    default:
      break;
  }
  releaseboth(value, dest);
  return result;
}
