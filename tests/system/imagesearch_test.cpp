// The folders a bare image name is looked for in, and their order.
#include "system/imagesearch.h"

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "store/projectrecord.h"

#include "tests/system/systemtestsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Points the engine's folders into a fresh tree with one folder each.
class ImageSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {mainglobals.current.project, mainglobals.appvref,       mainglobals.appdirid,
              mainglobals.defaultvolume,   mainglobals.defaultfolder, mainglobals.picturesfolder,
              mainglobals.extrafolder,     mainglobals.settings};
    mainglobals.settings = NewHandleClear(kSettingsSize);
    usetree();
  }
  void TearDown() override {
    DisposeHandle(mainglobals.settings);
    mainglobals.current.project = saved_.project;
    mainglobals.appvref = saved_.appvref;
    mainglobals.appdirid = saved_.appdirid;
    mainglobals.defaultvolume = saved_.defaultvolume;
    mainglobals.defaultfolder = saved_.defaultfolder;
    mainglobals.picturesfolder = saved_.pictures;
    mainglobals.extrafolder = saved_.extra;
    mainglobals.settings = saved_.settings;
  }
  void usetree() {
    tree_ = std::make_unique<HFSTree>();
    for (const char* folder : {"Project", "App", "Desktop", "Pictures", "Extra"}) tree_->makefolder(folder);
    project_.fs.volume = kBootVolumeRefNum;
    project_.fs.folderid = tree_->folderid("Project");
    mainglobals.current.project = &project_;
    mainglobals.appvref = mainglobals.defaultvolume = kBootVolumeRefNum;
    mainglobals.appdirid = tree_->folderid("App");
    mainglobals.defaultfolder = tree_->folderid("Desktop");
    mainglobals.picturesfolder = {kBootVolumeRefNum, tree_->folderid("Pictures")};
    mainglobals.extrafolder = {kBootVolumeRefNum, tree_->folderid("Extra")};
  }
  void standalone(bool on) { (*mainglobals.settings)[0] = char(on ? 1 : 0); }

  struct {
    file* project;
    SInt16 appvref;
    SInt32 appdirid;
    SInt16 defaultvolume;
    SInt32 defaultfolder;
    folderref pictures, extra;
    Handle settings;
  } saved_{};
  std::unique_ptr<HFSTree> tree_;
  file project_{};
};

TEST_F(ImageSearch, BareNamesAreFoundInTheFoldersInOrder) {
  struct Case {
    std::vector<const char*> holders;  // the folders that hold "a.png"
    bool standalone;
    const char* found;  // empty: not found
  };
  const std::vector<Case> cases{
      {{"Desktop", "Project"}, false, "Project"},
      {{"Desktop", "Pictures"}, false, "Desktop"},
      {{"Pictures", "Extra"}, false, "Pictures"},
      {{"Extra"}, false, "Extra"},
      {{"Extra"}, true, ""},
      {{"App", "Desktop"}, true, "App"},
      {{"App"}, false, ""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    usetree();
    for (const char* holder : cases[i].holders) tree_->makefile(std::string(holder) + ":a.png", "x");
    standalone(cases[i].standalone);
    const std::string expected = *cases[i].found ? tree_->posix(std::string(cases[i].found) + ":a.png") : "";
    EXPECT_EQ(findimagename("a.png"), expected);
  }
}

TEST_F(ImageSearch, NoProjectEmptyAndOverlongNamesAndFolders) {
  tree_->makefolder("Project:b.png");  // a folder of that name is passed over
  tree_->makefile("Desktop:b.png", "x");
  EXPECT_EQ(findimagename("b.png"), tree_->posix("Desktop:b.png"));
  mainglobals.current.project = nullptr;
  EXPECT_EQ(findimagename("b.png"), tree_->posix("Desktop:b.png"));
  EXPECT_EQ(findimagename(""), "");
  EXPECT_EQ(findimagename(std::string(300, 'b')), "");
  EXPECT_EQ(findimagename("missing.png"), "");
}

}  // namespace
