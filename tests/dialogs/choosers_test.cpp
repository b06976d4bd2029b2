// The choosers in real windows on the offscreen platform: the volume chooser driven by posted
// keys, the externals' file entries through Qt's own dialog answered by a typed path, and the
// program chooser, whose typed address empties its list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/choosers.h"
#include "dialogs/itemutilities.h"
#include "dialogs/listchooser.h"
#include "dialogs/programchooser.h"
#include "platform/core/bundle.h"
#include "platform/core/files/filetypes.h"
#include "platform/core/files/volumes.h"
#include "platform/core/localaddress.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls.h"
#include "platform/gui/navigation.h"
#include "shell/globals.h"
#include "values/stringlists.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

namespace {

// The tests run each chooser to its end and check what it returned, the names and addresses it
// filled in and the result text. Keys come from a dialogperson, which a dialogpersonscope makes
// active while a chooser runs; its look callback reads the dialog while it is still open. The file
// entries take another way: a driver function answers Qt's dialog from the global typedpath and
// records in the global offered what was asked, so both are set afresh before each run.
constexpr char kReturn = 13, kEscape = 27, kDown = 31;

// What Qt's dialog is answered, and what each run of it was asked to offer.
std::string typedpath;
std::vector<std::vector<std::string>> offered;

// Only the first attempt of a run is recorded and given the path, so offered gains one entry for
// each dialog however often it asks. A later attempt gets an empty string instead of the same path
// again.
std::string answer(const NavChooser& chooser, int attempt) {
  if (attempt == 0) offered.push_back(chooser.namepatterns);
  return attempt == 0 ? typedpath : std::string();
}

class Choosers : public ::testing::Test {
 protected:
  // The result handle is created only when none exists and then kept across tests, so it has to be
  // emptied here or text from an earlier test would show up in result().
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_EQ(OpenApplicationResources(), noErr);
    mainglobals.withoutcancel = 0;
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    SetHandleSize(mainglobals.resulttext, 0);
  }
  // A test may have put a temporary folder among the mount points; taking the list back keeps it
  // from the next test.
  void TearDown() override { SetMountPointsForTesting(std::nullopt); }
  // The handle's bytes carry no terminator, so the length comes from the handle's size.
  static std::string result() {
    return std::string(*mainglobals.resulttext, size_t(GetHandleSize(mainglobals.resulttext)));
  }
  TempDir dir_;
};

// The stick is an ordinary folder in the temporary directory, listed as a mount point under its
// last path component.
TEST_F(Choosers, TheVolumeChooserListsTheMountedVolumesAndTypingChoosesOne) {
  ASSERT_EQ(mkdir(dir_.file("Stick").c_str(), 0755), 0);
  SetMountPointsForTesting(std::vector<MountPoint>{{dir_.file("Stick"), false}});
  const std::optional<VolumeInfo> stick = FindVolumeByName("Stick");
  ASSERT_TRUE(stick.has_value());
  struct {
    std::vector<EventRecord> keys;
    short chosen;
    std::string name;
  } cases[] = {
      {{keypress('s'), keypress(kReturn)}, 1, "Stick"},
      {{keypress(kDown), keypress(kReturn)}, 1, "Disk"},
      {{keypress('s'), keypress(kEscape)}, 0, ""},
  };
  for (const auto& c : cases) {
    dialogperson person{c.keys};
    SInt16 rows = 0;
    // The list exists only while the dialog is open, so its row count is copied out at the first
    // wait, before the keys have had their effect.
    person.look = [&](DialogRef dialog, int wait) {
      if (wait == 0) rows = (*dialoglist(dialog))->dataBounds.bottom;
    };
    const dialogpersonscope scope(&person);
    Str255 prompt, name;
    SetPascal(prompt, "Which disk?");
    SInt16 volume = 0;
    SInt32 folder = 0;
    EXPECT_EQ(runchooser(3, prompt, 0, nullptr, nullptr, nullptr, -1, -1, name, &volume, &folder), c.chosen) << c.name;
    EXPECT_EQ(rows, 2) << "the boot volume and the stick";
    EXPECT_EQ(PascalView(name), c.name);
    if (c.chosen == 0) continue;
    // The stick's reference number is looked up beforehand, not written into the table; the boot
    // volume is expected as -1.
    EXPECT_EQ(volume, c.name == "Stick" ? stick->vRefNum : SInt16(-1));
    // fsRtParID is the parent of a volume's root, so volume, folder and name together mean the
    // root itself.
    EXPECT_EQ(folder, SInt32(fsRtParID));
  }
}

TEST_F(Choosers, TheExternalsFileEntriesForgetTheirExtensionsAndAChosenLinkSetsTheResult) {
  std::ofstream(dir_.file("a.txt")) << "a";
  ASSERT_EQ(symlink(dir_.file("a.txt").c_str(), dir_.file("to a").c_str()), 0);
  Str255 prompt, txt, md, csv;
  SetPascal(prompt, "Pick");
  SetPascal(txt, ".txt");
  SetPascal(md, ".md");
  SetPascal(csv, ".csv");
  const std::string link = std::string(PascalView(resultstr(117)));
  // With an empty link text both cases would expect an empty result, and the test could not tell a
  // link from a plain file.
  ASSERT_FALSE(link.empty());
  struct {
    bool extensions;  // the long entry with three extensions, else the short one
    std::string typed;
    // The patterns match either case of each letter, so .txt is offered as *.[tT][xX][tT].
    std::vector<std::string> patterns;
    std::string name, result;
  } cases[] = {
      {true, "a.txt", {"*.[tT][xX][tT]", "*.[mM][dD]", "*.[cC][sS][vV]"}, "a.txt", ""},
      {false, "to a", {}, "to a", link},
  };
  dialogperson person;
  const dialogpersonscope scope(&person);
  SetNavDriverForTesting(answer);
  for (const auto& c : cases) {
    offered.clear();
    SetHandleSize(mainglobals.resulttext, 0);
    typedpath = dir_.file(c.typed);
    Str255 name;
    SInt16 volume = 0;
    SInt32 folder = 0;
    const short chosen = c.extensions ? xanswerfilelong(prompt, nullptr, nullptr, nullptr, txt, md, csv, name, &volume, &folder)
                                      : xanswerfile(prompt, nullptr, nullptr, nullptr, name, &volume, &folder);
    EXPECT_EQ(chosen, 1) << c.typed;
    // The expected value is a list holding one list: exactly one dialog ran. For the short entry
    // the inner list is empty, meaning that it ran without patterns.
    EXPECT_EQ(offered, std::vector<std::vector<std::string>>{c.patterns}) << c.typed;
    EXPECT_EQ(PascalView(name), c.name);
    EXPECT_EQ(result(), c.result) << c.typed;
  }
  // TearDown does not remove the driver, so it is done here.
  SetNavDriverForTesting(nullptr);
}

TEST_F(Choosers, ALetterTypedIntoTheProgramChoosersAddressEmptiesTheListAndDisablesOK) {
  struct {
    std::vector<EventRecord> keys;
    short item;
  } cases[] = {
      {{keypress(kDown), keypress(kReturn)}, 1},
      // After the letter Return finds OK disabled; the escape cancels.
      {{keypress(kDown), keypress('x'), keypress(kReturn), keypress(kEscape)}, 2},
  };
  const std::string local = LocalIPv4Address();
  for (const auto& c : cases) {
    dialogperson person{c.keys};
    std::string shown;
    SInt16 rows = -1;
    bool okactive = true;
    // This runs at every wait, and rows and okactive keep the values of the last one, after the
    // letter was typed. Only shown is held to the first wait, before any key.
    person.look = [&](DialogRef dialog, int wait) {
      Str255 field;
      getext(dialog, 4, field, 255);
      if (wait == 0) shown = std::string(PascalView(field));
      rows = (*dialoglist(dialog))->dataBounds.bottom;
      okactive = IsControlActive(gethand(dialog, 1));
    };
    const dialogpersonscope scope(&person);
    Str255 prompt, address{};
    SetPascal(prompt, "Which program?");
    EXPECT_EQ(runanswerprogramX(prompt, address), c.item);
    EXPECT_EQ(shown, local) << "the address field starts with this machine's";
    if (c.item == 1) {
      EXPECT_EQ(PascalView(address).substr(0, 8 + local.size()), "eppc://" + local + "/");
      continue;
    }
    EXPECT_EQ(PascalView(address), "") << "a cancel leaves the address";
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(okactive);
  }
}

}  // namespace
