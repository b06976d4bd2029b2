// Putting values into containers.
#include "values/pututil.h"

#include <algorithm>
#include <cstring>

#include "commands/putmessage.h"
#include "platform/core/memory.h"
#include "script/chunkexpr.h"
#include "values/chunks.h"
#include "shell/globals.h"
#include "fields/fieldroutes.h"
#include "values/fred.h"
#include "values/guardedalloc.h"
#include "values/textgap.h"

namespace {

constexpr short kErrUnavailable = 124;

void releaseboth(fred* value, objdest* dest) {
  disposfred(value);
  releasedestination(dest);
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

}  // namespace

short doinsert(const char* source, long count, Handle h, long start, long end) {
  count = std::max(count, 0L);
  const std::string_view text(source, size_t(count));
  return insertpieces(std::span(&text, 1), count, h, GetHandleSize(h), start, end);
}

short replacepieces(std::span<const std::string_view> pieces, long count, Handle h, long size, long start, long end) {
  const long newsize = size - (end - start) + count;
  const UInt64 changesbefore = HandleChangeCount(h);
  // Grow before anything moves, so that a shortage leaves the text as it was.
  if (newsize > size && !guardedresize(h, size, newsize)) return kErrNoMemory;
  char* at = *h + start;
  if (end < size) std::memmove(at + count, *h + end, size_t(size - end));
  copypieces(at, pieces);
  if (newsize < size) SetHandleSize(h, newsize);
  chunktextedited(h, changesbefore, start, end, count);
  return 0;
}

short pututil(objdest* dest, fred* value, SInt16 preposition) {
  if (dest->kind == kDestVariable && preposition == tkinto && dest->chunkflag == 0) {
    const short err = fredtofred(value, &dest->value);
    releaseboth(value, dest);
    return err;
  }
  const long toadd = long(dest->linestoadd) + dest->itemstoadd;
  if (toadd > 0) {
    // The delimiters go in front of the text in its handle; without them the text is read where
    // it is (a number or a truth value as its text), so no handle is made for it.
    if (const short err = formatfred(value, kFredHand)) {
      releaseboth(value, dest);
      return err;
    }
    if (const short err = adddelimiters(value, dest->linestoadd, dest->itemstoadd)) {
      disposfred(value);
      releasedescriptor(dest);
      return err;
    }
  } else {
    getfredsize(value);  // its text in place before its bytes are read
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
      if (dest->gapped) {
        const std::string_view text(fredaddr(value), size_t(getfredsize(value)));
        result = gapreplace(std::span(&text, 1), long(text.size()), dest->value.texthand, start, end);
      } else {
        result = doinsert(fredaddr(value), getfredsize(value), dest->value.texthand, start, end);
      }
      break;
    case kDestMessageBox:
      // The box is the container itself (borrowed): before and after join its text.
      result = doinsert(fredaddr(value), getfredsize(value), dest->value.texthand, start, end);
      if (result == 0) result = sendputmessage();
      break;
    case kDestObject:
      result = fieldhooks.putfieldtext
                   ? fieldhooks.putfieldtext(dest, fredaddr(value), getfredsize(value), start, end, preposition)
                   : kErrUnavailable;
      break;
    case kDestSelection:
      result = fieldhooks.putselection ? fieldhooks.putselection(fredaddr(value), getfredsize(value), start, end)
                                       : kErrUnavailable;
      break;
    default:
      break;
  }
  releaseboth(value, dest);
  return result;
}
