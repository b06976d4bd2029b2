// What the library check lets through to the dynamic linker.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "externals/imagecheck.h"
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

// The first dynamic entry with the tag, as an offset into the bytes; 0 when there is none.
size_t dynamicentry(const std::string& bytes, std::int64_t tag) {
  std::uint64_t phoff = 0;
  std::uint16_t phentsize = 0, phnum = 0;
  std::memcpy(&phoff, bytes.data() + 32, 8);
  std::memcpy(&phentsize, bytes.data() + 54, 2);
  std::memcpy(&phnum, bytes.data() + 56, 2);
  for (size_t i = 0; i < phnum; ++i) {
    const char* header = bytes.data() + phoff + i * phentsize;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::memcpy(&type, header, 4);
    std::memcpy(&offset, header + 8, 8);
    if (type != 2) continue;
    for (size_t at = offset;; at += 16) {
      std::int64_t t = 0;
      std::memcpy(&t, bytes.data() + at, 8);
      if (t == tag) return at;
      if (t == 0) return 0;
    }
  }
  return 0;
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

}  // namespace
