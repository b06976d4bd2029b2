// A variable's text edited chunk after chunk keeps a gap at its last edit.
#include "values/textgap.h"

#include <algorithm>
#include <cstring>

#include "values/chunks.h"
#include "values/guardedalloc.h"
#include "values/pututil.h"

constinit textgap opengap;

namespace {

// The least room a gap is given when it grows; it also grows by an eighth of the text, so that a
// run of growing puts grows it a few times, not at every put.
constexpr long kLeastGap = 64;
// How far past what a reading asked for the gap moves, so that a scan moves it a block at a time.
constexpr long kReadAhead = 64;

// Forgets the gap, keeping whether a lookup keeps it.
void dropgap() { opengap = textgap{nullptr, 0, 0, 0, opengap.kept}; }

// Whether the text has the gap still: a handle written since (or disposed) has a new change count.
bool livegap(Handle text) {
  if (text == nullptr || text != opengap.text) return false;
  if (HandleChangeCount(text) == opengap.changes) return true;
  dropgap();
  return false;
}

// Moves the gap of the live text to the offset at: the bytes between its old and new place cross it.
void movegap(long at) {
  char* bytes = *opengap.text;
  const long start = opengap.start;
  const long length = opengap.length;
  if (length > 0 && at < start) std::memmove(bytes + at + length, bytes + at, size_t(start - at));
  if (length > 0 && at > start) std::memmove(bytes + start, bytes + start + length, size_t(at - start));
  opengap.start = at;
}

// The gap of the text, at its end and empty, once any other text's gap is closed.
void opengapof(Handle text) {
  closegap();
  opengap = textgap{text, HandleChangeCount(text), GetHandleSize(text), 0, opengap.kept};
}

// Widens the live gap by `extra` bytes: the block grows and the text after the gap moves to its end.
bool widengap(long extra) {
  const Handle text = opengap.text;
  const long block = GetHandleSize(text);
  const bool grown = guardedresize(text, block, block + extra);
  opengap.changes = HandleChangeCount(text);  // the same text, whether the block grew or not
  if (!grown) return false;
  const long after = opengap.start + opengap.length;
  std::memmove(*text + after + extra, *text + after, size_t(block - after));
  opengap.length += extra;
  return true;
}

}  // namespace

void closegap() {
  const Handle text = opengap.text;
  if (!livegap(text)) return;
  const UInt64 changesbefore = opengap.changes;
  const long size = GetHandleSize(text) - opengap.length;
  movegap(size);
  dropgap();
  SetHandleSize(text, size);
  // The text reads as it did: the finders' positions in it stay.
  chunktextedited(text, changesbefore, size, size, 0);
}

bool hasgap(Handle text) { return livegap(text); }

long gappedsize(Handle text) { return GetHandleSize(text) - (livegap(text) ? opengap.length : 0); }

long flatend(Handle text) { return livegap(text) ? opengap.start : kFlatText; }

long readthrough(Handle text, long upto) {
  if (!livegap(text)) return kFlatText;
  if (upto > opengap.start) {
    const long size = GetHandleSize(text) - opengap.length;
    movegap(std::min(size, upto + kReadAhead));
  }
  return opengap.start;
}

short gapreplace(std::span<const std::string_view> pieces, long count, Handle text, long start, long end) {
  const UInt64 changesbefore = HandleChangeCount(text);
  if (!livegap(text)) opengapof(text);
  // The chunk's bytes go into the gap: it moves to their end, then takes them in.
  movegap(end);
  const long room = opengap.length + (end - start);
  if (count > room) {
    const long size = GetHandleSize(text) - opengap.length;
    if (!widengap(count - room + std::max(kLeastGap, size / 8))) return kErrNoMemory;
  }
  opengap.start = start;
  opengap.length += end - start;
  copypieces(*text + start, pieces);
  opengap.start += count;
  opengap.length -= count;
  // The same size, for a new change count: the text's content is not what it was.
  SetHandleSize(text, GetHandleSize(text));
  opengap.changes = HandleChangeCount(text);
  chunktextedited(text, changesbefore, start, end, count);
  return 0;
}
