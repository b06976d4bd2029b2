// What the file and picture choosers show of a folder: folders, files by type and by extension
// (case-blind, with the period), links by their targets or, dangling, by where they pointed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "dialogs/chooserfilter.h"
#include "platform/core/files/catalog.h"
#include "tests/support/tempdir.h"

namespace {

// Makes a one-byte file and, unless type is 0, gives it that file type. The stream is a temporary,
// closed at the end of its statement, so the file exists when its reference is made. A failed
// ASSERT leaves only this helper; the calling SetUp goes on.
void makefile(const std::string& path, OSType type = 0) {
  std::ofstream(path) << "x";
  if (type == 0) return;
  FSRef ref{};
  Boolean folder = false;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &folder), noErr);
  // Zeroed first, because the whole Finder info is written, not just the type.
  FSCatalogInfo info{};
  info.finderInfo.fileType = type;
  ASSERT_EQ(FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info), noErr);
}

// The folder holds one entry for each case, and a test compares the names that a filter lets
// through.
class ChooserFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkdir(dir_.file("folder").c_str(), 0755), 0);
    makefile(dir_.file("notes"), fourcc("TEXT"));
    makefile(dir_.file("a.JPG"));
    makefile(dir_.file("b.png"));
    makefile(dir_.file("c.gif"));
    makefile(dir_.file("plain"));
    ASSERT_EQ(symlink(dir_.file("folder").c_str(), dir_.file("to folder").c_str()), 0);
    ASSERT_EQ(symlink(dir_.file("b.png").c_str(), dir_.file("to b").c_str()), 0);
    // Pointing into the mounted boot volume at something gone, and onto a disk not mounted.
    ASSERT_EQ(symlink(dir_.file("gone.png").c_str(), dir_.file("dangling here").c_str()), 0);
    ASSERT_EQ(symlink("/media/kv-no-such-disk/d.png", dir_.file("dangling away").c_str()), 0);
  }
  // Names are tried in this fixed order, so expected lists must follow it.
  std::vector<std::string> shown(const chooserfilter& filter) const {
    std::vector<std::string> names;
    for (const char* name : {"folder", "notes", "a.JPG", "b.png", "c.gif", "plain", "to folder", "to b", "dangling here",
                             "dangling away"})
      if (filechoosershows(filter, dir_.file(name))) names.emplace_back(name);
    return names;
  }
  TempDir dir_;
};

// The link "to b" shows because its target is a .png file. Of the two dangling links, both
// pointing at .png names, only the one to the disk that is not mounted shows.
TEST_F(ChooserFilter, TypesAndExtensionsShowTheirFilesFoldersAndLinks) {
  const chooserfilter filter{{fourcc("TEXT")}, {".jpg", ".png"}};
  EXPECT_EQ(shown(filter), (std::vector<std::string>{"folder", "notes", "a.JPG", "b.png", "to folder", "to b",
                                                     "dangling away"}));
}

// The type "text" finds the file of type "TEXT", so case does not matter there. Extensions without
// their period match no file, which leaves only the folder and the link to it.
TEST_F(ChooserFilter, TypesAloneAndExtensionsWithoutTheirPeriod) {
  EXPECT_EQ(shown(chooserfilter{{fourcc("text")}, {}}), (std::vector<std::string>{"folder", "notes", "to folder"}));
  EXPECT_EQ(shown(chooserfilter{{}, {"png", "gif"}}), (std::vector<std::string>{"folder", "to folder"}));
}

// Unlike the file chooser's filter, this one takes extensions without the period and in lower
// case; a.JPG matches "jpg" once its own extension is lower-cased.
TEST_F(ChooserFilter, PicturesByTypeOrLowerCasedExtension) {
  const std::vector<OSType> types{fourcc("TEXT")};  // a type the test can set
  const std::vector<std::string> extensions{"jpg", "gif"};
  std::vector<std::string> names;
  for (const char* name : {"folder", "notes", "a.JPG", "b.png", "c.gif", "plain", "to folder", "dangling away"})
    if (picturechoosershows(types, extensions, dir_.file(name))) names.emplace_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"folder", "notes", "a.JPG", "c.gif", "to folder"}));
}

// Each letter becomes a pair in brackets, while periods and plus signs stay as they are. "png" has
// no period and yields no pattern, so four extensions give three.
TEST(ChooserPatterns, ExtensionsBecomeCaseBlindPatterns) {
  EXPECT_EQ(extensionpatterns({".jpg", "png", ".tar.gz", ".c++"}),
            (std::vector<std::string>{"*.[jJ][pP][gG]", "*.[tT][aA][rR].[gG][zZ]", "*.[cC]++"}));
}

}  // namespace
