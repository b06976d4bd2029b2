// Project store: exact bytes of new stores and records, id reuse, extents, growth, compaction, damage.
#include "store/storefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "objectbuilders.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/pstring.h"
#include "tests/support/tempdir.h"

namespace {

using Bytes = std::vector<UInt8>;

// A store in a fresh folder, opened through the engine's own calls.
class StoreFile : public testing::Test {
 protected:
  // The store is created but left closed. Tests call open() themselves, so those that verify or
  // delete a closed file can start at once.
  void SetUp() override {
    FSRef ref{};
    Boolean isFolder = false;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &ref, &isFolder), noErr);
    volume_ = ref.volume;
    folder_ = SInt32(ref.node);
    SetPascal(name_, "Project");
    ASSERT_EQ(createstar(volume_, folder_, name_), noErr);
  }
  void TearDown() override {
    if (open_) {
      EXPECT_EQ(closestar(f()), noErr);
    }
  }

  // The pointer belongs to record_, and each open() replaces that record, so a pointer kept across
  // reopen() would dangle.
  file* f() { return record_.get(); }
  OSErr open() {
    // A fresh record for each attempt keeps state of an earlier store from carrying over. After a
    // refusal open_ is false, so TearDown does not close a store that never opened.
    record_ = std::make_unique<file>();
    const OSErr err = openstar(volume_, folder_, name_, f());
    open_ = err == noErr;
    return err;
  }
  void reopen() {
    // Set by hand, so that the flush does not depend on whether the calls before it raised the
    // flag. What the test checks after reopening then comes from the file.
    f()->dirty = 1;
    ASSERT_EQ(flushstar(f()), noErr);
    ASSERT_EQ(closestar(f()), noErr);
    open_ = false;
    ASSERT_EQ(open(), noErr);
  }
  void closefile() {
    if (open_) {
      EXPECT_EQ(closestar(f()), noErr);
    }
    open_ = false;
  }
  std::string path() const { return dir_.file("Project"); }
  Bytes filebytes() const {
    std::ifstream in(path(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void writefilebytes(const Bytes& bytes) const {
    // Truncating matters when the new contents are shorter, since old bytes would otherwise remain
    // at the end.
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
  }
  SInt32 add(size_t size, char fill) {
    Handle h = texthandle(std::string(size, fill));
    SInt32 id = -1;
    EXPECT_EQ(addstar(f(), &id, h), noErr);
    DisposeHandle(h);
    return id;
  }
  SInt32 positionof(SInt32 id) {
    SInt32 position = 0;
    EXPECT_EQ(idtoffset(f(), id, &position), noErr);
    return position;
  }
  std::string get(SInt32 id) {
    Handle h = NewHandle(0);
    EXPECT_EQ(getstar(f(), id, h), noErr);
    std::string text = textof(h);
    DisposeHandle(h);
    return text;
  }
  // The tiling of the file after the offset table: every record and extent in position order.
  void expecttiled() {
    const starheader& h = f()->header;
    // Records begin after 1024 bytes of header and four bytes per id slot: with 128 slots, at 1024
    // + 512 = 1536.
    SInt64 p = 1024 + 4 * SInt64(h.idcapacity);
    long extent = 0;
    while (p < h.storelength) {
      // Only the next extent is compared, so the extents must be sorted by position. One that was
      // out of order would be read as a record and fail the checks below.
      if (extent < h.freecount && h.extents[size_t(extent)].position == p) {
        p += h.extents[size_t(extent++)].length;
        continue;
      }
      Bytes header(12);
      std::ifstream in(path(), std::ios::binary);
      // Positions in the store count from header.base, not from the start of the file.
      in.seekg(h.base + p);
      in.read(reinterpret_cast<char*>(header.data()), 12);
      // A record starts with three big-endian words: its id, the data length and the length of the
      // whole block. The walk advances by the block length, since padding may follow the data.
      const SInt32 block = getbe32s(&header[8]);
      ASSERT_GE(block, 64) << p;
      // The id's slot must point back to this very place, so a leftover copy of a moved record
      // would not pass.
      ASSERT_EQ(positionof(getbe32s(&header[0])), p);
      p += block;
    }
    // Landing exactly on the store's length with every extent used shows that records and extents
    // leave no gap and do not overlap.
    EXPECT_EQ(p, h.storelength);
    EXPECT_EQ(extent, h.freecount);
  }

  TempDir dir_;
  SInt16 volume_ = 0;
  SInt32 folder_ = 0;
  Str255 name_{};
  std::unique_ptr<file> record_;
  bool open_ = false;
};

TEST_F(StoreFile, NewStoreIsExactly1536Bytes) {
  Bytes expected(1536, 0);
  // The store length at offset 4 is 0x600, or 1536: the 1024-byte header plus the 0x80 = 128 slots
  // at offset 16, four bytes each. All unlisted bytes must be zero.
  for (auto [offset, value] : {std::pair{0, 0x00020006}, {4, 0x600}, {16, 0x80}, {48, 0x35000}})
    putbe32(&expected[size_t(offset)], UInt32(value));
  EXPECT_EQ(filebytes(), expected);
}

TEST_F(StoreFile, RecordBlocksAndTheirPositions) {
  ASSERT_EQ(open(), noErr);
  // A block is the 12-byte record header plus the data, rounded up to a multiple of 64. So 0 and
  // 52 bytes both take 64, while 53 bytes make 65 and take 128.
  EXPECT_EQ(add(0, 'a'), 0);
  EXPECT_EQ(positionof(0), 1536);
  EXPECT_EQ(add(52, 'b'), 1);
  EXPECT_EQ(positionof(1), 1600);
  EXPECT_EQ(add(53, 'c'), 2);
  EXPECT_EQ(positionof(2), 1664);
  EXPECT_EQ(f()->header.storelength, 1664 + 128);
  reopen();
  const Bytes bytes = filebytes();
  ASSERT_EQ(bytes.size(), 1792u);
  EXPECT_EQ(Bytes(bytes.begin() + 1600, bytes.begin() + 1612), (Bytes{0, 0, 0, 1, 0, 0, 0, 52, 0, 0, 0, 64}));
  // Slot 2 of the offset table, four bytes per slot, holds the position of record 2.
  EXPECT_EQ(getbe32(&bytes[1024 + 8]), 1664u);
  EXPECT_EQ(get(2), std::string(53, 'c'));
  SInt32 size = 0;
  EXPECT_EQ(sizestar(f(), 1, &size), noErr);
  EXPECT_EQ(size, 52);
}

TEST_F(StoreFile, IdsAreReusedAndSameSizeRewritesStayInPlace) {
  ASSERT_EQ(open(), noErr);
  // Each record takes 64 bytes, at 1536, 1600, 1664 and 1728. Ids 1 and 2 are neighbours, so
  // freeing both leaves one extent of 128 bytes from 1600.
  for (int i = 0; i < 4; ++i) add(20, char('a' + i));
  ASSERT_EQ(delstar(f(), 1), noErr);
  ASSERT_EQ(delstar(f(), 2), noErr);
  EXPECT_EQ(f()->header.freecount, 1);  // the two freed blocks merged
  EXPECT_EQ(f()->header.extents[0].position, 1600);
  EXPECT_EQ(f()->header.extents[0].length, 128);
  EXPECT_EQ(getstar(f(), 2, nullptr), kBadStoreId);
  EXPECT_EQ(add(10, 'x'), 2);  // most recently freed first
  EXPECT_EQ(add(10, 'y'), 1);
  const SInt32 before = positionof(3);
  // Twenty bytes need the same 64-byte block as before, so the record stays. The 200 bytes further
  // down need 212, rounded up to 256, so the record moves but keeps its id.
  Handle same = texthandle(std::string(20, 'z'));
  ASSERT_EQ(savestar(f(), 3, same), noErr);
  EXPECT_EQ(positionof(3), before);
  Handle longer = texthandle(std::string(200, 'w'));
  ASSERT_EQ(savestar(f(), 3, longer), noErr);
  EXPECT_NE(positionof(3), before);
  EXPECT_EQ(get(3), std::string(200, 'w'));
  DisposeHandle(same);
  DisposeHandle(longer);
  reopen();
  EXPECT_EQ(get(1), std::string(10, 'y'));
  expecttiled();
}

TEST_F(StoreFile, BadIdsAndForeignRecordHeaders) {
  ASSERT_EQ(open(), noErr);
  add(8, 'a');
  add(8, 'b');
  EXPECT_EQ(getstar(f(), 2, nullptr), kBadStoreId);
  EXPECT_EQ(getstar(f(), -1, nullptr), kBadStoreId);
  // Only the slot changes. The header found at that position still says id 0, and the mismatch is
  // what makes the read fail.
  ASSERT_EQ(newoffset(f(), 1, positionof(0)), noErr);  // slot 1 now names record 0's block
  EXPECT_EQ(getstar(f(), 1, nullptr), kBadStoreId);
  ASSERT_EQ(newoffset(f(), 1, 99999), noErr);  // outside the store
  EXPECT_EQ(getstar(f(), 1, nullptr), kBadStoreId);
}

TEST_F(StoreFile, NamesComeFromTheRecordsTail) {
  ASSERT_EQ(open(), noErr);
  std::string text;
  for (int i = 0; i < 300; ++i) text += char('0' + i % 10);
  Handle h = texthandle(text);
  SInt32 id = 0;
  ASSERT_EQ(addstar(f(), &id, h), noErr);
  DisposeHandle(h);
  const SInt32 shortid = add(3, 's');
  std::array<UInt8, 260> buffer;
  // The filler shows which bytes namestar leaves alone.
  buffer.fill(0xEE);
  ASSERT_EQ(namestar(f(), id, buffer.data()), noErr);
  // The buffer takes the last 260 bytes of the record, so of 300 characters the first 40 are
  // dropped. A shorter record is set against the buffer's end: three bytes land at 257 to 259 and
  // byte 256 keeps the filler.
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), text.substr(40));
  buffer.fill(0xEE);
  ASSERT_EQ(namestar(f(), shortid, buffer.data()), noErr);
  EXPECT_EQ(buffer[256], 0xEE);
  EXPECT_EQ(std::string(buffer.begin() + 257, buffer.end()), "sss");
}

TEST_F(StoreFile, OffsetTableGrowsPast128Ids) {
  ASSERT_EQ(open(), noErr);
  // Sizes run from 0 to 69, so blocks of 64 and of 128 bytes both lie behind the table when it has
  // to grow.
  for (int i = 0; i < 128; ++i) ASSERT_EQ(add(size_t(i % 70), char('A' + i % 26)), i);
  SInt32 growth = 0;
  ASSERT_EQ(totalstar(f(), 1, &growth), noErr);
  EXPECT_EQ(growth, 64);  // the first block after the table covers 16 ids
  EXPECT_EQ(add(5, '!'), 128);
  EXPECT_EQ(f()->header.idcapacity, 256);
  // The larger table ends at 1024 + 4 * 256 = 2048, so records that began at 1536 must have been
  // moved out of its way, with their slots updated.
  for (int i = 0; i < 128; ++i) EXPECT_GE(positionof(i), 1024 + 4 * 256);
  reopen();
  const Bytes bytes = filebytes();
  EXPECT_EQ(getbe32(&bytes[1024 + 4 * 128]), UInt32(positionof(128)));
  // Slot 128 is in use; slots 129 to 255 must be zero, which is 127 * 4 = 508 bytes.
  EXPECT_EQ(Bytes(bytes.begin() + 1024 + 4 * 129, bytes.begin() + 2048), Bytes(512 - 4, 0));  // the new page
  for (int i = 0; i < 128; ++i) ASSERT_EQ(get(i), std::string(size_t(i % 70), char('A' + i % 26))) << i;
  EXPECT_EQ(get(128), "!!!!!");
  expecttiled();
  SInt32 none = 0;
  // With 129 ids given out, 100 more make 229, which still fits the 256 slots, so no growth is
  // due.
  ASSERT_EQ(totalstar(f(), 100, &none), noErr);
  EXPECT_EQ(none, 0);
}

TEST_F(StoreFile, AFullExtentTableJoinsTheClosestExtents) {
  ASSERT_EQ(open(), noErr);
  for (int i = 0; i < 140; ++i) add(size_t(10 + i), char('a' + i % 26));
  // This frees 65 blocks, each followed by a live record, so no two of them touch and simple
  // merging cannot reduce their number.
  for (int i = 0; i < 130; i += 2) ASSERT_EQ(delstar(f(), i), noErr);
  // The table holds at most 64 extents, so the 65th freed block forces a join.
  EXPECT_EQ(f()->header.freecount, 64);
  SInt64 free = 0;
  for (long i = 0; i < f()->header.freecount; ++i) free += f()->header.extents[size_t(i)].length;
  // freebytes is kept apart from the extents, so joining must leave it equal to their sum.
  EXPECT_EQ(free, f()->header.freebytes);
  // Joining two extents means the records between them have to move, so each live one is read
  // again through its slot.
  for (int i = 1; i < 140; i += 2) ASSERT_EQ(get(i), std::string(size_t(10 + i), char('a' + i % 26))) << i;
  reopen();
  expecttiled();
}

TEST_F(StoreFile, CompactionRemovesAllFreeSpace) {
  ASSERT_EQ(open(), noErr);
  for (int i = 0; i < 10; ++i) add(size_t(30 * i), char('a' + i));
  // Ids 4 and 5 are neighbours while 1 and 8 stand alone, so free space lies in several places
  // between live records.
  for (int i : {1, 4, 5, 8}) ASSERT_EQ(delstar(f(), i), noErr);
  ASSERT_EQ(compactstar(f()), noErr);
  EXPECT_EQ(f()->header.freecount, 0);
  EXPECT_EQ(f()->header.freebytes, 0);
  reopen();
  EXPECT_EQ(SInt32(filebytes().size()), f()->header.storelength);
  for (int i : {0, 2, 3, 6, 7, 9}) EXPECT_EQ(get(i), std::string(size_t(30 * i), char('a' + i)));
  expecttiled();

  // Only free space at the end: the file is cut.
  const SInt32 length = f()->header.storelength;
  ASSERT_EQ(delstar(f(), 9), noErr);
  ASSERT_EQ(compactstar(f()), noErr);
  // Record 9 has 270 bytes; with its header that is 282, rounded up to a block of 320.
  EXPECT_EQ(f()->header.storelength, length - 320);
  reopen();
  EXPECT_EQ(SInt32(filebytes().size()), length - 320);
}

TEST_F(StoreFile, DamagedOrResizedFilesAreRefused) {
  ASSERT_EQ(open(), noErr);
  add(40, 'a');
  reopen();
  closefile();
  const Bytes good = filebytes();
  struct Damage {
    const char* what;
    long offset;
    SInt32 value;
  };
  const std::vector<Damage> damages{
      {"extent count", 12, 65},         {"capacity below next id", 16, 0},  {"capacity not a page", 16, 129},
      {"next id", 20, 129},             {"freed count", 24, 5},             {"freed head", 28, 7},
      {"base", 32, 100000},             {"negative base", 32, -4},          {"table past the store", 16, 1 << 20},
      {"version", 0, 0x00010000},       {"free bytes", 8, 64},
  };
  for (const Damage& d : damages) {
    Bytes bad = good;
    putbe32(&bad[size_t(d.offset)], UInt32(d.value));
    // A head has meaning when at least one id is freed, so the freed count at offset 24 is raised
    // to one as well.
    if (std::string(d.what) == "freed head") putbe32(&bad[24], 1);
    writefilebytes(bad);
    EXPECT_EQ(open(), kBadStoreFile) << d.what;
  }
  Bytes extents = good;  // an extent outside the store
  // The count and the free bytes agree with the extent written at 512, leaving its position as the
  // fault: 4096 lies past the store's end at 1536 + 64 = 1600.
  putbe32(&extents[12], 1);
  putbe32(&extents[8], 64);
  putbe32(&extents[512], 4096);
  putbe32(&extents[516], 64);
  writefilebytes(extents);
  EXPECT_EQ(open(), kBadStoreFile);
  // The file must be exactly as long as its header says, so one byte less and one byte more are
  // both refused.
  Bytes truncated(good.begin(), good.end() - 1);
  writefilebytes(truncated);
  EXPECT_EQ(open(), kBadStoreFile);
  Bytes extended = good;
  extended.push_back(0);
  writefilebytes(extended);
  EXPECT_EQ(open(), kBadStoreFile);
  // The untouched bytes must still open, which shows that the refusals came from the damage and
  // not from the way the file is rewritten.
  writefilebytes(good);
  EXPECT_EQ(open(), noErr);
}

TEST_F(StoreFile, OverlappingExtentsRecordsAndIdsAreRefused) {
  ASSERT_EQ(open(), noErr);
  // The blocks are 64, 256 and 64 bytes long, at 1536, 1600 and 1856. Deleting the middle one
  // leaves an extent with a live record on either side.
  const SInt32 a = add(40, 'a'), b = add(200, 'b'), c = add(40, 'c');
  const SInt32 at = positionof(a), bt = positionof(b), ct = positionof(c);
  ASSERT_EQ(delstar(f(), b), noErr);
  reopen();
  ASSERT_EQ(f()->header.freecount, 1);
  ASSERT_EQ(f()->header.extents[0].position, bt);
  closefile();
  const Bytes good = filebytes();
  // Each pair is a file offset and the word to put there, applied to a fresh copy of the good
  // file, so damage does not add up from case to case.
  auto with = [&](std::initializer_list<std::pair<long, SInt32>> words) {
    Bytes bad = good;
    for (auto [offset, value] : words) putbe32(&bad[size_t(offset)], UInt32(value));
    return bad;
  };
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  // Related words are changed together so that the named conflict remains. An extent of 264 bytes
  // reaches 8 bytes into the last record, and the free bytes at offset 8 follow it. A record of
  // 100 bytes rightly needs a block of 128, which then runs into the extent.
  const Damage damages[] = {
      {"extent moved onto the first record", with({{512, at}})},
      {"extent moved onto the last record", with({{512, ct}})},
      {"extent starting inside a record", with({{512, at + 32}})},
      {"extent reaching into the next record", with({{516, 264}, {8, 264}})},
      {"two ids owning one block", with({{1024 + 4 * c, at}})},
      {"a slot inside another record", with({{1024 + 4 * c, at + 32}})},
      {"a record grown over the extent", with({{at + 4, 100}, {at + 8, 128}})},
      {"a record header claiming another id", with({{ct, a}})},
      {"a freed id still counted as live", with({{24, 0}})},
      {"a live id at the head of the freed ids", with({{28, a}})},
      {"the freed ids running into a live id", with({{24, 2}, {1024 + 4 * b, c}})},
  };
  for (const Damage& d : damages) {
    writefilebytes(d.bytes);
    EXPECT_EQ(open(), kBadStoreFile) << d.what;
  }
  writefilebytes(good);
  ASSERT_EQ(open(), noErr);
  EXPECT_EQ(get(a), std::string(40, 'a'));
  EXPECT_EQ(get(c), std::string(40, 'c'));
}

TEST_F(StoreFile, VerifyCodes) {
  EXPECT_EQ(verifystar(volume_, folder_, name_), 1000);
  Str255 missing;
  SetPascal(missing, "Missing");
  EXPECT_EQ(verifystar(volume_, folder_, missing), 1001);
  ASSERT_EQ(open(), noErr);
  // The same file that gave 1000 when closed gives 1002 while it is open, so closefile() has to
  // come before the damage cases.
  EXPECT_EQ(verifystar(volume_, folder_, name_), 1002);
  closefile();
  const Bytes good = filebytes();
  const std::vector<std::pair<std::function<void(Bytes&)>, SInt32>> cases{
      {[](Bytes& b) { putbe32(&b[0], 0x00010000); }, 1004},
      {[](Bytes& b) { putbe32(&b[0], 0x00020007); }, 1003},
      {[](Bytes& b) { putbe32(&b[48], 0x00035001); }, 1005},
      {[](Bytes& b) { b.resize(1000); }, 1010},
  };
  for (const auto& [damage, code] : cases) {
    Bytes bad = good;
    damage(bad);
    writefilebytes(bad);
    EXPECT_EQ(verifystar(volume_, folder_, name_), code);
  }
  std::filesystem::create_directory(dir_.file("Folder"));
  Str255 folder;
  SetPascal(folder, "Folder");
  EXPECT_EQ(verifystar(volume_, folder_, folder), 1009);
  // verifystr turns a verification code into an error number. Several codes share one error, and
  // -43 passes through unchanged.
  for (auto [code, error] : {std::pair{1000, 0}, {1001, 70}, {1002, 70}, {1003, 57}, {1004, 69}, {1005, 189},
                             {1006, 203}, {1007, 216}, {1009, 57}, {1010, 57}, {-43, -43}})
    EXPECT_EQ(verifystr(code), error);
}

TEST_F(StoreFile, MovesCopyThroughTheBufferFromTheStart) {
  ASSERT_EQ(open(), noErr);
  const SInt32 a = add(100, 'a');
  const SInt32 b = add(100, 'b');
  // Adding 12 skips both record headers, so the data of a is replaced while its id and lengths
  // stay valid for the read that follows.
  ASSERT_EQ(filemove(f(), positionof(b) + 12, positionof(a) + 12, 100), noErr);
  EXPECT_EQ(get(a), std::string(100, 'b'));
  Handle h = NewHandle(0);
  // The handle is made before the shortage begins, so the failures come from the store calls
  // themselves. The later call with -1 ends the shortage for the code after it.
  SimulateMemoryShortage(0);
  EXPECT_EQ(filemove(f(), positionof(b), positionof(a), 100), memFullErr);
  EXPECT_EQ(getstar(f(), b, h), memFullErr);
  SimulateMemoryShortage(-1);
  DisposeHandle(h);
}

TEST_F(StoreFile, DeleteStar) {
  EXPECT_EQ(deletestar(volume_, folder_, name_), noErr);
  EXPECT_EQ(verifystar(volume_, folder_, name_), 1001);
}

}  // namespace
