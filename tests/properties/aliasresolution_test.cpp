// Files named to a property, followed through aliases (symbolic links).
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "properties/aliasresolution.h"
#include "shell/globals.h"
#include "system/filerefs.h"
#include "system/pathforms.h"
#include "tests/support/tempdir.h"
#include "values/handlearrays.h"

namespace {

Handle texthandle(const std::string& text) {
  Handle h = nullptr;
  PtrToHand(text.data(), &h, Size(text.size()));
  return h;
}
std::string text(Handle h) { return std::string(*h, size_t(GetHandleSize(h))); }

std::string hfs(const std::string& posix) {
  Handle h = texthandle(posix);
  posix2hfs(h);
  std::string path = text(h);
  DisposeHandle(h);
  return path;
}

class AliasResolution : public ::testing::Test {
 protected:
  TempDir dir;
  std::string target = dir.file("target.txt");
  std::string alias = dir.file("alias.txt");
  void SetUp() override {
    std::ofstream(target) << "t";
    ASSERT_EQ(symlink(target.c_str(), alias.c_str()), 0);
  }
  short resolve(const std::string& path, std::string* out) {
    Handle h = texthandle(path);
    const short err = resolvenamethrualias(h);
    *out = text(h);
    DisposeHandle(h);
    return err;
  }
};

TEST_F(AliasResolution, AnAliasGivesItsTargetAndAFileStaysAsItWas) {
  std::string out;
  EXPECT_EQ(resolve(hfs(alias), &out), 0);
  EXPECT_EQ(out, hfs(target));
  EXPECT_EQ(resolve(hfs(target), &out), 0);
  EXPECT_EQ(out, hfs(target));
}

TEST_F(AliasResolution, BareNamesAreLookedUpInTheWorkingFolder) {
  FSRef folder{};
  ASSERT_EQ(hfspath2fsref(hfs(dir.path()).c_str(), &folder), 0);
  const SInt16 savedvolume = mainglobals.defaultvolume;
  const SInt32 savedfolder = mainglobals.defaultfolder;
  mainglobals.defaultvolume = folder.volume;
  mainglobals.defaultfolder = SInt32(folder.node);
  addir(mainglobals.defaultvolume, mainglobals.defaultfolder);  // as start-up remembers it
  std::string out;
  EXPECT_EQ(resolve("alias.txt", &out), 0);
  EXPECT_EQ(out, hfs(target));
  EXPECT_EQ(resolve("missing.txt", &out), 227);
  EXPECT_EQ(out, "missing.txt");
  // A path with a colon is never looked up in the working folder.
  EXPECT_EQ(resolve("nowhere:alias.txt", &out), 227);
  mainglobals.defaultvolume = savedvolume;
  mainglobals.defaultfolder = savedfolder;
}

}  // namespace
