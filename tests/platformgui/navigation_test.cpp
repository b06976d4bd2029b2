// The system's choosers in Qt's own dialog, answered by a path typed into its name field: what
// the test refuses is not taken, an empty answer cancels, and the save dialog takes a new name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/gui/navigation.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

namespace {

std::vector<std::string> typed;  // the answers, one per try

std::string answer(const NavChooser&, int attempt) {
  return size_t(attempt) < typed.size() ? typed[size_t(attempt)] : std::string();
}

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    SetNavDriverForTesting(answer);
    std::ofstream(dir_.file("a.txt")) << "a";
    std::ofstream(dir_.file("b.dat")) << "b";
  }
  void TearDown() override {
    SetNavDriverForTesting(nullptr);
    typed.clear();
  }
  TempDir dir_;
};

TEST_F(Navigation, AFileTheTestRefusesIsNotTakenAndTheNextTryIs) {
  typed = {dir_.file("b.dat"), dir_.file("a.txt")};
  NavChooser chooser;
  chooser.message = "Pick";
  chooser.startfolder = dir_.path();
  chooser.shows = [](const std::string& path) { return path.ends_with(".txt"); };
  EXPECT_EQ(RunNavChooser(chooser), dir_.file("a.txt"));
}

TEST_F(Navigation, AnEmptyAnswerCancelsAndFoldersAndNewNamesAreTaken) {
  NavChooser chooser;
  chooser.startfolder = dir_.path();
  EXPECT_EQ(RunNavChooser(chooser), "");
  typed = {dir_.path()};
  chooser.kind = NavChooserKind::folder;
  EXPECT_EQ(RunNavChooser(chooser), dir_.path());
  typed = {dir_.file("new.txt")};
  chooser.kind = NavChooserKind::save;
  chooser.proposedname = "Untitled";
  EXPECT_EQ(RunNavChooser(chooser), dir_.file("new.txt"));
}

}  // namespace
