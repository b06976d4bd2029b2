// What the fuzz entries share: the invariant check, the live-handle balance, reading the input
// (drag formats among it), resource forks in memory, a paint card's object list and a scratch folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

struct foreigndrag;

// Says which check failed and traps, so that libFuzzer and the replay both report a crash.
inline void fuzzcheck(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at %s:%d\n", file, line);
  __builtin_trap();
}

// On leaving its scope, checks that the live handles are back to their count on entry.
class handlebalance {
 public:
  handlebalance();
  ~handlebalance();
  handlebalance(const handlebalance&) = delete;
  handlebalance& operator=(const handlebalance&) = delete;

 private:
  long before_;
};

// The input taken from the front: numbers that steer the entry, then the rest as the reader's bytes.
class fuzzinput {
 public:
  fuzzinput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}
  UInt8 byte();
  UInt16 word();
  std::span<const UInt8> take(std::size_t count);
  std::span<const UInt8> rest() { return take(bytes_.size()); }

 private:
  std::span<const UInt8> bytes_;
};

Handle handleof(std::span<const UInt8> bytes);
inline Handle handleof(std::string_view bytes) {
  return handleof(std::span<const UInt8>(reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()));
}
std::vector<UInt8> handlebytes(Handle h);
inline std::string_view textof(std::span<const UInt8> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Opens the bytes of a whole resource fork, held in memory, read-only: its reference number, or
// -1 when they read as no fork.
short openfork(std::string bytes);

// A card's object list holding one visible paint graphic (id 1) over r with the image (its
// handle, or null) at the colour flag; with messages and cursor changes locked and no paint
// graphic open, it becomes the current window entry's card list.
Handle paintcardlist(Rect r, Handle image, SInt16 colour);

// Another program's drag of `pieces` formats read from the input, each a byte's count of MIME
// type, the type, a word's count of bytes and the bytes; a format without a type is left out.
foreigndrag fuzzdragformats(fuzzinput& input, int pieces);

// A folder of the process's own for the files an entry writes, made once.
const std::string& fuzzfolder();
