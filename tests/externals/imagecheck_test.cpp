// What the library check lets through to the dynamic linker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "externals/imagecheck.h"
#include "externals/libraryimage.h"
#include "platform/core/files/wholefile.h"

namespace {

std::string examplelibrary() {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(KV_EXTERNALS_DIR "/echo.kvx/echo.so", &bytes));
  return bytes;
}

short check(const std::string& bytes) {
  return imagecheck(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string testlibrary(const char* name) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(std::string(KV_TEST_LIBRARIES "/") + name, &bytes)) << name;
  return bytes;
}

template <typename T>
T field(const std::string& bytes, size_t at) {
  T value{};
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The program headers of a type, as offsets into the bytes.
std::vector<size_t> programheaders(const std::string& bytes, std::uint32_t type) {
  std::vector<size_t> found;
  const auto phoff = field<std::uint64_t>(bytes, 32);
  const auto phentsize = field<std::uint16_t>(bytes, 54), phnum = field<std::uint16_t>(bytes, 56);
  for (size_t i = 0; i < phnum; ++i)
    if (field<std::uint32_t>(bytes, phoff + i * phentsize) == type) found.push_back(phoff + i * phentsize);
  return found;
}

// The first dynamic entry with the tag, as an offset into the bytes; 0 when there is none.
size_t dynamicentry(const std::string& bytes, std::int64_t tag) {
  for (size_t header : programheaders(bytes, 2))
    for (size_t at = field<std::uint64_t>(bytes, header + 8);; at += 16) {
      const auto t = field<std::int64_t>(bytes, at);
      if (t == tag) return at;
      if (t == 0) return 0;
    }
  return 0;
}

// The library with its dynamic segment's file offset moved to a copy of its entries without
// search paths, appended; its address still leads the linker to the entries with them.
std::string decoy(std::string library) {
  const size_t header = programheaders(library, 2).at(0);
  const auto offset = field<std::uint64_t>(library, header + 8), size = field<std::uint64_t>(library, header + 32);
  std::string copy;
  for (size_t at = offset; at + 16 <= offset + size; at += 16) {
    const auto tag = field<std::int64_t>(library, at);
    if (tag != 15 && tag != 29) copy += library.substr(at, 16);
  }
  copy.resize(size, '\0');
  const std::uint64_t moved = library.size();
  library += copy;
  library.replace(header + 8, 8, reinterpret_cast<const char*>(&moved), 8);
  return library;
}

TEST(ImageCheck, TakesTheExampleLibrary) { EXPECT_EQ(check(examplelibrary()), 0); }

TEST(ImageCheck, RefusesWhatIsNoLoadableLibraryOfThisMachine) {
  const std::string library = examplelibrary();
  struct bent {
    const char* what;
    std::string bytes;
  };
  std::vector<bent> cases = {{"empty", ""}, {"text", "not a library at all, just text"}, {"truncated", library.substr(0, 200)}};
  auto patched = [&](const char* what, size_t at, std::string_view with) {
    std::string bytes = library;
    bytes.replace(at, with.size(), with);
    cases.push_back({what, bytes});
  };
  patched("32-bit", 4, "\x01");
  patched("big-endian", 5, "\x02");
  patched("executable, not shared", 16, std::string("\x02\x00", 2));
  patched("another machine", 18, std::string("\xB7\x00", 2));
  patched("program headers past the end", 32, std::string("\xFF\xFF\xFF\x00\x00\x00\x00\x00", 8));
  // A search path of its own, or a needed library named by path.
  const size_t needed = dynamicentry(library, 1);
  ASSERT_NE(needed, 0u);
  patched("run path", needed, std::string("\x1D", 1));
  patched("rpath", needed, std::string("\x0F", 1));
  const size_t libc = library.find("libc.so.6");
  ASSERT_NE(libc, std::string::npos);
  patched("needed by path", libc, "/ib");
  for (const bent& c : cases) EXPECT_EQ(check(c.bytes), 231) << c.what;
}

TEST(ImageCheck, ReadsTheDynamicEntriesTheLinkerReads) {
  const std::string plain = testlibrary("searchpathplain.so"), runpath = testlibrary("searchpathrunpath.so");
  ASSERT_NE(dynamicentry(runpath, 29), 0u);
  // The stack's header made a second copy of the dynamic one.
  std::string twodynamic = plain;
  const std::vector<size_t> stack = programheaders(plain, 0x6474E551), dynamic = programheaders(plain, 2);
  ASSERT_EQ(stack.size(), 1u);
  twodynamic.replace(stack[0], 56, plain.substr(dynamic.at(0), 56));
  // The stack's header made a second load segment over the dynamic entries' addresses.
  std::string twoloads = plain;
  const size_t dynamicaddress = field<std::uint64_t>(plain, dynamic.at(0) + 16);
  for (size_t load : programheaders(plain, 1)) {
    const auto address = field<std::uint64_t>(plain, load + 16), size = field<std::uint64_t>(plain, load + 32);
    if (dynamicaddress >= address && dynamicaddress - address < size) twoloads.replace(stack[0], 56, plain.substr(load, 56));
  }
  const struct {
    const char* what;
    std::string bytes;
    short expected;
  } cases[] = {{"plain", plain, 0},
               {"dynamic entries in two load segments", twoloads, 231},
               {"run path", runpath, 231},
               {"decoy entries at the file offset", decoy(runpath), 231},
               {"two dynamic segments", twodynamic, 231}};
  for (const auto& c : cases) EXPECT_EQ(check(c.bytes), c.expected) << c.what;
}

TEST(ImageCheck, TheDecoyLoadsNothing) {
  const std::string bytes = decoy(testlibrary("searchpathrunpath.so"));
  libraryimage image;
  EXPECT_EQ(openlibrary(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "decoy", &image), 231);
  EXPECT_EQ(std::getenv("KV_TEST_DEPENDENCY_LOADED"), nullptr);
}

}  // namespace
