// The edited field's selection between character positions and byte offsets.
#include "values/editselection.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/memory.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txrecord.h"
#include "values/chunks.h"
#include "values/twobyte.h"

namespace {

TXHandle editedfield() { return mainglobals.openfield >= 0 ? mainglobals.openfieldrec : nullptr; }

// The byte just behind `count` characters walked from byte `from`, never past `size`.
long bytebehind(const char* text, long size, long from, long count) {
  long at = std::clamp(from, 0L, size);
  for (; count > 0 && at < size; --count) at += charbytes(text, at, size);
  return at;
}

}  // namespace

void selectext(long start, long end, SInt16 preposition) {
  const TXHandle rec = editedfield();
  if (rec == nullptr) return;
  if (twobytetext() && !(start <= 0 && start >= end)) {
    const Handle h = TXGetText(rec);
    const char* text = h ? *h : nullptr;
    const long size = h ? GetHandleSize(h) : 0;
    const long leading = twobytecharsbetween(text, 0, bytebehind(text, size, 0, start));
    start += leading;
    end += leading;
    end += twobytecharsbetween(text, start, bytebehind(text, size, start, end - start));
  }
  if (preposition == tkafter) start = end;
  if (preposition == tkbefore) end = start;
  TXSetSelection(SInt32(start), SInt32(end), rec);
  TXUpdate(nullptr, rec);
}

std::string selectedchunkstr() {
  const TXHandle rec = editedfield();
  if (rec == nullptr) return {};
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  long first = start, last = end;
  if (twobytetext()) {
    const Handle h = TXGetText(rec);
    const char* text = h ? *h : nullptr;
    const long size = h ? GetHandleSize(h) : 0;
    first = std::clamp(first, 0L, size);
    last = std::clamp(last, first, size);
    const long before = twobytecharsbetween(text, 0, first);
    last -= before + twobytecharsbetween(text, first, last);
    first -= before;
  }
  char text[64];
  std::snprintf(text, sizeof text, "char %ld to %ld of ", first + 1, last);
  return text;
}
