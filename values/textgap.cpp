// Variables' texts edited chunk after chunk keep a gap at their last edit.
#include "values/textgap.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "values/chunks.h"
#include "values/guardedalloc.h"
#include "values/pututil.h"

namespace textgaps {
constinit int open = 0;
constinit bool kept = false;
}  // namespace textgaps

namespace {

// The least room a gap is given when it grows; it also grows by an eighth of the text, so that a
// run of growing puts grows it a few times, not at every put.
constexpr long kLeastGap = 64;
// How far past what a reading asked for a gap moves, so that a scan moves it a block at a time.
constexpr long kReadAhead = 64;

struct textgap {
  Handle text = nullptr;
  UInt64 changes = 0;  // the handle's change count when the gap was last written
  long start = 0;      // the offset of the gap, in the text and in its block alike
  long length = 0;     // the bytes between the text before the gap and the text after it
  UInt64 used = 0;     // when it was last edited, to tell which gap to close for a new one
};
std::array<textgap, 4> gaps;
UInt64 edits = 0;

void drop(textgap& gap) {
  gap = textgap{};
  --textgaps::open;
}

// The text's gap while it is its own, else null: a handle written since (or disposed) has a new
// change count, and whoever wrote it whole made it flat.
textgap* gapof(Handle text) {
  if (text == nullptr || textgaps::open == 0) return nullptr;
  for (textgap& gap : gaps) {
    if (gap.text != text) continue;
    if (HandleChangeCount(text) == gap.changes) return &gap;
    drop(gap);
    return nullptr;
  }
  return nullptr;
}

// Moves the gap to the offset at: the bytes between its old and new place cross it.
void movegap(textgap& gap, long at) {
  char* bytes = *gap.text;
  if (gap.length > 0 && at < gap.start) std::memmove(bytes + at + gap.length, bytes + at, size_t(gap.start - at));
  if (gap.length > 0 && at > gap.start) std::memmove(bytes + gap.start, bytes + gap.start + gap.length, size_t(at - gap.start));
  gap.start = at;
}

void flatten(textgap& gap) {
  const Handle text = gap.text;
  const UInt64 changesbefore = gap.changes;
  const long size = GetHandleSize(text) - gap.length;
  movegap(gap, size);
  drop(gap);
  SetHandleSize(text, size);
  // The text reads as it did: the finders' positions in it stay.
  chunktextedited(text, changesbefore, size, size, 0);
}

// A new gap for the text, at its end and empty; the gap edited longest ago is closed for it when
// every place is taken.
textgap& opengapof(Handle text) {
  auto place = std::find_if(gaps.begin(), gaps.end(), [](const textgap& gap) { return gap.text == nullptr; });
  if (place == gaps.end()) {
    place = std::min_element(gaps.begin(), gaps.end(), [](const textgap& a, const textgap& b) { return a.used < b.used; });
    if (gapof(place->text) != nullptr) flatten(*place);
  }
  *place = textgap{text, HandleChangeCount(text), GetHandleSize(text), 0, 0};
  ++textgaps::open;
  return *place;
}

// Widens the gap by `extra` bytes: the block grows and the text after the gap moves to its end.
bool widen(textgap& gap, long extra) {
  const Handle text = gap.text;
  const long block = GetHandleSize(text);
  const bool grown = guardedresize(text, block, block + extra);
  gap.changes = HandleChangeCount(text);  // the same text, whether the block grew or not
  if (!grown) return false;
  const long after = gap.start + gap.length;
  std::memmove(*text + after + extra, *text + after, size_t(block - after));
  gap.length += extra;
  return true;
}

}  // namespace

void textgaps::close(Handle text) {
  // Gaps of texts disposed or written whole since are forgotten on the way, so that the test of
  // every reader is one comparison again once no text has a gap.
  for (textgap& gap : gaps) {
    if (gap.text == nullptr) continue;
    if (HandleChangeCount(gap.text) != gap.changes) {
      drop(gap);
    } else if (gap.text == text) {
      flatten(gap);
    }
  }
}

bool hasgap(Handle text) { return gapof(text) != nullptr; }

long gappedsize(Handle text) {
  const textgap* gap = gapof(text);
  return GetHandleSize(text) - (gap != nullptr ? gap->length : 0);
}

long textgaps::gapstart(Handle text) {
  const textgap* gap = gapof(text);
  return gap != nullptr ? gap->start : kFlatText;
}

long readthrough(Handle text, long upto) {
  textgap* gap = gapof(text);
  if (gap == nullptr) return kFlatText;
  if (upto > gap->start) movegap(*gap, std::min(GetHandleSize(text) - gap->length, upto + kReadAhead));
  return gap->start;
}

short gapreplace(std::span<const std::string_view> pieces, long count, Handle text, long start, long end) {
  const UInt64 changesbefore = HandleChangeCount(text);
  textgap* found = gapof(text);
  textgap& gap = found != nullptr ? *found : opengapof(text);
  // The chunk's bytes go into the gap: it moves to their end, then takes them in.
  movegap(gap, end);
  const long room = gap.length + (end - start);
  if (count > room && !widen(gap, count - room + std::max(kLeastGap, (GetHandleSize(text) - gap.length) / 8)))
    return kErrNoMemory;
  gap.start = start;
  gap.length += end - start;
  copypieces(*text + start, pieces);
  gap.start += count;
  gap.length -= count;
  // The same size, for a new change count: the text's content is not what it was.
  SetHandleSize(text, GetHandleSize(text));
  gap.changes = HandleChangeCount(text);
  gap.used = ++edits;
  chunktextedited(text, changesbefore, start, end, count);
  return 0;
}
