// Putting values into containers: the one writer behind put, the arithmetic commands and delete.
#pragma once

#include <cstring>
#include <span>
#include <string_view>

#include "platform/core/mactypes.h"
#include "platform/core/memory.h"
#include "script/tokens.h"

struct objdest;
struct fred;

// Preposition tokens.

// Writes the value into the destination's range (into), before or after it. The value and the
// destination's container value are released (a variable's copy writes its new content back), and
// so is a field's descriptor. 0 or a script error number; 124 for field text and the selection
// while the fields' writers are not installed.
short pututil(objdest* dest, fred* value, SInt16 preposition);
// Replaces the bytes start..end of h by count bytes of source; 0, or 37 with h unchanged.
short doinsert(const char* source, long count, Handle h, long start, long end);
// Replaces the bytes start..end of h, whose size the caller holds, by the pieces one after the
// other, count bytes in all, none of which may lie in h; 0, or 37 with h unchanged.
short replacepieces(std::span<const std::string_view> pieces, long count, Handle h, long size, long start, long end);

// Copies the n bytes, n at most 16, as two copies of a fixed size that overlap in the middle: a
// few moves, where a library call or a byte loop costs more for so few.
inline void copyshort(char* to, const char* from, size_t n) {
  const auto pair = [to, from, n]<typename Word>(Word) {
    Word head;
    Word tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
  };
  // One byte first: the commonest piece appended is one character (a space, a comma, a line end).
  if (n == 1) {
    *to = *from;
  } else if (n >= 8) {
    pair(UInt64{});
  } else if (n >= 4) {
    pair(UInt32{});
  } else if (n >= 2) {
    pair(UInt16{});
  }
}

// Copies the piece to `to`. The short ones most puts make are copied in line (copyshort).
[[gnu::always_inline]] inline void copypiece(char* to, std::string_view piece) {
  constexpr size_t kShortPiece = 16;
  if (piece.size() > kShortPiece) {
    std::memcpy(to, piece.data(), piece.size());
  } else {
    copyshort(to, piece.data(), piece.size());
  }
}

// Copies the pieces one after the other to `to`.
inline void copypieces(char* to, std::span<const std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    copypiece(to, piece);
    to += piece.size();
  }
}

// Appends the pieces, count bytes in all, to h when its block's room holds them: they are copied
// after the text and nothing else moves or is allocated. False, with nothing changed, otherwise.
// Always in line: out of line, a join's append paid a call and three saved registers for it.
[[gnu::always_inline]] inline bool appendpieces(std::span<const std::string_view> pieces, long count, Handle h) {
  Ptr at = GrowHandleInRoom(h, count);
  if (at == nullptr) return false;
  copypieces(at, pieces);
  return true;
}

// appendpieces for one piece, with no piece list: a caller that makes no frame keeps none.
[[gnu::always_inline]] inline bool appendtextinroom(std::string_view text, Handle h) {
  Ptr at = GrowHandleInRoom(h, Size(text.size()));
  if (at == nullptr) return false;
  copypiece(at, text);
  return true;
}

// replacepieces, with an append that the block's room holds done in line.
inline short insertpieces(std::span<const std::string_view> pieces, long count, Handle h, long size, long start,
                          long end) {
  if (start == size && end == size && appendpieces(pieces, count, h)) return 0;
  return replacepieces(pieces, count, h, size, start, end);
}
