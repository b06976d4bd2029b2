// Packed objects and lists: exact bytes, round trips, load fix-ups, damaged records and memory shortage.
#include "store/packedobjects.h"

#include <gtest/gtest.h>

#include "objectbuilders.h"
#include "platform/core/bigendian.h"
#include "store/chunks.h"
#include "shell/globals.h"
#include "store/dropmask.h"
#include "store/packedlists.h"
#include "shell/globals.h"

namespace {

using Bytes = std::vector<UInt8>;
// The round-trip and shortage tests loop over this list, so a kind left out of it gets neither
// check.
constexpr std::array<SInt16, 7> kAllKinds{kindproject, kindbook, kindwindow, kindmenu, kindresource, kindcard,
                                         kindbackground};

// Packs into a handle of its own and leaves the object as it was, so the caller still has to dump
// it. As records hold handles, whose addresses differ between copies, the tests compare these
// bytes to tell whether two objects are equal.
Bytes fastbytes(Handle object) {
  Handle out = NewHandle(0);
  EXPECT_EQ(fast(object, out), noErr);
  Bytes bytes = bytesof(out);
  DisposeHandle(out);
  return bytes;
}

// Every object's handles are its own; none stays behind after dump.
class PackedObjects : public testing::Test {
 protected:
  void SetUp() override { before_ = LiveHandleCount(); }
  void TearDown() override {
    // Both settings are global and would reach into the next test, so they are put back here even
    // when an ASSERT has ended the test early.
    SimulateMemoryShortage(-1);
    mainglobals.userpropdropmask = 0;
    // An ASSERT that leaves a test before its dump also fails here; look at the first failure
    // before hunting for a leak.
    EXPECT_EQ(LiveHandleCount(), before_);
  }
  long before_ = 0;
};

TEST_F(PackedObjects, FastThenUnpackGivesAnEqualObjectOfEveryKind) {
  for (SInt16 kind : kAllKinds) {
    SCOPED_TRACE(kind);
    Handle object = sampleobject(kind);
    const Bytes packed = fastbytes(object);
    Handle copy = byteshandle(packed);
    ASSERT_EQ(unpack(copy), noErr);
    EXPECT_EQ(fastbytes(copy), packed);
    EXPECT_EQ(getsize(copy), getsize(object));
    // pack gives the same bytes as fast, except that a background sheds its fields' texts.
    ASSERT_EQ(pack(copy), noErr);
    if (kind != kindbackground) {
      EXPECT_EQ(bytesof(copy), packed);
    }
    // The packed copy is a single block, so disposing of its handle is enough. The object was only
    // read by fast, still owns its parts and needs dump.
    DisposeHandle(copy);
    EXPECT_EQ(dump(object), noErr);
  }
}

TEST_F(PackedObjects, ChunksInAGrowingBuffer) {
  Handle buffer = NewHandle(0);
  // The buffer is allocated ahead of what is written: used is the end of the data and capacity the
  // room. That is why the handle is cut to used before its bytes are compared.
  Size used = 0, capacity = 0;
  Handle kept = texthandle("abc");
  ASSERT_EQ(fastobj(buffer, &used, &capacity, kept), noErr);
  // Four bytes of length, three of text and one of padding to an even size make 8.
  EXPECT_EQ(used, 8);
  EXPECT_GE(capacity, 8 + 10000);
  // Without the length in front, the same text adds only 4 bytes: three letters and the padding.
  ASSERT_EQ(fastone(buffer, &used, &capacity, kept), noErr);
  ASSERT_EQ(packobj(buffer, &used, &capacity, texthandle("de")), noErr);  // consumed
  // A null handle writes nothing, not even a length: the bytes end with "de", at 8 + 4 + 6 = 18.
  EXPECT_EQ(packobj(buffer, &used, &capacity, nullptr), noErr);
  SetHandleSize(buffer, used);
  EXPECT_EQ(bytesof(buffer), (Bytes{0, 0, 0, 3, 'a', 'b', 'c', 0, 'a', 'b', 'c', 0, 0, 0, 2, 'd', 'e'}));
  Size offset = 0;
  Handle chunk = nullptr;
  ASSERT_EQ(unpackobj(buffer, &offset, &chunk), noErr);
  EXPECT_EQ(textof(chunk), "abc");
  EXPECT_EQ(offset, 8);
  DisposeHandle(chunk);
  // The four bytes read from offset 9 are 'b', 'c', 0, 0, which as a length is 0x62630000, far
  // past the 18 bytes of the buffer. The call still returns noErr, so a caller must look at the
  // chunk.
  offset = 9;  // a length running past the block: no handle, the offset stays
  ASSERT_EQ(unpackobj(buffer, &offset, &chunk), noErr);
  EXPECT_EQ(chunk, nullptr);
  EXPECT_EQ(offset, 9);

  std::array<char, 3> tail{};
  // putail appends the bytes to the handle and getail takes them off its end again, which leaves
  // "abc".
  putail(kept, "xyz", 3);
  getail(kept, tail.data(), 3);
  EXPECT_EQ(std::string(tail.data(), 3), "xyz");
  EXPECT_EQ(textof(kept), "abc");
  getail(kept, tail.data(), 4);  // fewer bytes than asked: nothing happens
  EXPECT_EQ(textof(kept), "abc");
  DisposeHandle(kept);
  DisposeHandle(buffer);
}

TEST_F(PackedObjects, ResourceAndMenuBytes) {
  Handle resource = sampleobject(kindresource);
  ASSERT_EQ(pack(resource), noErr);
  EXPECT_EQ(bytesof(resource), (Bytes{0, 6, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1,  // record
                                      0, 0, 0, 3, 'a', 'b', 'c', 0,              // data, padded
                                      0, 0, 0, 4, 'i', 'c', 'o', 'n'}));         // name last
  EXPECT_EQ(unpack(resource), noErr);
  EXPECT_EQ(textof(recordsof<res>(resource)->name), "icon");
  EXPECT_EQ(dumpxres(resource), noErr);

  menu m{};
  m.kind = kindmenu;
  m.name = texthandle("M");
  m.script = texthandle("");
  m.items = NewHandle(0);
  Handle object = recordhandle(m);
  const Bytes packed = fastbytes(object);
  // A 46-byte record, the empty script's length, the items as a chunk of two bytes, then the
  // name's length with "M" and its padding: 62 bytes in all. The items follow the script at byte
  // 50; an empty list is no empty chunk, as it still holds its zero count.
  ASSERT_EQ(packed.size(), 46u + 4 + (4 + 2) + 4 + 2);
  EXPECT_EQ(Bytes(packed.begin() + 50, packed.begin() + 56), (Bytes{0, 0, 0, 2, 0, 0}));
  dump(object);
}

TEST_F(PackedObjects, CardBytes) {
  card c{};
  c.kind = kindcard;
  c.rect = Rect{44, 4, 337, 500};
  c.name = texthandle("N");
  c.script = NewHandle(0);
  c.spots = NewHandle(0);
  c.backtexts = NewHandle(0);
  Handle object = recordhandle(c);
  ASSERT_EQ(pack(object), noErr);
  // The 24-byte record starts with the kind, and the rectangle is at byte 6 in big-endian words:
  // 337 is 0x0151 and 500 is 0x01F4.
  Bytes expected{0, 7, 0, 0, 0, 0, 0, 44, 0, 4, 1, 0x51, 1, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // In the packed form a handle slot only says whether its chunk follows: 1 for the four handles
  // set above, 0 for the null ones. With these eight slots the fixed part is 24 + 32 = 56 bytes
  // long.
  for (UInt32 slot : {1, 1, 1, 1, 0, 0, 0, 0}) expected.insert(expected.end(), {0, 0, 0, UInt8(slot)});
  // The chunks: script of length 0, spots of length 2 holding a zero count, back texts of length
  // 0, and the name last, padded after its one letter.
  expected.insert(expected.end(), {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'N', 0});
  EXPECT_EQ(bytesof(object), expected);
  ASSERT_EQ(unpack(object), noErr);
  EXPECT_EQ(recordsof<card>(object)->rect.right, 500);
  dump(object);
}

TEST_F(PackedObjects, OptionalSlotsAndPadding) {
  Handle object = sampleobject(kindproject);
  project* p = recordsof<project>(object);
  p->contents = NewHandle(0);  // empty: a chunk of length 0
  const Bytes packed = fastbytes(object);
  // script, patterns, brushes (7, padded), contents (0), further38 (3, padded)
  size_t at = 42;
  // An odd length is followed by one byte of padding that the length doesn't count. From 42 the
  // chunks start at 76, 112, 124 and 128; the 7-byte one takes 4 + 7 + 1 = 12.
  for (size_t length : {30u, 32u, 7u, 0u, 3u}) {
    ASSERT_EQ(getbe32(&packed[at]), length);
    at += 4 + length + (length & 1);
  }
  EXPECT_EQ(getbe32(&packed[34]), 0u);  // further34 absent
  Handle copy = byteshandle(packed);
  ASSERT_EQ(unpack(copy), noErr);
  // Empty and absent stay apart through the round trip: the empty handle comes back as a handle of
  // size 0, the null one as null.
  EXPECT_NE(recordsof<project>(copy)->contents, nullptr);
  EXPECT_EQ(GetHandleSize(recordsof<project>(copy)->contents), 0);
  EXPECT_EQ(recordsof<project>(copy)->further34, nullptr);
  EXPECT_EQ(textof(recordsof<project>(copy)->further38), "odd");
  dump(copy);
  dump(object);
}

TEST_F(PackedObjects, WindowDirectoryComesBackUnchanged) {
  Handle object = sampleobject(kindwindow);
  const Bytes packed = fastbytes(object);
  // The directory is a count of 2 and then six bytes an entry, the cards in two and the page id in
  // four: 2 cards with page 7, 1 card with page 12. It ends at 64 + 2 + 2 * 6 = 78.
  EXPECT_EQ(Bytes(packed.begin() + 64, packed.begin() + 78), (Bytes{0, 2, 0, 2, 0, 0, 0, 7, 0, 1, 0, 0, 0, 12}));
  EXPECT_EQ(getbe32(&packed[78]), 0u);  // the script chunk starts after the directory
  Handle copy = byteshandle(packed);
  ASSERT_EQ(unpack(copy), noErr);
  // Unpacked, the directory still lives in the window's own handle, right behind the record, so
  // the handle's size depends on the number of entries.
  ASSERT_EQ(GetHandleSize(copy), Size(sizeof(windowobject) + 2 * sizeof(windowdirentry)));
  const auto* entries = reinterpret_cast<const windowdirentry*>(*copy + sizeof(windowobject));
  EXPECT_EQ(entries[1].cards, 1);
  EXPECT_EQ(entries[1].pageid, 12u);
  EXPECT_EQ(textof(recordsof<windowobject>(copy)->name), "Main window");
  dump(copy);
  dump(object);
}

TEST_F(PackedObjects, BackgroundPackStripsFieldTextsAndAttachments) {
  Handle object = sampleobject(kindbackground);
  ASSERT_EQ(pack(object), noErr);
  ASSERT_EQ(unpack(object), noErr);
  // Spot 1 of the sample is the field. Its text comes back as an empty handle rather than null,
  // while its attachments are gone altogether.
  const spot& field = recordsof<spot>(recordsof<back>(object)->spots)[1];
  ASSERT_NE(field.data, nullptr);
  EXPECT_EQ(GetHandleSize(field.data), 0);
  EXPECT_EQ(field.alts, nullptr);
  EXPECT_EQ(textof(recordsof<spot>(recordsof<back>(object)->spots)[0].name), "spot 101");
  dump(object);
}

TEST_F(PackedObjects, SpotListLoadFixUpsAndBitmaps) {
  Handle list = samplespots();
  spot* spots = recordsof<spot>(list);
  // With this flag set, loading clears the last four bytes of the pen pattern, as checked below.
  spots[0].flags |= spotflagthemecontrol;
  spots[0].penpattern = {1, 2, 3, 4, 5, 6, 7, 8};
  spots[1].type = stylelistfield;
  // For this field type the word is not kept: whatever was stored, loading sets it to 0.
  spots[1].word78 = 0xDEAD;
  DisposeHandle(spots[2].script);
  // The two scripts stand on either side of a limit: one of 24 bytes is dropped on load and
  // becomes null, one of 25 is kept.
  spots[2].script = texthandle(std::string(24, 't'));
  DisposeHandle(spots[3].script);
  spots[3].script = texthandle(std::string(25, 't'));
  Handle out = NewHandle(0);
  Size used = 0, capacity = 0;
  ASSERT_EQ(fastspot(out, &used, &capacity, list), noErr);
  SetHandleSize(out, used);
  const Bytes group = bytesof(out);
  // The list is one chunk whose length covers everything written after it.
  ASSERT_EQ(getbe32(&group[0]), group.size() - 4);
  // unpackspot expects the list without the chunk length that fastspot puts in front, so the first
  // four bytes are left out.
  Handle packed = byteshandle(Bytes(group.begin() + 4, group.end()));
  ASSERT_EQ(unpackspot(packed), noErr);
  const spot* back = recordsof<spot>(packed);
  ASSERT_EQ(countof<spot>(packed), 5);
  EXPECT_EQ(back[0].penpattern, (std::array<UInt8, 8>{1, 2, 3, 4, 0, 0, 0, 0}));
  EXPECT_EQ(back[1].word78, 0u);
  EXPECT_EQ(back[2].script, nullptr);
  EXPECT_EQ(GetHandleSize(back[3].script), 25);
  EXPECT_EQ(bytesof(back[2].data), (Bytes{0, 0, 0xFF, 0xFF, 0x12, 0x34}));
  EXPECT_EQ(bytesof(back[3].data), (Bytes{1, 2, 3, 4, 1, 2, 3, 4}));
  const spot& group1 = recordsof<spot>(back[4].data)[0];
  EXPECT_EQ(textof(recordsof<spot>(group1.data)[0].name), "spot 106");
  // Selected spots only: the list handle plus the handles of spot 1.
  recordsof<spot>(packed)[1].hilite = 1;
  EXPECT_EQ(sizespot(packed, 1), size1spot(packed, 1));
  EXPECT_GT(sizespot(packed, 2), sizespot(packed, 0));
  // An index past the five spots counts as size 0 instead of reading beyond the list.
  EXPECT_EQ(size1spot(packed, 9), 0u);
  dumpspot(packed);
  dumpspot(list);
  DisposeHandle(out);
}

TEST_F(PackedObjects, EmptyListsAndUserProperties) {
  Handle spots = NewHandle(0);
  ASSERT_EQ(packspot(spots), noErr);
  EXPECT_EQ(bytesof(spots), (Bytes{0, 0}));
  ASSERT_EQ(unpackspot(spots), noErr);
  EXPECT_EQ(GetHandleSize(spots), 0);
  dumpspot(spots);

  Handle props = listhandle<uprop>({{1, texthandle("a"), nullptr}, {2, texthandle("b"), texthandle("v")}});
  ASSERT_EQ(packprop(props), noErr);
  // The property without a value is not written. What remains is one 12-byte entry with id 2 and
  // two slots, the padded chunks of "b" and "v", and the count at the very end: 12 + 6 + 6 + 2 =
  // 26 bytes.
  EXPECT_EQ(bytesof(props), (Bytes{0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 'b', 0, 0, 0, 0, 1, 'v', 0, 0, 1}));
  ASSERT_EQ(unpackprop(props), noErr);
  ASSERT_EQ(countof<uprop>(props), 1);
  EXPECT_EQ(textof(recordsof<uprop>(props)[0].value), "v");
  dumprop(props);
}

TEST_F(PackedObjects, AttachmentReaderFiltersTypesAndSwappedCounts) {
  // Entries: type 150 with data, type 2 with data, type 3 without data; count stored as 0x0300.
  Bytes list{0, 0, 0, 150, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0,
             0, 0, 0, 1, 'x', 0, 0, 0, 0, 2, 'y', 'z', 3, 0};
  // Read straight, the count is 768 entries of 8 bytes, which can't fit in 38 bytes, so the
  // swapped value 3 is taken. The chunk of the refused type 150 must still be stepped over, or
  // "yz" would not be found for type 2.
  Handle alts = byteshandle(list);
  ASSERT_EQ(unpackalt(alts), noErr);
  ASSERT_EQ(countof<alt>(alts), 1);
  EXPECT_EQ(recordsof<alt>(alts)[0].type, 2);
  EXPECT_EQ(textof(recordsof<alt>(alts)[0].data), "yz");
  dumpalt(alts);
  for (SInt32 type : {1, 4, 100, 109, 200, 201, 300, 303}) EXPECT_TRUE(isacceptedalt(type)) << type;
  // Apart from 150, these values lie directly beside accepted ones and so pin the ends of the
  // ranges.
  for (SInt32 type : {0, 5, 99, 110, 202, 304, 150}) EXPECT_FALSE(isacceptedalt(type)) << type;

  // A count that fits is taken as it is, even when it reads like a swapped one; one that fits
  // neither way is damage.
  Bytes big(256 * 8 + 2, 0);
  // The count reads 0x0100, that is 256, and 256 * 8 bytes are there; swapped it would be 1. The
  // entries all have type 0, which is refused, so the list ends up empty.
  big[big.size() - 2] = 1;
  Handle straight = byteshandle(big);
  EXPECT_EQ(unpackalt(straight), noErr);
  EXPECT_EQ(countof<alt>(straight), 0);
  dumpalt(straight);
  // Seven entries need 56 bytes and the swapped 0x0700 needs far more, but only 8 bytes precede
  // the count.
  Handle damaged = byteshandle({0, 0, 0, 1, 0, 0, 0, 0, 0, 7});
  EXPECT_EQ(unpackalt(damaged), 105);
  DisposeHandle(damaged);
}

TEST_F(PackedObjects, DropMaskDiscardsACardsUserProperties) {
  mainglobals.userpropdropmask = 8;
  Handle object = sampleobject(kindcard);
  ASSERT_EQ(pack(object), noErr);
  ASSERT_EQ(unpack(object), noErr);
  const card* c = recordsof<card>(object);
  EXPECT_EQ(c->userprops, nullptr);
  EXPECT_EQ(countof<spot>(c->spots), 5);
  // The mask of 8 reaches only the card's own properties; those of its spots survive.
  EXPECT_NE(recordsof<spot>(c->spots)[0].userprops, nullptr);
  EXPECT_EQ(textof(c->name), "first card");
  dump(object);
}

TEST_F(PackedObjects, TruncatedRecordsGiveEmptyAlwaysSlots) {
  Handle object = sampleobject(kindcard);
  const Bytes packed = fastbytes(object);
  dump(object);
  // The cuts start right after the 56 fixed bytes. The odd step makes them fall on even and odd
  // offsets, within lengths as well as within texts.
  for (size_t cut = 56; cut < packed.size(); cut += 7) {
    Handle copy = byteshandle(Bytes(packed.begin(), packed.begin() + long(cut)));
    ASSERT_EQ(unpack(copy), noErr) << cut;
    const card* c = recordsof<card>(copy);
    for (Handle h : {c->script, c->spots, c->backtexts, c->name}) ASSERT_NE(h, nullptr) << cut;
    dump(copy);
  }
  // Thirty bytes end inside the fixed part, which is an error; missing chunks, as above, are not.
  Handle shortrecord = byteshandle(Bytes(packed.begin(), packed.begin() + 30));
  EXPECT_EQ(unpack(shortrecord), 105);
  DisposeHandle(shortrecord);
}

TEST_F(PackedObjects, DamagedListsAndKindsAreRefused) {
  Handle unknown = byteshandle({0, 9, 0, 0});
  EXPECT_EQ(pack(unknown), 105);
  EXPECT_EQ(unpack(unknown), 105);
  // dump refuses an unknown kind without freeing it, so the handle is disposed of directly.
  EXPECT_EQ(dump(unknown), 105);
  EXPECT_EQ(getsize(unknown), 0u);
  DisposeHandle(unknown);
  EXPECT_EQ(dump(nullptr), noErr);

  Handle spots = byteshandle({0, 0, 0, 1});  // one spot claimed, no bytes for it
  EXPECT_EQ(unpackspot(spots), 105);
  EXPECT_EQ(bytesof(spots), (Bytes{0, 0, 0, 1}));
  DisposeHandle(spots);
  Handle props = byteshandle({0, 0, 0, 0, 0, 2});
  EXPECT_EQ(unpackprop(props), 105);
  DisposeHandle(props);

  // A window whose directory runs past its record.
  Handle window = sampleobject(kindwindow);
  Bytes packed = fastbytes(window);
  dump(window);
  // The directory's count stands at byte 64. At six bytes an entry, 0x7FFF entries would need
  // 196602 bytes.
  putbe16(&packed[64], 0x7FFF);
  Handle bad = byteshandle(packed);
  EXPECT_EQ(unpack(bad), 105);
  DisposeHandle(bad);
}

TEST_F(PackedObjects, GroupNestingIsBounded) {
  Handle list = NewHandle(0);
  for (int depth = 0; depth < 40; ++depth) {
    // Each new group takes over the list built so far, so the last handle owns the whole nest and
    // one dumpspot frees all 40 levels.
    spot group = samplespot(stylegroup, classgraphic, UInt32(depth));
    group.data = list;
    list = listhandle<spot>({group});
  }
  Handle out = NewHandle(0);
  Size used = 0, capacity = 0;
  EXPECT_EQ(fastspot(out, &used, &capacity, list), 105);
  dumpspot(list);
  DisposeHandle(out);
}

TEST_F(PackedObjects, ShortageLeavesObjectsIntactAndUnpackFreesWhatItRead) {
  for (SInt16 kind : kAllKinds) {
    Handle object = sampleobject(kind);
    const Bytes before = fastbytes(object);
    // The expected bytes come from packing a second sample. fastbytes would not do, because pack
    // strips the field texts of a background.
    Handle reference = sampleobject(kind);
    ASSERT_EQ(pack(reference), noErr);
    const Bytes packed = bytesof(reference);
    DisposeHandle(reference);
    // One more allocation is allowed in each round until the call succeeds, so that every
    // allocation on the way gets its turn to fail. A failed pack must leave the object unpacked
    // and complete, as the next round uses it again.
    for (long allowed = 0;; ++allowed) {
      const long live = LiveHandleCount();
      SimulateMemoryShortage(allowed);
      const OSErr err = pack(object);
      // The shortage ends before anything is checked, since fastbytes needs memory itself.
      SimulateMemoryShortage(-1);
      if (err == noErr) break;
      ASSERT_EQ(err, memFullErr);
      ASSERT_EQ(LiveHandleCount(), live);
      ASSERT_EQ(fastbytes(object), before) << kind << " " << allowed;
    }
    EXPECT_EQ(bytesof(object), packed);
    for (long allowed = 0;; ++allowed) {
      const long live = LiveHandleCount();
      SimulateMemoryShortage(allowed);
      const OSErr err = unpack(object);
      SimulateMemoryShortage(-1);
      if (err == noErr) break;
      ASSERT_EQ(err, memFullErr);
      ASSERT_EQ(LiveHandleCount(), live);
      ASSERT_EQ(bytesof(object), packed);
    }
    // This holds for a background too: its texts were already shed by pack, so fast finds nothing
    // more to leave out.
    EXPECT_EQ(fastbytes(object), packed);
    dump(object);
  }
}

// Unpacking a list in place reads every entry before the list grows to hold them; when that
// growth (or any read) fails, nothing read may stay behind. Entries with small chunks take more
// room unpacked than packed, so the list must grow.
Handle smallprops() {
  return listhandle<uprop>({{1, texthandle(""), texthandle("")}, {2, texthandle(""), texthandle("")}});
}
Handle smallalts() { return listhandle<alt>({{1, texthandle("")}, {2, texthandle("")}}); }
Handle smallspots() {
  spot s{};
  s.type = 1;
  s.name = texthandle("a");
  s.userprops = smallprops();
  // The assignment copies handles, not what they hold. Name and properties are replaced at once,
  // or both spots would own the same handles and dumping the list would free them twice.
  spot t = s;
  t.name = texthandle("b");
  t.userprops = smallprops();
  return listhandle<spot>({s, t});
}

TEST_F(PackedObjects, ListsUnpackedInPlaceUnderShortageKeepNothing) {
  struct listkind {
    const char* name;
    Handle (*sample)();
    OSErr (*fastform)(Handle, Size*, Size*, Handle);
    OSErr (*unpacklist)(Handle);
    void (*dumplist)(Handle);
  };
  const listkind kinds[] = {
      {"spots", smallspots, fastspot, unpackspot, [](Handle h) { dumpspot(h); }},
      {"props", smallprops, fastprop, unpackprop, dumprop},
      {"alts", smallalts, fastalt, unpackalt, dumpalt},
  };
  for (const listkind& kind : kinds) {
    Handle list = kind.sample();
    const Size native = GetHandleSize(list);
    Handle out = NewHandle(0);
    Size used = 0, capacity = 0;
    ASSERT_EQ(kind.fastform(out, &used, &capacity, list), noErr);
    // The unpackers take the list without its leading length, so the copy starts at byte 4. It
    // must be made before the buffer is disposed of.
    const Bytes packed(*out + 4, *out + used);
    DisposeHandle(out);
    kind.dumplist(list);
    // Guards the premise of the test: if the packed form were not smaller, unpacking would not
    // have to grow the list and the failure of that step would go untested.
    ASSERT_LT(Size(packed.size()), native) << kind.name;
    for (long allowed = 0;; ++allowed) {
      Handle h = byteshandle(packed);
      // Counted with the packed handle already there, so after a failure that handle is the only
      // one left to dispose of.
      const long live = LiveHandleCount();
      SimulateMemoryShortage(allowed);
      const OSErr err = kind.unpacklist(h);
      SimulateMemoryShortage(-1);
      if (err == noErr) {
        EXPECT_EQ(GetHandleSize(h), native) << kind.name;
        kind.dumplist(h);
        break;
      }
      ASSERT_EQ(err, memFullErr) << kind.name << " " << allowed;
      ASSERT_EQ(LiveHandleCount(), live) << kind.name << " " << allowed;
      DisposeHandle(h);
    }
  }
}

TEST_F(PackedObjects, IotasInBothForms) {
  iota object{iotatag, 100, fourcc("HLnk"), texthandle("target"), nullptr, nullptr, samplealts(), nullptr};
  Handle record = recordhandle(object);
  ASSERT_EQ(packiota(record), noErr);
  const Bytes packed = bytesof(record);
  EXPECT_EQ(getbe32(&packed[16]), 0u);
  // The chunks start at byte 32 with the data, "target", which is 6 bytes long.
  EXPECT_EQ(getbe32(&packed[32]), 6u);
  ASSERT_EQ(unpackiota(record), noErr);
  EXPECT_EQ(GetHandleSize(record), Size(sizeof(iota)));
  EXPECT_EQ(textof(recordsof<iota>(record)->data), "target");
  EXPECT_EQ(countof<alt>(recordsof<iota>(record)->alts), 2);
  iota* back = recordsof<iota>(record);
  back->tag = legacyiotatag;
  back->name = NewHandle(0);
  DisposeHandle(back->data);
  back->data = nullptr;
  ASSERT_EQ(packlegacyiota(record), noErr);
  EXPECT_EQ(getbe32(*record + 32), 0u);  // the data chunk is always there in the older form
  ASSERT_EQ(unpacklegacyiota(record), noErr);
  // The null data therefore comes back as an empty handle after a round trip through the older
  // form.
  EXPECT_NE(recordsof<iota>(record)->data, nullptr);
  Handle h = record;
  // The record is copied first so that its parts can be freed one by one, the record itself last.
  // The attachments go through dumpalt, as the entries own handles too.
  iota last = *recordsof<iota>(h);
  DisposeHandle(last.data);
  DisposeHandle(last.name);
  dumpalt(last.alts);
  DisposeHandle(h);
}

}  // namespace
