// Tests of the resource fork format and the Resource Manager calls over the chain of open files.
#include "platform/core/resourcefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "tests/support/tempdir.h"

namespace {

constexpr ResType kText = fourcc("TEXT");
constexpr ResType kData = fourcc("DATA");

// A fork in memory that a test can inspect and make fail.
struct MemoryFork {
  std::string bytes;
  bool writable = true;
  bool failWrites = false;
  int writes = 0;
};

// The storage shares the fork, so a file left open outlives the test's own variable.
class MemoryStorage final : public ResourceStorage {
 public:
  explicit MemoryStorage(std::shared_ptr<MemoryFork> fork) : fork_(std::move(fork)) {}
  bool readAll(std::string* bytes) override {
    *bytes = fork_->bytes;
    return true;
  }
  bool writeAll(std::string_view bytes) override {
    if (fork_->failWrites) return false;
    fork_->bytes.assign(bytes);
    ++fork_->writes;
    return true;
  }
  bool writable() const override { return fork_->writable; }

 private:
  std::shared_ptr<MemoryFork> fork_;
};

std::shared_ptr<MemoryFork> memoryFork(std::string bytes, bool writable = true) {
  auto fork = std::make_shared<MemoryFork>();
  fork->bytes = std::move(bytes);
  fork->writable = writable;
  return fork;
}

short openMemory(const std::shared_ptr<MemoryFork>& fork, SInt8 permission = fsRdWrPerm) {
  return OpenResStorage(std::make_unique<MemoryStorage>(fork), permission);
}

std::string pascal(std::string_view text) { return std::string(1, char(text.size())) + std::string(text); }

ConstStr255Param pstr(const std::string& p) { return reinterpret_cast<ConstStr255Param>(p.data()); }

Handle handleOf(std::string_view bytes) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(bytes.data(), &h, Size(bytes.size())), noErr);
  return h;
}

std::string textOf(Handle h) { return h == nullptr ? "<null>" : std::string(*h, size_t(GetHandleSize(h))); }

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

size_t be32(std::string_view bytes, size_t at) {
  size_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | UInt8(bytes[at + i]);
  return value;
}

std::string forkOf(const std::vector<ResourceForkItem>& items) {
  std::string fork;
  EXPECT_EQ(BuildResourceFork(items, 0, {}, &fork), noErr);
  return fork;
}

// Two types, a named and an unnamed resource, attributes, and data of different sizes.
std::string sampleFork() {
  return forkOf({{kText, 128, resPurgeable, std::string_view("Hello"), "hello world"},
                 {kData, -4, 0, std::nullopt, std::string("\0\1\2", 3)},
                 {kText, 129, resProtected, std::string_view(""), ""}});
}

// Every test leaves the chain empty and leaks no handle.
class ResourceFileTest : public ::testing::Test {
 protected:
  void SetUp() override { handlesBefore_ = LiveHandleCount(); }
  void TearDown() override {
    short top = -1;
    while (GetTopResourceFile(&top) == noErr) CloseResFile(top);
    EXPECT_EQ(LiveHandleCount(), handlesBefore_);
  }
  long handlesBefore_ = 0;
};

TEST_F(ResourceFileTest, WrittenFileReopensWithSameContent) {
  TempDir dir;
  const std::string path = dir.file("sample.rsrc");
  FSCreateResFile(path);
  ASSERT_EQ(ResError(), noErr);
  short ref = FSOpenResFile(path, fsRdWrPerm);
  ASSERT_GT(ref, 0);
  EXPECT_EQ(Count1Types(), 0);

  const std::string name = pascal("Caf\x8E notes");  // Mac Roman bytes survive as they are
  AddResource(handleOf("first"), kText, 128, pstr(name));
  ASSERT_EQ(ResError(), noErr);
  AddResource(handleOf(std::string("\0\xFF", 2)), kData, -1, nullptr);
  AddResource(handleOf(""), kText, 300, nullptr);
  Handle withAttrs = Get1Resource(kText, 300);
  SetResAttrs(withAttrs, resLocked | resPreload | resChanged);
  CloseResFile(ref);
  ASSERT_EQ(ResError(), noErr);
  EXPECT_EQ(CurResFile(), 0);

  ref = FSOpenResFile(path, fsRdPerm);
  ASSERT_GT(ref, 0);
  ASSERT_EQ(Count1Types(), 2);
  ResType type = 0;
  Get1IndType(&type, 1);
  EXPECT_EQ(type, kText);
  Get1IndType(&type, 2);
  EXPECT_EQ(type, kData);
  Get1IndType(&type, 3);
  EXPECT_EQ(type, 0u);
  EXPECT_EQ(Count1Resources(kText), 2);

  Handle first = Get1IndResource(kText, 1);
  short id = 0;
  Str255 gotName;
  GetResInfo(first, &id, &type, gotName);
  EXPECT_EQ(id, 128);
  EXPECT_EQ(type, kText);
  EXPECT_EQ(std::string(PascalView(gotName)), name.substr(1));
  EXPECT_EQ(textOf(first), "first");
  EXPECT_EQ(GetResAttrs(first), 0);
  EXPECT_EQ(GetResourceSizeOnDisk(first), 5);

  Handle empty = Get1Resource(kText, 300);
  EXPECT_EQ(textOf(empty), "");
  EXPECT_EQ(GetResAttrs(empty), resLocked | resPreload);  // resChanged is never stored
  GetResInfo(empty, nullptr, nullptr, gotName);
  EXPECT_EQ(gotName[0], 0);

  EXPECT_EQ(textOf(Get1Resource(kData, -1)), std::string("\0\xFF", 2));
  EXPECT_EQ(Get1NamedResource(kText, pstr(pascal("CAF\x8E NOTES"))), first);
}

TEST_F(ResourceFileTest, ParseGivesBackWhatWasBuilt) {
  const std::string fork = sampleFork();
  ResourceForkMap map;
  ASSERT_EQ(ParseResourceFork(fork, &map), noErr);
  ASSERT_EQ(map.entries.size(), 3u);
  // Grouped by type in order of first appearance.
  const ResourceForkEntry& hello = map.entries[0];
  EXPECT_EQ(hello.type, kText);
  EXPECT_EQ(hello.id, 128);
  EXPECT_EQ(hello.attributes, resPurgeable);
  EXPECT_TRUE(hello.named);
  EXPECT_EQ(hello.name, "Hello");
  EXPECT_EQ(fork.substr(hello.dataStart, hello.dataLength), "hello world");
  EXPECT_EQ(map.entries[1].id, 129);
  EXPECT_TRUE(map.entries[1].named);
  EXPECT_EQ(map.entries[1].dataLength, 0u);
  EXPECT_EQ(map.entries[2].type, kData);
  EXPECT_FALSE(map.entries[2].named);

  std::string empty;
  ASSERT_EQ(BuildResourceFork({}, 0, {}, &empty), noErr);
  EXPECT_EQ(empty.size(), 256u + 30u);  // header, reserved bytes and a map with no types
  ASSERT_EQ(ParseResourceFork(empty, &map), noErr);
  EXPECT_TRUE(map.entries.empty());
}

TEST_F(ResourceFileTest, DamagedForksAreRefused) {
  const std::string good = sampleFork();
  const size_t mapOffset = 256 + (4 + 11) + 4 + (4 + 3);
  ASSERT_EQ(be32(good, 4), mapOffset);
  auto patched = [&](size_t at, std::string_view bytes) {
    std::string fork = good;
    fork.replace(at, bytes.size(), bytes);
    return fork;
  };
  const size_t typeList = mapOffset + 28;
  const size_t firstReference = typeList + 2 + 2 * 8;  // 'TEXT' 128, named "Hello"
  struct Case {
    const char* what;
    std::string fork;
    OSErr expected;
  };
  const std::vector<Case> cases = {
      {"empty", "", eofErr},
      {"shorter than the header", good.substr(0, 10), eofErr},
      {"truncated map", good.substr(0, good.size() - 1), eofErr},
      {"truncated data", good.substr(0, 260), eofErr},
      {"map offset past the end", patched(4, std::string("\x7F\0\0\0", 4)), eofErr},
      {"map length too small", patched(12, std::string("\0\0\0\x10", 4)), mapReadErr},
      {"type list offset outside the map", patched(mapOffset + 24, "\xFF\xF0"), mapReadErr},
      {"name list offset outside the map", patched(mapOffset + 26, "\xFF\xF0"), mapReadErr},
      {"type count too large", patched(typeList, "\x7F\xFF"), mapReadErr},
      {"resource count too large", patched(typeList + 2 + 4, "\x7F\xFF"), mapReadErr},
      {"reference list outside the map", patched(typeList + 2 + 6, "\xFF\x00"), mapReadErr},
      {"name offset outside the name list", patched(firstReference + 2, "\x7F\x00"), mapReadErr},
      {"data offset outside the data area", patched(firstReference + 5, "\x7F\x00\x00"), mapReadErr},
      {"data length past the data area", patched(256, "\x7F\xFF\xFF\xFF"), mapReadErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fork = memoryFork(c.fork);
    EXPECT_EQ(openMemory(fork), -1);
    EXPECT_EQ(ResError(), c.expected);
  }

  // The same for a truncated copy of a file on disk.
  TempDir dir;
  const std::string path = dir.file("truncated.rsrc");
  writeFile(path, good.substr(0, good.size() / 2));
  EXPECT_EQ(FSOpenResFile(path, fsRdPerm), -1);
  EXPECT_EQ(ResError(), eofErr);
  EXPECT_EQ(FSOpenResFile(dir.file("missing.rsrc"), fsRdPerm), -1);
  EXPECT_EQ(ResError(), fnfErr);
  short top = 0;
  EXPECT_EQ(GetTopResourceFile(&top), resFNotFound);
}

// Mutated copies of a valid fork (bytes overwritten at random, seeded) either open, and then every
// resource reads, or are refused with eofErr or mapReadErr.
TEST_F(ResourceFileTest, MutatedForksOpenOrFailCleanly) {
  const std::string good = sampleFork();
  std::mt19937 random(20261216);
  int opened = 0;
  for (int round = 0; round < 3000; ++round) {
    auto fork = memoryFork(good);
    // Half the rounds damage only the map, where the offsets and counts are.
    const size_t mapOffset = be32(good, 4);
    const bool mapOnly = round % 2 == 0;
    const int flips = 1 + int(random() % 6);
    for (int i = 0; i < flips; ++i) {
      const size_t at = mapOnly ? mapOffset + random() % (good.size() - mapOffset) : random() % good.size();
      fork->bytes[at] = char(random());
    }
    if (round % 7 == 0) fork->bytes.resize(random() % fork->bytes.size());
    const short ref = openMemory(fork, fsRdPerm);
    if (ref == -1) {
      EXPECT_TRUE(ResError() == eofErr || ResError() == mapReadErr) << ResError();
      continue;
    }
    ++opened;
    for (short t = 1; t <= Count1Types(); ++t) {
      ResType type = 0;
      Get1IndType(&type, t);
      for (short i = 1; i <= Count1Resources(type); ++i) EXPECT_NE(Get1IndResource(type, i), nullptr);
    }
    CloseResFile(ref);
  }
  EXPECT_GT(opened, 0);
}

TEST_F(ResourceFileTest, ChainIsSearchedFromTheCurrentFileDown) {
  auto bottom = memoryFork(forkOf({{kText, 128, 0, std::nullopt, "bottom"}, {kText, 5, 0, std::nullopt, "only below"}}));
  auto top = memoryFork(forkOf({{kText, 128, 0, std::string_view("Shared"), "top"}}));
  const short bottomRef = openMemory(bottom);
  const short topRef = openMemory(top);
  ASSERT_GT(bottomRef, 0);
  ASSERT_GT(topRef, 0);
  EXPECT_NE(bottomRef, topRef);
  EXPECT_EQ(CurResFile(), topRef);

  Handle found = GetResource(kText, 128);
  EXPECT_EQ(textOf(found), "top");
  EXPECT_EQ(Get1Resource(kText, 999), nullptr);
  EXPECT_EQ(GetResource(kText, 128), found);  // the same resource gives the same handle
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(HomeResFile(found), topRef);
  EXPECT_EQ(Get1Resource(kText, 5), nullptr);
  EXPECT_EQ(ResError(), resNotFound);
  EXPECT_EQ(textOf(GetResource(kText, 5)), "only below");
  EXPECT_EQ(CountResources(kText), 3);
  EXPECT_EQ(Count1Resources(kText), 1);
  EXPECT_EQ(textOf(GetIndResource(kText, 3)), "only below");
  EXPECT_EQ(GetIndResource(kText, 4), nullptr);
  EXPECT_EQ(GetIndResource(kText, 0), nullptr);
  EXPECT_EQ(textOf(GetNamedResource(kText, pstr(pascal("shared")))), "top");
  EXPECT_EQ(UniqueID(kText), 129);

  short walked = 0;
  ASSERT_EQ(GetTopResourceFile(&walked), noErr);
  EXPECT_EQ(walked, topRef);
  ASSERT_EQ(GetNextResourceFile(walked, &walked), noErr);
  EXPECT_EQ(walked, bottomRef);
  ASSERT_EQ(GetNextResourceFile(walked, &walked), noErr);
  EXPECT_EQ(walked, -1);

  UseResFile(bottomRef);
  EXPECT_EQ(textOf(GetResource(kText, 128)), "bottom");
  EXPECT_EQ(GetNamedResource(kText, pstr(pascal("Shared"))), nullptr);  // the top file is above
  UseResFile(999);
  EXPECT_EQ(ResError(), resFNotFound);
  EXPECT_EQ(CurResFile(), bottomRef);

  // Released and detached handles leave the map; the next read makes a new handle.
  UseResFile(topRef);
  ReleaseResource(found);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_FALSE(IsHandleValid(found));
  Handle again = GetResource(kText, 128);
  DetachResource(again);
  EXPECT_EQ(HomeResFile(again), -1);
  EXPECT_EQ(ResError(), resNotFound);
  CloseResFile(topRef);
  EXPECT_EQ(textOf(again), "top");  // detached: the caller's now
  DisposeHandle(again);
  EXPECT_EQ(CurResFile(), bottomRef);
  CloseResFile(topRef);
  EXPECT_EQ(ResError(), resFNotFound);
}

TEST_F(ResourceFileTest, OpeningAnOpenFileGivesItsNumber) {
  TempDir dir;
  const std::string first = dir.file("first.rsrc");
  const std::string second = dir.file("second.rsrc");
  FSCreateResFile(first);
  FSCreateResFile(second);
  const short firstRef = FSOpenResFile(first, fsRdWrPerm);
  const short secondRef = FSOpenResFile(second, fsRdWrPerm);
  EXPECT_EQ(FSOpenResFile(dir.path() + "/./first.rsrc", fsRdWrPerm), firstRef);
  EXPECT_EQ(CurResFile(), secondRef);  // an open file is not made current again
  short top = 0;
  GetTopResourceFile(&top);
  EXPECT_EQ(top, secondRef);
  FSCreateResFile(first);
  EXPECT_EQ(ResError(), dupFNErr);
}

TEST_F(ResourceFileTest, GetIndStringReadsListEntries) {
  const std::string list = std::string("\0\3", 2) + pascal("one") + pascal("") + pascal("three");
  auto fork = memoryFork(forkOf({{fourcc("STR#"), 1000, 0, std::nullopt, list},
                          {fourcc("STR#"), 1001, 0, std::nullopt, std::string("\0\x05\x02x", 4)}}));
  ASSERT_GT(openMemory(fork), 0);
  struct Case {
    short id;
    short index;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {1000, 1, "one"}, {1000, 2, ""}, {1000, 3, "three"}, {1000, 4, ""}, {1000, 0, ""}, {1000, -1, ""},
      {1001, 1, ""},  // claims 5 entries and its first string runs past the data
      {1001, 2, ""},  {999, 1, ""},
  };
  for (const Case& c : cases) {
    Str255 text;
    text[0] = 9;
    GetIndString(text, c.id, c.index);
    EXPECT_EQ(std::string(PascalView(text)), c.expected) << c.id << "," << c.index;
  }
}

TEST_F(ResourceFileTest, ChangesAreWrittenOnCloseAndReadBack) {
  TempDir dir;
  const std::string path = dir.file("changes.rsrc");
  writeFile(path, forkOf({{kText, 1, 0, std::string_view("one"), "first"},
                          {kText, 2, 0, std::nullopt, "second"},
                          {kText, 3, 0, std::nullopt, "third"},
                          {kData, 1, 0, std::nullopt, "data"}}));
  short ref = FSOpenResFile(path, fsRdWrPerm);
  ASSERT_GT(ref, 0);

  Handle first = Get1Resource(kText, 1);
  SetHandleSize(first, 3);
  ChangedResource(first);
  SetResInfo(first, 10, pstr(pascal("ten")));
  ASSERT_EQ(ResError(), noErr);
  Handle second = Get1Resource(kText, 2);
  RemoveResource(second);
  ASSERT_EQ(ResError(), noErr);
  EXPECT_TRUE(IsHandleValid(second));  // removal hands the handle to the caller
  DisposeHandle(second);
  Handle third = Get1Resource(kText, 3);
  (*third)[0] = 'X';  // changed in memory without ChangedResource: not written
  Handle added = handleOf("added");
  AddResource(added, kText, Unique1ID(kText), pstr(pascal("new")));
  ASSERT_EQ(ResError(), noErr);
  ReleaseResource(added);  // changed and not yet written: stays
  EXPECT_TRUE(IsHandleValid(added));
  EXPECT_EQ(Count1Types(), 2);
  EXPECT_EQ(Get1IndResource(kText, 3), added);  // kept with its type
  CloseResFile(ref);
  ASSERT_EQ(ResError(), noErr);

  ref = FSOpenResFile(path, fsRdWrPerm);
  ASSERT_GT(ref, 0);
  EXPECT_EQ(Count1Resources(kText), 3);
  EXPECT_EQ(Get1Resource(kText, 1), nullptr);
  EXPECT_EQ(textOf(Get1NamedResource(kText, pstr(pascal("TEN")))), "fir");
  EXPECT_EQ(Get1Resource(kText, 2), nullptr);
  EXPECT_EQ(textOf(Get1Resource(kText, 3)), "third");
  EXPECT_EQ(textOf(Get1Resource(kText, 128)), "added");
  EXPECT_EQ(textOf(Get1Resource(kData, 1)), "data");

  // WriteResource writes at once; the file then opens elsewhere with the new data.
  Handle data = Get1Resource(kData, 1);
  PtrToXHand("rewritten", data, 9);
  ChangedResource(data);
  WriteResource(data);
  ASSERT_EQ(ResError(), noErr);
  ResourceForkMap map;
  const std::string onDisk = fileBytes(path);
  ASSERT_EQ(ParseResourceFork(onDisk, &map), noErr);
  bool seen = false;
  for (const auto& e : map.entries)
    if (e.type == kData) seen = onDisk.substr(e.dataStart, e.dataLength) == "rewritten";
  EXPECT_TRUE(seen);
  EXPECT_EQ(GetResAttrs(data) & resChanged, 0);
}

TEST_F(ResourceFileTest, ReadOnlyAndProtectedResourcesRefuseChanges) {
  TempDir dir;
  const std::string path = dir.file("locked.rsrc");
  const std::string original = forkOf({{kText, 1, 0, std::nullopt, "kept"}, {kText, 2, resProtected, std::nullopt, "p"}});
  writeFile(path, original);
  const short ref = FSOpenResFile(path, fsRdPerm);
  ASSERT_GT(ref, 0);
  Handle h = Get1Resource(kText, 1);
  ChangedResource(h);
  EXPECT_EQ(ResError(), resAttrErr);
  SetResInfo(h, 5, nullptr);
  EXPECT_EQ(ResError(), resAttrErr);
  RemoveResource(h);
  EXPECT_EQ(ResError(), rmvResFailed);
  Handle data = handleOf("x");
  AddResource(data, kText, 9, nullptr);
  EXPECT_EQ(ResError(), addResFailed);
  DisposeHandle(data);
  UpdateResFile(ref);
  EXPECT_EQ(ResError(), noErr);
  CloseResFile(ref);
  EXPECT_EQ(fileBytes(path), original);

  auto fork = memoryFork(original);
  ASSERT_GT(openMemory(fork), 0);
  Handle guarded = Get1Resource(kText, 2);
  ChangedResource(guarded);
  EXPECT_EQ(ResError(), resAttrErr);
  RemoveResource(guarded);
  EXPECT_EQ(ResError(), rmvResFailed);
  SetResAttrs(guarded, 0);  // lifting the protection is allowed
  RemoveResource(guarded);
  EXPECT_EQ(ResError(), noErr);
  DisposeHandle(guarded);
  AddResource(Get1Resource(kText, 1), kText, 3, nullptr);  // already a resource
  EXPECT_EQ(ResError(), addResFailed);

  auto unwritable = memoryFork(original, false);
  EXPECT_EQ(openMemory(unwritable, fsRdWrPerm), -1);
  EXPECT_EQ(ResError(), permErr);
}

TEST_F(ResourceFileTest, FailedWriteKeepsTheChanges) {
  auto fork = memoryFork(forkOf({{kText, 1, 0, std::nullopt, "old"}}));
  const short ref = openMemory(fork);
  UpdateResFile(ref);
  EXPECT_EQ(fork->writes, 0);  // nothing changed, nothing written
  Handle h = Get1Resource(kText, 1);
  PtrToXHand("new", h, 3);
  ChangedResource(h);
  fork->failWrites = true;
  UpdateResFile(ref);
  EXPECT_EQ(ResError(), ioErr);
  EXPECT_NE(GetResAttrs(h) & resChanged, 0);
  fork->failWrites = false;
  UpdateResFile(ref);
  EXPECT_EQ(ResError(), noErr);
  ResourceForkMap map;
  ASSERT_EQ(ParseResourceFork(fork->bytes, &map), noErr);
  ASSERT_EQ(map.entries.size(), 1u);
  EXPECT_EQ(fork->bytes.substr(map.entries[0].dataStart, map.entries[0].dataLength), "new");
}

}  // namespace
