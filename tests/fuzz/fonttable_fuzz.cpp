// Fuzz entry of the font table and style scrap readers: any table read, with this system's
// fonts or a routine that answers large family numbers, then any scrap renumbered by it. A read
// changes nothing but the reading families and the scrap's font fields; a refusal changes nothing.
//
// Input: a byte of mode (bit 0: the routine), a word of table length, the table, then the scrap.
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "textengine/fonttable.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/guiapplication.h"

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kEntrySize = 16;
constexpr size_t kElementSize = 20;

// Every name the routine was handed, in order.
std::vector<std::string> namesasked;

// A family from the name's bytes, often with a high byte that would read as a long name.
OSErr familyfromname(ConstStr255Param name, SInt16, SInt16* family) {
  namesasked.emplace_back(reinterpret_cast<const char*>(name + 1), name[0]);
  *family = SInt16(name[0] == 0 ? 0x7F7F : (name[0] << 8) | name[1]);
  return noErr;
}

// Whether the bytes differ only in the two-byte fields at the given offsets.
bool sameexcept(const std::vector<UInt8>& before, const std::vector<UInt8>& after, const std::vector<size_t>& fields) {
  if (before.size() != after.size()) return false;
  std::vector<UInt8> a = before, b = after;
  for (size_t at : fields) a[at] = a[at + 1] = b[at] = b[at + 1] = 0;
  return a == b;
}

}  // namespace

int fuzzfonttable(const std::uint8_t* data, std::size_t size) {
  fuzzcheck(StartGuiApplication());
  fuzzinput in(data, size);
  const UInt8 mode = in.byte();
  const auto tablebytes = in.take(in.word());
  handlebalance balance;
  Handle table = handleof(tablebytes);
  Handle scrap = handleof(in.rest());
  const std::vector<UInt8> tablebefore = handlebytes(table), scrapbefore = handlebytes(scrap);
  Boolean changed = false;
  namesasked.clear();
  const OSErr read = TXUpdateFontTable(table, (mode & 1) ? familyfromname : nullptr, &changed);
  const std::vector<UInt8> tableafter = handlebytes(table);
  if (read != noErr) {
    fuzzcheck(tableafter == tablebefore && !changed);
  } else {
    const size_t count = getbe32(tableafter.data() + 8);
    std::vector<size_t> readings;
    bool renumbered = false;
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) {
      const UInt8* entry = tableafter.data() + kHeaderSize + i * kEntrySize;
      readings.push_back(kHeaderSize + i * kEntrySize + 2);
      renumbered |= getbe16s(entry) != getbe16s(entry + 2);
      const UInt8* name = tablebefore.data() + getbe32(entry + 12);
      names.emplace_back(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    fuzzcheck(sameexcept(tablebefore, tableafter, readings) && bool(changed) == renumbered);
    // Each name as the table came, never as the families written meanwhile make it read.
    fuzzcheck(!(mode & 1) || namesasked == names);
  }
  const OSErr renumber = TXUpdateStyleScrap(table, scrap);
  const std::vector<UInt8> scrapafter = handlebytes(scrap);
  fuzzcheck(handlebytes(table) == tableafter);
  if (renumber != noErr) {
    fuzzcheck(scrapafter == scrapbefore);
  } else {
    std::vector<size_t> fonts;
    for (SInt16 e = 0; e < getbe16s(scrapafter.data()); ++e) fonts.push_back(2 + size_t(e) * kElementSize + 8);
    fuzzcheck(sameexcept(scrapbefore, scrapafter, fonts));
  }
  DisposeHandle(table);
  DisposeHandle(scrap);
  return 0;
}
