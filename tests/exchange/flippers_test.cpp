// The clipboard flavours' byte-order flippers: each flavour written big-endian flips to this
// host's order with its counts followed, and back to the same bytes; damaged counts stop the walk.
#include "exchange/clipboard/flippers.h"

#include "platform/core/bigendian.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

namespace {

static_assert(std::endian::native == std::endian::little, "the samples are big-endian: foreign here");

// The host's own reading of the bytes at `at`.
UInt32 host32(const std::string& bytes, std::size_t at) {
  UInt32 value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}
UInt16 host16(const std::string& bytes, std::size_t at) {
  UInt16 value = 0;
  std::memcpy(&value, bytes.data() + at, 2);
  return value;
}

void chunk(std::string* out, const std::string& bytes) {
  appendbe32(out, UInt32(bytes.size()));
  *out += bytes;
  if (bytes.size() & 1) out->push_back('\0');
}

void keyitem(std::string* out, const char* type, const std::string& data) {
  appendbe32(out, fourcc("kkey"));
  appendbe32(out, getbe32(type));
  appendbe32(out, UInt32(data.size()));
  *out += data;
  if (data.size() & 1) out->push_back('\0');
}

std::string be16s(std::initializer_list<UInt16> words) {
  std::string out;
  for (UInt16 w : words) appendbe16(&out, w);
  return out;
}

// A packed object with a data chunk, a script chunk and a user-property list of one entry.
std::string packediota() {
  std::string out;
  for (UInt32 word : {1u, 2u, 3u, 1u, 0u, 1u, 0u, 1u}) appendbe32(&out, word);
  chunk(&out, "abc");
  chunk(&out, "on x" + be16s({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  std::string props;
  for (UInt32 word : {7u, 8u, 9u}) appendbe32(&props, word);
  chunk(&props, "name");
  chunk(&props, "value");
  appendbe16(&props, 1);
  chunk(&out, props);
  return out;
}

std::string stream(const char* listtag) {
  std::string out;
  for (UInt32 word : {0u, 0u, 5u, getbe32(listtag), 1u, 6u}) appendbe32(&out, word);
  for (UInt32 word : {fourcc("reco"), 0u, 6u, 0u}) appendbe32(&out, word);
  keyitem(&out, "long", be16s({0x0102, 0x0304}));
  keyitem(&out, "long", "xyz");  // a size the type has no word for
  keyitem(&out, "QDpt", be16s({10, 20}));
  keyitem(&out, "crec", be16s({1, 2, 3, 4}));
  keyitem(&out, "cRGB", be16s({0xFFFF, 0x8000, 0x0001}));
  keyitem(&out, "Iota", packediota());
  return out;
}

std::string fonttable() {
  std::string out;
  for (UInt32 word : {0u, 0u, 2u, 0u}) appendbe32(&out, word);
  for (UInt16 font : {21, 22}) {
    out += be16s({font, 1});
    for (UInt32 word : {3u, 4u, 5u}) appendbe32(&out, word);
  }
  return out;
}

std::string soup() {
  std::string out;
  for (UInt32 length : {4u, 0u}) {
    for (UInt32 word : {1u, 2u, 3u, length}) appendbe32(&out, word);
    out += be16s({1, 2, 3, 4});
    out.append(length, 'd');
  }
  return out;
}

struct flavour {
  const char* type;
  std::string bytes;
};

TEST(Flippers, EachFlavourFlipsToHostOrderAndBackToItsBytes) {
  std::string pairs;
  for (UInt32 word : {1u, 2u, 3u}) appendbe32(&pairs, word);
  pairs += "12345";  // short of a pair: left
  for (const flavour& f : {flavour{"WEcf", pairs}, flavour{"WEpf", pairs}, flavour{"FISH", fonttable()},
                           flavour{"SOUP", soup()}, flavour{"WEst", stream("list")}, flavour{"WEru", stream("list")}}) {
    SCOPED_TRACE(f.type);
    std::string bytes = f.bytes;
    EXPECT_EQ(flipourscrapformats(fourcc("rsrc"), getbe32(f.type), 0, bytes.data(), bytes.size(), 0, nullptr), 0);
    EXPECT_NE(bytes, f.bytes);
    EXPECT_EQ(flipourscrapformats(fourcc("rsrc"), getbe32(f.type), 0, bytes.data(), bytes.size(), 1, nullptr), 0);
    EXPECT_EQ(bytes, f.bytes);
  }
}

TEST(Flippers, FieldsReadInHostOrderAfterTheFlip) {
  std::string pairs;
  for (UInt32 word : {1u, 2u}) appendbe32(&pairs, word);
  pairs += "12345";
  flipourscrapformats(fourcc("rsrc"), fourcc("WEcf"), 0, pairs.data(), pairs.size(), 0, nullptr);
  EXPECT_EQ(host32(pairs, 0), 1u);
  EXPECT_EQ(host32(pairs, 4), 2u);
  EXPECT_EQ(pairs.substr(8), "12345");  // 13 bytes: the last 5 are no pair

  std::string fish = fonttable();
  flipourscrapformats(fourcc("rsrc"), fourcc("FISH"), 0, fish.data(), fish.size(), 0, nullptr);
  EXPECT_EQ(host16(fish, 32), 22);  // the second entry, reached by the count
  EXPECT_EQ(host32(fish, 44), 5u);

  std::string st = stream("list");
  EXPECT_EQ(endianswapwestreamscrap(st.data(), st.size(), 0), 0);
  EXPECT_EQ(host32(st, 52), 0x01020304u);  // 'long' of size 4: one 32-bit word
  EXPECT_EQ(st.substr(68, 3), "xyz");     // 'long' of size 3: left
  EXPECT_EQ(host16(st, 84), 10);          // the point after it, with the pad byte stepped over
  EXPECT_EQ(host16(st, 120), 0xFFFF);     // the colour
}

TEST(Flippers, APackedObjectsPartsAreFollowedToItsEnd) {
  std::string iota = packediota();
  std::size_t covered = 0;
  EXPECT_EQ(endianswapackediota(iota.data(), iota.size(), &covered, 0), 0);
  EXPECT_EQ(covered, iota.size());
  EXPECT_EQ(host32(iota, 32), 3u);                       // the first chunk's length
  EXPECT_EQ(host16(iota, 40 + 4 + 4), 1);                 // the script tail's first word
  EXPECT_EQ(host16(iota, iota.size() - 2), 1);            // the property count
  EXPECT_EQ(host32(iota, 76), 7u);                    // the property entry
  EXPECT_EQ(endianswapackediota(iota.data(), iota.size(), &covered, 1), 0);
  EXPECT_EQ(iota, packediota());
}

std::string altlist(UInt16 count) {
  std::string list;
  for (UInt32 word : {102u, 8u, 999u, 3u}) appendbe32(&list, word);
  for (UInt32 word : {5u, 6u}) appendbe32(&list, word);
  list += "abc";
  list.push_back('\0');
  appendbe16(&list, count);
  std::string out;
  chunk(&out, list);
  return out;
}

TEST(Flippers, AlternateDataIsFlippedByItsTypeUnlessTheCountLooksWrong) {
  std::string alts = altlist(2);
  std::size_t covered = 0;
  EXPECT_EQ(endianswapackedalts(alts.data(), alts.size(), &covered, 0), 0);
  EXPECT_EQ(covered, alts.size());
  EXPECT_EQ(host32(alts, 4 + 16), 5u);                 // type 102: pairs of words
  EXPECT_EQ(alts.substr(4 + 24, 3), "abc");            // an unknown type: left
  EXPECT_EQ(endianswapackedalts(alts.data(), alts.size(), &covered, 1), 0);
  EXPECT_EQ(alts, altlist(2));

  std::string doubtful = altlist(0x0200);
  EXPECT_EQ(endianswapackedalts(doubtful.data(), doubtful.size(), &covered, 0), 0);
  EXPECT_EQ(doubtful.substr(4, 24), altlist(0x0200).substr(4, 24));  // entries untouched
  EXPECT_EQ(endianswapackedalts(doubtful.data(), doubtful.size(), &covered, 1), 0);
  EXPECT_EQ(doubtful, altlist(0x0200));
}

TEST(Flippers, DamagedHeadersStopTheWalk) {
  std::string wrongtag = stream("lisx");
  const std::string before = wrongtag;
  EXPECT_EQ(endianswapwestreamscrap(wrongtag.data(), wrongtag.size(), 0), 1);
  EXPECT_NE(wrongtag.substr(0, 24), before.substr(0, 24));  // the header was swapped
  EXPECT_EQ(wrongtag.substr(24), before.substr(24));        // nothing after it

  std::string lying = fonttable();
  putbe32(lying.data() + 8, 1000);  // more entries than bytes
  const std::string copy = lying;
  flipourscrapformats(fourcc("rsrc"), fourcc("FISH"), 0, lying.data(), lying.size(), 0, nullptr);
  flipourscrapformats(fourcc("rsrc"), fourcc("FISH"), 0, lying.data(), lying.size(), 1, nullptr);
  EXPECT_EQ(lying, copy);

  std::string shortiota = packediota().substr(0, 40);
  std::size_t covered = 0;
  EXPECT_EQ(endianswapackediota(shortiota.data(), shortiota.size(), &covered, 0), 1);
  EXPECT_LE(covered, shortiota.size());
}

TEST(Flippers, APrintRecordSwapsItsWordsAndLeavesItsBytes) {
  std::string record(120, '\0');
  putbe16(record.data(), 3);          // version
  record[30] = 'p';                   // the style record's port byte
  putbe32(record.data() + 70, 0x11223344);  // the job's first pointer
  endianswapTHPrint(record.data(), record.size());
  EXPECT_EQ(host16(record, 0), 3);
  EXPECT_EQ(record[30], 'p');
  EXPECT_EQ(host32(record, 70), 0x11223344u);
  std::string tooshort(119, '\1');
  endianswapTHPrint(tooshort.data(), tooshort.size());
  EXPECT_EQ(tooshort, std::string(119, '\1'));
}

}  // namespace
