// The documents of the launch: each opened through the life cycle's lowopen, every error kept and
// the next file tried; the start-up error when no window opened; the launch's own open-documents
// event.
#include "store/startupproject.h"
#include "store/windowclose.h"
#include "system/opendocs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/appleevents/eventmanager.h"
#include "platform/core/pstring.h"
#include "platform/gui/processes.h"
#include "shell/globals.h"
#include "shell/startuproutes.h"
#include "store/lifecycleroutes.h"
#include "system/appleevents.h"
#include "system/launchevents.h"
#include "tests/support/tempdir.h"

namespace {

struct endedwith {
  short error;
  std::string document;
};

std::vector<std::string> opened;
short openresult = 0;

class LaunchDocuments : public testing::Test {
 protected:
  void SetUp() override {
    opened.clear();
    openresult = 0;
    mainglobals.windcount = 0;
    std::ofstream(dir_.path() + "/p.kv45") << "project";
  }
  void TearDown() override { mainglobals.windcount = 0; }
  std::string path(const std::string& name) const { return dir_.path() + "/" + name; }
  short openpaths(const std::vector<std::string>& names) {
    std::vector<std::string> full;
    for (const std::string& n : names) full.push_back(path(n));
    std::vector<const char*> paths;
    for (const std::string& p : full) paths.push_back(p.c_str());
    return opendocpaths(paths.data(), int(paths.size()));
  }
  TempDir dir_;
};

TEST_F(LaunchDocuments, AMissingFileDoesNotKeepTheOtherFromOpening) {
  EXPECT_EQ(openpaths({"gone.kv45", "p.kv45"}), 0);
  EXPECT_EQ(opened, std::vector<std::string>{"p.kv45"});
  opened.clear();
  EXPECT_EQ(openpaths({"p.kv45", "gone.kv45"}), fnfErr) << "the last error is the result";
  EXPECT_EQ(opened, std::vector<std::string>{"p.kv45"});
}

// The command line's paths are UTF-8: each name reaches the opener in its Mac Roman form.
TEST_F(LaunchDocuments, NamesOutsideASCIIOpenUnderTheirMacRomanForms) {
  for (const char* name : {"\xC3\xA9.kv45", "\xE6\x97\xA5\xE6\x9C\xAC.kv45"})
    std::ofstream(path(name)) << "project";
  EXPECT_EQ(openpaths({"\xC3\xA9.kv45", "\xE6\x97\xA5\xE6\x9C\xAC.kv45"}), 0);
  EXPECT_EQ(opened, (std::vector<std::string>{"\x8E.kv45", "%E6%97%A5%E6%9C%AC.kv45"}));
}

TEST_F(LaunchDocuments, EveryFileIsTriedWhateverTheErrorBefore) {
  openresult = 61;
  try {
    openpaths({"p.kv45", "p.kv45"});
    ADD_FAILURE() << "no window is open: the start-up error ends the engine";
  } catch (const endedwith& e) {
    EXPECT_EQ(e.error, 61);
  }
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(LaunchDocuments, NoWindowAfterwardsEndsWithTheStartUpErrorOfTheLastErrorNamingItsDocument) {
  try {
    openpaths({"gone.kv45"});
    ADD_FAILURE() << "no window is open: the start-up error ends the engine";
  } catch (const endedwith& e) {
    EXPECT_EQ(e.error, fnfErr);
    EXPECT_EQ(e.document, path("gone.kv45")) << "the error names the document";
  }
  EXPECT_TRUE(opened.empty());
}

// The launch's own event: its documents reach the opener through the default handling of open
// documents, a relative path from the current folder.
TEST_F(LaunchDocuments, TheLaunchEventOpensItsDocuments) {
  inithandlers();
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  const std::string gone = path("gone.kv45");
  const char* paths[] = {"p.kv45", gone.c_str()};
  EXPECT_EQ(sendlaunchevent(fourcc("odoc"), paths, 2), noErr);
  std::filesystem::current_path(here);
  EXPECT_EQ(opened, std::vector<std::string>{"p.kv45"});
  EXPECT_EQ(mainglobals.windcount, 1);
}

// An open-documents event from another program may name its file by a file reference ('fsrf') or
// an old-style file record ('fss '), alone or in a list: the project opens.
TEST_F(LaunchDocuments, FileReferencesAndSpecificationsOpen) {
  inithandlers();
  const std::string project = path("p.kv45");
  static constexpr UInt32 kOurselves[2] = {0, kCurrentProcess};
  for (const DescType type : {typeFSRef, typeFSS}) {
    for (const bool inlist : {false, true}) {
      opened.clear();
      mainglobals.windcount = 0;
      AEAddressDesc target{typeNull, nullptr};
      ASSERT_EQ(AECreateDesc(typeProcessSerialNumber, kOurselves, sizeof kOurselves, &target), noErr);
      AppleEvent event{typeNull, nullptr};
      ASSERT_EQ(AECreateAppleEvent(fourcc("aevt"), fourcc("odoc"), &target, kAutoGenerateReturnID,
                                   kAnyTransactionID, &event),
                noErr);
      AEDescList list{typeNull, nullptr};
      if (inlist) {
        ASSERT_EQ(AECreateList(nullptr, 0, false, &list), noErr);
        ASSERT_EQ(AEPutPtr(&list, 0, type, project.data(), Size(project.size())), noErr);
        ASSERT_EQ(AEPutParamDesc(&event, keyDirectObject, &list), noErr);
      } else {
        ASSERT_EQ(AEPutParamPtr(&event, keyDirectObject, type, project.data(), Size(project.size())), noErr);
      }
      EXPECT_EQ(AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), noErr);
      EXPECT_EQ(opened.size(), 1u) << inlist;
      EXPECT_EQ(mainglobals.windcount, 1);
      AEDisposeDesc(&list);
      AEDisposeDesc(&event);
      AEDisposeDesc(&target);
    }
  }
}

TEST_F(LaunchDocuments, StartUpHandsTheCommandLinesFilesToIt) {
  startuphooks.opendocs = nullptr;
  installopendocs();
  EXPECT_EQ(startuphooks.opendocs, opendocpaths);
  startuphooks.opendocs = nullptr;
}

}  // namespace

short lowopen(ConstStr255Param name, SInt16, SInt32) {
  opened.emplace_back(PascalView(name));
  if (openresult == 0) ++mainglobals.windcount;
  return openresult;
}

void startuperror(short error, std::string_view document) { throw endedwith{error, std::string(document)}; }
