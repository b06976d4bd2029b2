// A variable's text edited chunk after chunk keeps a gap at its last edit.
//
// A put into a chunk of a flat text moves the whole tail after the chunk whenever the length
// changes, so putting into every line of a text costs the square of its size. With a gap at the
// last edit, the next edit moves only the bytes between the two. One text at a time has a gap.
// Only the chunk finders and the edit of a put or delete into a chunk of a variable read a text
// with a gap; every other reader of a variable's value closes it first (the variable lookups
// do), so the text is flat wherever else it is read.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/mactypes.h"
#include "platform/core/memory.h"

struct textgap {
  Handle text = nullptr;
  UInt64 changes = 0;  // the handle's change count when the gap was last written
  long start = 0;      // the offset of the gap, in the text and in its block alike
  long length = 0;     // the bytes between the text before the gap and the text after it
  bool kept = false;   // set while the destination of a chunk edit looks its variable up
};
extern constinit textgap opengap;

// Makes the text with the gap flat again. A gap whose handle changed since is dropped: whoever
// wrote the handle whole made it flat.
void closegap();

// Closes the gap when the text has it, unless a chunk edit's lookup keeps it. Inline: every
// variable lookup asks.
inline void flattentext(Handle text) {
  if (text == opengap.text && text != nullptr && !opengap.kept) closegap();
}

// Whether the text has the gap.
bool hasgap(Handle text);
// The length of the text, the gap left out.
long gappedsize(Handle text);
// What flatend answers for a flat text: every offset reads in place.
constexpr long kFlatText = 0x7FFFFFFF;
// Where the bytes that read in place at *text end: the gap's start, or kFlatText.
long flatend(Handle text);
// Moves the gap on, so that the text's bytes before `upto` (and some after, for a reading that
// goes on) read in place; answers the new flatend.
long readthrough(Handle text, long upto);
// Replaces the bytes start..end of the text by the pieces, count bytes in all, leaving the gap
// after them; 0, or 37 with the text unchanged. The chunk finders' positions follow the edit.
short gapreplace(std::span<const std::string_view> pieces, long count, Handle text, long start, long end);

// Keeps the gap open while it lives: a chunk edit's destination looks its variable up.
class gapkeeper {
 public:
  explicit gapkeeper(bool keep) : outer(opengap.kept) { opengap.kept = keep; }
  gapkeeper(const gapkeeper&) = delete;
  gapkeeper& operator=(const gapkeeper&) = delete;
  ~gapkeeper() { opengap.kept = outer; }

 private:
  bool outer;
};
