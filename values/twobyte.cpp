// Two-byte text: character walks over byte ranges and click ranges as character positions.
#include "values/twobyte.h"

#include <algorithm>

#include "platform/core/memory.h"
#include "values/chunks.h"

long twobytecharsbetween(const char* text, long from, long to) {
  long pairs = 0;
  for (long at = from; at < to;) {
    const long bytes = charbytes(text, at, to);
    pairs += bytes - 1;
    at += bytes;
  }
  return pairs;
}

void adjustclickchunk(long* start, long* end, Handle text) {
  if (!twobytetext() || text == nullptr) return;
  const long size = GetHandleSize(text);
  const long s = std::clamp(*start, 0L, size);
  const long e = std::clamp(*end, s, size);
  const long before = twobytecharsbetween(*text, 0, s);
  const long inside = twobytecharsbetween(*text, s, e);
  *start = s - before;
  *end = e - before - inside;
}
