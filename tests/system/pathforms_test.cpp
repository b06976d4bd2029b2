// Tests of path handle conversions, file URLs from paths and the small path utilities.
#include "system/pathforms.h"

#include "system/handletext.h"

#include "platform/core/files/items.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

class HomeSetting {
 public:
  explicit HomeSetting(const char* value) {
    if (const char* old = std::getenv("HOME")) saved_ = old, had_ = true;
    if (value) setenv("HOME", value, 1);
    else unsetenv("HOME");
  }
  ~HomeSetting() {
    if (had_) setenv("HOME", saved_.c_str(), 1);
    else unsetenv("HOME");
  }

 private:
  std::string saved_;
  bool had_ = false;
};

std::string converted(SInt32 (*conversion)(Handle), const std::string& text, SInt32* result = nullptr) {
  Handle h = texthandle(text);
  SInt32 r = conversion(h);
  if (result) *result = r;
  std::string out = textof(h);
  DisposeHandle(h);
  return out;
}

TEST(PathForms, ConversionsBetweenStylesAndEncodings) {
  HFSTree tree;
  {
    HomeSetting home("/Users/guest");
    EXPECT_EQ(converted(posix2hfs, "~/Notes"), converted(posix2hfs, "/Users/guest/Notes"));
    EXPECT_EQ(converted(posix2hfs, "/Users/guest/Notes"), "Disk:Users:guest:Notes");
    EXPECT_EQ(converted(hfs2posix, "Disk:~:x"), "/~/x");  // HFS paths never expand '~'
  }
  EXPECT_EQ(converted(hfs2posix, "Disk:Users:a/b"), "/Users/a:b");
  // "café" in Mac Roman (0x8E) and in UTF-8.
  EXPECT_EQ(converted(hfs2posixutf, "Disk:caf\x8E"), "/caf\xC3\xA9");
  EXPECT_EQ(converted(posixutf2hfs, "/caf\xC3\xA9"), "Disk:caf\x8E");
  EXPECT_EQ(converted(posix2posixutf, "/caf\x8E"), "/caf\xC3\xA9");
  // A relative POSIX path is taken from the current folder.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(converted(posix2posix, "sub/file"), std::string(cwd) + "/sub/file");
  // The NUL at the end stays at the end.
  EXPECT_EQ(converted(hfs2posixutf, std::string("Disk:a:b\0", 9)), std::string("/a/b\0", 5));
  EXPECT_EQ(converted(hfs2posix, ""), "");
}

// Characters Mac Roman lacks take their escaped form and come back from it; only text that is no
// UTF-8 cannot be read as a UTF-8 path.
TEST(PathForms, CharactersOutsideMacRomanTakeTheirEscapedForm) {
  SInt32 result = 0;
  const std::string snowman = "/tmp/\xE2\x98\x83";  // U+2603 has no Mac Roman form
  EXPECT_EQ(converted(posixutf2hfs, snowman, &result), "Disk:tmp:%E2%98%83");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(converted(hfs2posixutf, "Disk:tmp:%E2%98%83"), snowman);
  EXPECT_EQ(converted(hfs2posix, "Disk:tmp:%E2%98%83"), "/tmp/%E2%98%83");
  const std::string broken = "/tmp/\xC3";  // cut-off UTF-8
  EXPECT_EQ(converted(posixutf2hfs, broken, &result), broken);
  EXPECT_EQ(result, 237);
}

TEST(PathForms, HomeFallsBackToThePasswordEntry) {
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  HomeSetting home(nullptr);
  EXPECT_EQ(converted(posix2posix, "~/x"), std::string(entry->pw_dir) + (std::string(entry->pw_dir) == "/" ? "x" : "/x"));
}

TEST(PathForms, SmallUtilities) {
  struct {
    std::string path;
    short expected;
  } cases[] = {
      {"Disk:" + std::string(32, 'a'), 1}, {"Disk:" + std::string(31, 'a'), 0},
      {std::string(31, 'a'), 0},           {std::string(32, 'a'), 1},
      {"Disk:" + std::string(31, 'a') + ":" + std::string(23, 'b'), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(pathHasLongComponent(c.path.c_str()), c.expected) << c.path;
  EXPECT_EQ(pathHasLongComponent(nullptr), 0);

  Handle h = texthandle("Read Me");
  EXPECT_EQ(handispath(h), 0);
  ASSERT_TRUE(sethandletext(h, ":Read Me"));
  EXPECT_EQ(handispath(h), 1);
  EXPECT_EQ(handispath(nullptr), 0);
  DisposeHandle(h);

  Handle empty = texthandle("");
  EXPECT_EQ(nullterminate(empty), 0);
  EXPECT_EQ(textof(empty), std::string(1, '\0'));
  EXPECT_EQ(nullterminate(empty), 0);
  EXPECT_EQ(GetHandleSize(empty), 1);
  EXPECT_EQ(crterminate(empty), 0);
  EXPECT_EQ(crterminate(empty), 0);
  EXPECT_EQ(textof(empty), std::string("\0\r", 2));
  DisposeHandle(empty);

  Str255 s;
  SetPascal(s, std::string(254, 'x'));
  appendchar('y', s);
  EXPECT_EQ(s[0], 255);
  EXPECT_EQ(s[255], 'y');
  appendchar('z', s);
  EXPECT_EQ(s[0], 255);
  EXPECT_EQ(s[255], 'y');
}

TEST(PathForms, UnicodeNamesAndUniqueNames) {
  HFSUniStr255 name;
  Str255 empty = {0};
  EXPECT_EQ(stringtounistr255(empty, &name), noErr);
  EXPECT_EQ(name.length, 0);
  EXPECT_EQ(HFSNameGetUnicodeName(empty, 0, nullptr), paramErr);

  HFSTree tree;
  FSRef folder;
  ASSERT_EQ(RefForPath(tree.posix(), &folder), noErr);
  UInt32 seed = 0x2A;
  ASSERT_EQ(GenerateUniqueHFSUniStr(&seed, &folder, &name), noErr);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(name.unicode), name.length), u"0000002A");
  EXPECT_EQ(seed, 0x2Au);
  tree.makefile("0000002A");
  ASSERT_EQ(GenerateUniqueHFSUniStr(&seed, &folder, &name), noErr);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(name.unicode), name.length), u"0000002B");
  EXPECT_EQ(seed, 0x2Bu);
}

TEST(PathForms, PathsOfReferencesAndURLs) {
  HFSTree tree;
  tree.makefolder("Work");
  tree.makefile("Work:Main");
  FSRef folder, file;
  ASSERT_EQ(RefForPath(tree.posix("Work"), &folder), noErr);
  ASSERT_EQ(RefForPath(tree.posix("Work:Main"), &file), noErr);
  Handle path = nullptr;
  ASSERT_EQ(FSRefMakeHFSPath(&folder, &path), 0);
  EXPECT_EQ(textof(path), tree.hfs("Work:"));
  DisposeHandle(path);
  ASSERT_EQ(FSRefMakeHFSPath(&file, &path), 0);
  EXPECT_EQ(textof(path), tree.hfs("Work:Main"));
  DisposeHandle(path);
  ASSERT_EQ(FSRefMakePOSIXPath(&folder, &path), 0);
  EXPECT_EQ(textof(path), tree.posix("Work") + "/");
  DisposeHandle(path);

  long urls = LiveFileURLCount();
  CFURLRef url = nullptr;
  ASSERT_EQ(hfspath2url(tree.hfs("Work:Main").c_str(), &url), 0);
  ASSERT_EQ(furltonewpath(url, &path), 0);
  EXPECT_EQ(textof(path), tree.hfs("Work:Main"));
  DisposeHandle(path);
  CFURLRelease(url);
  EXPECT_EQ(furltonewpath(nullptr, &path), 227);
  EXPECT_EQ(hfspath2url(nullptr, &url), 227);
  EXPECT_EQ(LiveFileURLCount(), urls);
}

}  // namespace
