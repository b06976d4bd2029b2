// Colour tables: the standard system tables, nearest-colour lookup, seeds and the packed 'clut' form.
#include "platform/core/draw/colortable.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"

#include <array>
#include <cstddef>

namespace {

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};

// Each of the standard tables starts with white and ends with black.
constexpr std::array<RGBColor, 2> kTable1{kWhite, kBlack};
constexpr std::array<RGBColor, 4> kTable2{kWhite, RGBColor{0xAAAA, 0xAAAA, 0xAAAA},
                                          RGBColor{0x5555, 0x5555, 0x5555}, kBlack};
constexpr std::array<RGBColor, 16> kTable4{
    kWhite,
    RGBColor{0xFC00, 0xF37D, 0x052F},  // yellow
    RGBColor{0xFFFF, 0x648A, 0x028C},  // orange
    RGBColor{0xDD6B, 0x08C2, 0x06A2},  // red
    RGBColor{0xF2D7, 0x0856, 0x84EC},  // magenta
    RGBColor{0x46E3, 0x0000, 0xA53E},  // purple
    RGBColor{0x0000, 0x0000, 0xD400},  // blue
    RGBColor{0x0241, 0xAB54, 0xEAFF},  // cyan
    RGBColor{0x1F21, 0xB793, 0x1431},  // green
    RGBColor{0x0000, 0x64AF, 0x11B0},  // dark green
    RGBColor{0x5600, 0x2C9D, 0x0524},  // brown
    RGBColor{0x90D7, 0x7160, 0x3A34},  // tan
    RGBColor{0xC000, 0xC000, 0xC000},  // light gray
    RGBColor{0x8000, 0x8000, 0x8000},  // medium gray
    RGBColor{0x4000, 0x4000, 0x4000},  // dark gray
    kBlack};

// The 8-bit table: the 6x6x6 cube from white down (black left out), then ramps of ten steps
// of red, green, blue and gray without the cube's levels, then black.
constexpr std::array<RGBColor, 256> makeTable8() {
  std::array<RGBColor, 256> t{};
  constexpr UInt16 cube[6] = {0xFFFF, 0xCCCC, 0x9999, 0x6666, 0x3333, 0x0000};
  // These are the multiples of 0x1111 that are not multiples of 0x3333, so no ramp entry repeats a
  // cube colour.
  constexpr UInt16 ramp[10] = {0xEEEE, 0xDDDD, 0xBBBB, 0xAAAA, 0x8888,
                               0x7777, 0x5555, 0x4444, 0x2222, 0x1111};
  int i = 0;
  // The index is 36r + 6g + b, so r = 0, g = 1, b = 2 lands at 8 as {FFFF, CCCC, 9999}. The last
  // of the 216 combinations is black at 215; the test drops it, which leaves i at 215 for the
  // ramps.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        if (i < 215) t[std::size_t(i++)] = RGBColor{cube[r], cube[g], cube[b]};
  // The ramps fill 215 to 224 with red, 225 to 234 with green, 235 to 244 with blue and 245 to 254
  // with gray, leaving just 255 for black.
  for (UInt16 level : ramp) t[std::size_t(i++)] = RGBColor{level, 0, 0};
  for (UInt16 level : ramp) t[std::size_t(i++)] = RGBColor{0, level, 0};
  for (UInt16 level : ramp) t[std::size_t(i++)] = RGBColor{0, 0, level};
  for (UInt16 level : ramp) t[std::size_t(i++)] = RGBColor{level, level, level};
  t[255] = kBlack;
  return t;
}
constexpr std::array<RGBColor, 256> kTable8 = makeTable8();

// The last seed handed out. It is raised before use, so the first seed of a run is 1025.
SInt32 lastSeed = 1024;

}  // namespace

CTabHandle NewColorTable(const RGBColor* colors, int count) {
  // The reader's colour array and the 8-bit table share this limit of 256; it also keeps ctSize
  // within 0 to 255.
  if (count < 1 || count > 256) return nullptr;
  // The size is the header up to ctTable plus count entries, whatever array length the record
  // itself declares.
  Handle h = NewHandleClear(Size(offsetof(ColorTable, ctTable)) + Size(sizeof(ColorSpec)) * count);
  if (!h) return nullptr;
  auto table = reinterpret_cast<CTabHandle>(h);
  (**table).ctSeed = GetCTSeed();
  (**table).ctFlags = 0;
  (**table).ctSize = SInt16(count - 1);
  for (int i = 0; i < count; ++i) (**table).ctTable[i] = ColorSpec{SInt16(i), colors[i]};
  return table;
}

// Each successful call builds a separate table with its own seed, so two tables of the same id
// differ in ctSeed.
CTabHandle GetCTable(SInt16 ctID) {
  switch (ctID) {
    case 1: return NewColorTable(kTable1.data(), int(kTable1.size()));
    case 2: return NewColorTable(kTable2.data(), int(kTable2.size()));
    case 4: return NewColorTable(kTable4.data(), int(kTable4.size()));
    case 8: return NewColorTable(kTable8.data(), int(kTable8.size()));
    default: return nullptr;
  }
}

void DisposeCTable(CTabHandle table) {
  if (table) DisposeHandle(reinterpret_cast<Handle>(table));
}

CTabHandle CopyColorTable(CTabHandle table) {
  if (!table) return nullptr;
  auto h = reinterpret_cast<Handle>(table);
  // HandToHand replaces the handle it is given with that of the duplicate, so it gets a local
  // variable. No new seed is taken here, unlike in NewColorTable.
  if (HandToHand(&h) != noErr) return nullptr;
  return reinterpret_cast<CTabHandle>(h);
}

int ColorTableCount(CTabHandle table) {
  if (!table) return 0;
  // The entries that the block really has room for. The smaller of this and the declared count
  // wins, so a ctSize of 255 in a block of 16 entries gives 16 and lookups stay inside the block.
  const Size room = (GetHandleSize(reinterpret_cast<Handle>(table)) - Size(offsetof(ColorTable, ctTable))) /
                    Size(sizeof(ColorSpec));
  const int declared = (**table).ctSize + 1;
  return declared < 0 ? 0 : int(declared < room ? declared : room);
}

SInt32 GetCTSeed() { return ++lastSeed; }

void CTabChanged(CTabHandle table) {
  // Call this after editing entries in place: a changed seed is what tells the new contents from
  // the old.
  if (table) (**table).ctSeed = GetCTSeed();
}

int NearestColorIndex(CTabHandle table, const RGBColor& color) {
  const int count = ColorTableCount(table);
  // A null or empty table also answers 0, which ColorOfIndex then turns into black.
  int best = 0;
  SInt64 bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    const RGBColor& c = (**table).ctTable[i].rgb;
    // A component difference can reach 65535, and its square alone nearly fills 32 unsigned bits;
    // the sum of three needs the 64-bit type.
    const SInt64 dr = SInt64(c.red) - color.red, dg = SInt64(c.green) - color.green,
                 db = SInt64(c.blue) - color.blue;
    const SInt64 distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
      // No later entry can beat an exact match.
      if (distance == 0) break;
    }
  }
  return best;
}

RGBColor ColorOfIndex(CTabHandle table, int index) {
  // A null table counts 0 entries, so it leaves here before being dereferenced.
  if (index < 0 || index >= ColorTableCount(table)) return kBlack;
  return (**table).ctTable[index].rgb;
}

CTabHandle ClutDataToCTab(const void* data, Size size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (!bytes || size < 8) return nullptr;
  // Read as signed, a stored 0xFFFF is -1 and gives a count of 0, which is refused below.
  const int count = SInt16(getbe16(bytes + 6)) + 1;
  // The header and each entry take 8 bytes, so 16 entries need 136. Extra bytes after them are
  // ignored.
  if (count < 1 || count > 256 || size < 8 + Size(count) * 8) return nullptr;
  std::array<RGBColor, 256> colors{};
  for (int i = 0; i < count; ++i) {
    const unsigned char* e = bytes + 8 + i * 8;
    colors[std::size_t(i)] = RGBColor{getbe16(e + 2), getbe16(e + 4), getbe16(e + 6)};
  }
  // NewColorTable sets a fresh seed, zero flags and values equal to the indexes. All three are
  // then overwritten with what the data holds, so the seed of a loaded table does not come from
  // GetCTSeed.
  CTabHandle table = NewColorTable(colors.data(), count);
  if (!table) return nullptr;
  (**table).ctSeed = SInt32((UInt32(bytes[0]) << 24) | (UInt32(bytes[1]) << 16) | (UInt32(bytes[2]) << 8) | bytes[3]);
  (**table).ctFlags = SInt16(getbe16(bytes + 4));
  for (int i = 0; i < count; ++i) (**table).ctTable[i].value = SInt16(getbe16(bytes + 8 + i * 8));
  return table;
}
