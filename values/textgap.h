// Variables' texts edited chunk after chunk keep a gap at their last edit.
//
// A put into a chunk of a flat text moves the whole tail after the chunk whenever the length
// changes, so putting into every line of a text costs the square of its size. With a gap at the
// last edit, the next edit moves only the bytes between the two. A few texts at a time have a gap,
// so that edits taking turns between several variables keep theirs. Only the chunk finders and the
// edit of a put or delete into a chunk of a variable read a text with a gap; every other reader of
// a variable's value closes it first (the variable lookups do), so the text is flat wherever else
// it is read.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/mactypes.h"
#include "platform/core/memory.h"

namespace textgaps {
// How many texts have a gap; while none has, a reader's test is one comparison.
extern constinit int open;
// Set while the destination of a chunk edit looks its variable up: its gap stays.
extern constinit bool kept;
// Makes the text flat again when it has a gap.
void close(Handle text);
}  // namespace textgaps

// Makes the text flat again when it has a gap, unless a chunk edit's lookup keeps it. Inline:
// every variable lookup asks.
inline void flattentext(Handle text) {
  if (textgaps::open != 0 && text != nullptr && !textgaps::kept) textgaps::close(text);
}

// Whether the text has a gap.
bool hasgap(Handle text);
// The length of the text, the gap left out.
long gappedsize(Handle text);
// What flatend answers for a flat text: every offset reads in place.
constexpr long kFlatText = 0x7FFFFFFF;
namespace textgaps {
long gapstart(Handle text);
}  // namespace textgaps
// Where the bytes that read in place at *text end: the gap's start, or kFlatText. Inline: every
// line, item and word search asks.
inline long flatend(Handle text) { return textgaps::open == 0 ? kFlatText : textgaps::gapstart(text); }
// Moves the gap on, so that the text's bytes before `upto` (and some after, for a reading that
// goes on) read in place; answers the new flatend.
long readthrough(Handle text, long upto);
// Replaces the bytes start..end of the text by the pieces, count bytes in all, leaving the gap
// after them; 0, or 37 with the text unchanged. The chunk finders' positions follow the edit.
short gapreplace(std::span<const std::string_view> pieces, long count, Handle text, long start, long end);

// Keeps the gaps open while it lives: a chunk edit's destination looks its variable up.
class gapkeeper {
 public:
  explicit gapkeeper(bool keep) : outer(textgaps::kept) { textgaps::kept = keep; }
  gapkeeper(const gapkeeper&) = delete;
  gapkeeper& operator=(const gapkeeper&) = delete;
  ~gapkeeper() { textgaps::kept = outer; }

 private:
  bool outer;
};
