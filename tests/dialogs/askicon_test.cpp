// The icon chooser over written projects: its three lists and the first-list rule, and the chooser
// in real windows on the offscreen platform, driven by posted keys, clicks and wheel turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/askicon.h"
#include "dialogs/icongrid.h"
#include "dialogs/iconlists.h"
#include "dialogs/itemutilities.h"
#include "platform/core/clock.h"
#include "platform/core/bigendian.h"
#include "platform/core/pstring.h"
#include "platform/gui/icons.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/projectrecord.h"
#include "tests/store/openproject.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/fixturefile.h"
#include "tests/support/scripttesting.h"
#include "values/variables.h"

namespace {

constexpr char kReturn = 13, kHome = 1, kDown = 31, kRight = 29;

struct icon {
  OSType kind;
  SInt32 number;
};
// Builds a project with one resource for each icon, in the order given. A kind that is neither
// black nor colour gets the icon family's bytes. The picture added at the end shares the number
// 128 with many of the icons, so a list that went by number alone would show it.
fixtureproject withicons(const std::vector<icon>& icons) {
  fixtureproject p;
  for (const icon& i : icons)
    addresource(p, i.kind, i.number, "Icon " + std::to_string(i.number),
                i.kind == kBlackIcon    ? fixtureblackiconbytes()
                : i.kind == kColourIcon ? fixturecolouriconbytes(0xFFFF, 0, 0)
                                        : fixtureiconfamilybytes());
  addresource(p, fourcc("PICT"), 128, "Not an icon", "picture");
  return p;
}
std::vector<icon> numbered(int n) {
  std::vector<icon> icons;
  for (int i = 0; i < n; ++i) icons.push_back({kBlackIcon, 1000 + i});
  return icons;
}

// Puts a list on one line for comparison, as in "cicn 128 ICON 129"; an empty list gives an empty
// string.
std::string listed(const std::vector<iconentry>& list) {
  std::string text;
  for (const iconentry& e : list) text += (text.empty() ? "" : " ") + fourchars(e.kind) + " " + std::to_string(e.number);
  return text;
}

// The array of five takes a literal of exactly four characters and its terminating zero; another
// length does not compile.
SInt32 code(const char (&c)[5]) { return SInt32(fourcc(c)); }

// Tests of the lists call buildiconlists on f_ directly, while tests of the dialog go through ask,
// which runs the whole statement. Both rely on open, and on share where a shared file is wanted,
// to set the globals first.
class IconChooser : public OpenProject {
 protected:
  void SetUp() override {
    loadapplicationonce();
    ASSERT_EQ(resetevaluatorstate(), 0);
    vars_ = NewHandle(0);
  }
  void TearDown() override {
    // The globals point at files that the next steps release, so they are cleared first.
    mainglobals.sharedfile = nullptr;
    mainglobals.current.project = nullptr;
    shared_.reset();
    dumpvars(vars_);
    OpenProject::TearDown();
  }
  void open(const std::vector<icon>& icons) {
    openproject(withicons(icons));
    // Set on each open, because one test may close its project and open another.
    mainglobals.current.project = f_;
  }
  void share(const std::vector<icon>& icons) {
    shared_ = std::make_unique<FixtureFile>(withicons(icons));
    mainglobals.sharedfile = shared_->project();
  }
  // Runs the statement with the person; `it` afterwards, or "error N".
  std::string ask(const std::string& rest, dialogperson* person) {
    // Token 2 is the first one after the words "ask" and "icon", which is where rest begins.
    tokenizedscript script("ask icon " + rest);
    const dialogpersonscope scope(person);
    const short err = askicon(nullptr, script.token(2), script.chars(), vars_);
    if (err != 0) return "error " + std::to_string(err);
    Str255 name;
    SetPascal(name, "it");
    varentry entry{};
    // vars_ lasts for the whole test, so after a second ask `it` may still be there from the
    // first; "missing" shows only if no statement has set it.
    if (namedvars(vars_, name, false, &entry, nullptr) != 0) return "missing";
    std::string text = valuetext(*recordof(entry));
    // `it` holds several lines parted by returns. With bars instead, a choice reads "128|ICON|"
    // and the project's path.
    for (char& c : text)
      if (c == '\r') c = '|';
    return text;
  }
  std::string projectpath(file* f) { return std::string(*f->fs.path, size_t(GetHandleSize(f->fs.path))); }
  // The middle of an icon's cell in global coordinates, as mouse events need them. Cells are 40
  // pixels square and start 70 down and 22 across, so row 0, column 1 gives 90 down and 82 across.
  // LocalToGlobal works on the current port, so the dialog's port is set for the call and the
  // former one put back.
  Point cellpoint(DialogRef dialog, int row, int column) {
    Point p{SInt16(70 + 40 * row + 20), SInt16(22 + 40 * column + 20)};
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(dialog));
    LocalToGlobal(&p);
    SetPort(saved);
    return p;
  }

  Handle vars_ = nullptr;
  std::unique_ptr<FixtureFile> shared_;
};

// Where kinds share a number, the icon family wins over the colour icon, and the colour icon over
// the black one, whichever was added first. The numbers keep the order of their first appearance,
// so 129 comes last, at index 4.
TEST_F(IconChooser, OneNumberKeepsOneKindWhateverTheBookOrder) {
  open({{kBlackIcon, 128}, {kColourIcon, 128}, {kColourIcon, 130}, {kBlackIcon, 130}, {kColourIcon, 200},
        {kIconFamily, 200}, {kIconFamily, 300}, {kColourIcon, 300}, {kBlackIcon, 129}});
  iconlistset set;
  buildiconlists(&set, f_, 129);
  EXPECT_EQ(listed(set.lists[kProjectIcons]), "cicn 128 cicn 130 icns 200 icns 300 ICON 129");
  EXPECT_EQ(set.layer, kProjectIcons);
  EXPECT_EQ(set.selected(), 4);
  EXPECT_EQ(set.lists[kSystemIcons].size(), 134u);
  releaseiconlists(&set);
  // The lists have to be released before this check, which expects no object of the project to be
  // still held.
  EXPECT_TRUE(allreleased(f_));
}

// Number 128 is in both files and the project wins; 300 is only in the shared file and opens that
// list. An unknown number falls back to the project's list with nothing selected (-1), while an
// unknown four-letter code still opens the system list.
TEST_F(IconChooser, TheFirstListFollowsThePreselection) {
  open({{kBlackIcon, 128}});
  share({{kBlackIcon, 300}, {kColourIcon, 128}});
  struct row {
    std::optional<SInt32> preselected;
    int layer;
    SInt32 selected;
  };
  const SInt32 trash = SInt32(std::find(SystemIconTypes().begin(), SystemIconTypes().end(), fourcc("trsh")) -
                              SystemIconTypes().begin());
  for (const row& r : {row{std::nullopt, kProjectIcons, -1}, row{128, kProjectIcons, 0}, row{300, kSharedIcons, 0},
                       row{999, kProjectIcons, -1}, row{code("trsh"), kSystemIcons, trash},
                       row{code("zzzz"), kSystemIcons, -1}}) {
    iconlistset set;
    buildiconlists(&set, f_, r.preselected);
    EXPECT_EQ(set.layer, r.layer) << r.preselected.value_or(-1);
    EXPECT_EQ(set.selected(), r.selected) << r.preselected.value_or(-1);
    releaseiconlists(&set);
  }
  EXPECT_TRUE(allreleased(f_));
  EXPECT_TRUE(allreleased(mainglobals.sharedfile));
}

TEST_F(IconChooser, OnlySharedIconsOpenTheSharedListButNotForAnApplication) {
  open({});
  share({{kBlackIcon, 300}});
  iconlistset set;
  buildiconlists(&set, f_, std::nullopt);
  EXPECT_EQ(set.layer, kSharedIcons);
  releaseiconlists(&set);
  // Marked as an application, the project gets no shared icons at all, so even the preselected 300
  // leaves the empty project list in front.
  f_->application = 1;
  buildiconlists(&set, f_, 300);
  EXPECT_TRUE(set.lists[kSharedIcons].empty());
  EXPECT_EQ(set.layer, kProjectIcons);
  releaseiconlists(&set);
  // Put back so that the fixture closes the project in the state in which it opened it.
  f_->application = 0;
}

// Makes the first icon unreadable by changing the resource book's page in memory: its store id
// becomes one that the small project does not hold. The list must then skip ICON 128 and go on to
// 129 instead of failing.
TEST_F(IconChooser, AnIconThatCannotBeReadIsLeftOut) {
  open({{kBlackIcon, 128}, {kBlackIcon, 129}});
  Handle book = nullptr;
  ASSERT_EQ(getvir(f_, storeresources, &book), noErr);
  // The id of the book's first page is read from offset 18 of the book.
  const SInt32 page = SInt32(getbe32(*book + 18));
  Handle pageobject = nullptr;
  ASSERT_EQ(getvir(f_, page, &pageobject), noErr);
  putbe32(*pageobject + 2, 0x7FFFFFF0);  // the first entry's store id
  iconlistset set;
  buildiconlists(&set, f_, std::nullopt);
  EXPECT_EQ(listed(set.lists[kProjectIcons]), "ICON 129");
  releaseiconlists(&set);
  // Each getvir above needs its putvir, or the check for released objects fails.
  ASSERT_EQ(putvir(f_, page), noErr);
  ASSERT_EQ(putvir(f_, storeresources), noErr);
  EXPECT_TRUE(allreleased(f_));
}

// A row holds ten icons and four rows are in view. 23 icons take three rows, so there is nothing
// to scroll; 41 take five, which leaves a maximum of 1.
TEST_F(IconChooser, TheScrollBarCoversTheRowsBeyondFour) {
  for (const auto& [count, maximum] : {std::pair{23, 0}, std::pair{41, 1}}) {
    open(numbered(count));
    SInt32 seen = -1;
    dialogperson person{{keypress(27)}};
    person.look = [&](DialogRef, int wait) {
      if (wait == 0) seen = GetControl32BitMaximum(openiconchooser.bar);
    };
    // Leaving the chooser with escape sets `it` to "0", without an error.
    EXPECT_EQ(ask("\"Pick\"", &person), "0");
    EXPECT_EQ(seen, maximum) << count;
    EXPECT_TRUE(allreleased(f_));
    // Closed here so that the next round can open its own project.
    closeproject();
  }
}

// Home scrolls without moving the selection, so the two downs still count from 37: 47, then 57.
// These lie in rows 4 and 5, and with four rows in view the bar has to go to 1 and then 2.
TEST_F(IconChooser, KeysMoveTheSelectionAndScrollToIt) {
  open({});
  const std::span<const OSType> codes = SystemIconTypes();
  ASSERT_EQ(codes[37], fourcc("docs"));
  std::vector<SInt32> values;
  // From docs (row 3 in view) home scrolls to row 0; two rows down, icon 57 is the fourth row.
  dialogperson person{{keypress(kHome), keypress(kDown), keypress(kDown), keypress(kReturn)}};
  person.look = [&](DialogRef, int) {
    const SInt32 value = GetControl32BitValue(openiconchooser.bar);
    // look may run several times at one position; keeping only changes leaves the path of the
    // scrolling.
    if (values.empty() || values.back() != value) values.push_back(value);
  };
  EXPECT_EQ(ask("\"Pick\" id \"docs\"", &person), fourchars(codes[57]) + "|icns");
  EXPECT_EQ(values, (std::vector<SInt32>{3, 0, 1, 2}));
}

// The first down selects icon 128 instead of moving on from it. Three rights then have only one
// icon to go to, so the selection stays at 129 and does not wrap.
TEST_F(IconChooser, DownWithNothingSelectedTakesTheFirstAndRightStopsAtTheLast) {
  open({{kBlackIcon, 128}, {kBlackIcon, 129}});
  dialogperson first{{keypress(kDown), keypress(kReturn)}};
  EXPECT_EQ(ask("\"Pick\"", &first), "128|ICON|" + projectpath(f_));
  dialogperson last{{keypress(kDown), keypress(kRight), keypress(kRight), keypress(kRight), keypress(kReturn)}};
  EXPECT_EQ(ask("\"Pick\"", &last), "129|ICON|" + projectpath(f_));
  EXPECT_TRUE(allreleased(f_));
}

TEST_F(IconChooser, TheWheelScrollsARowAStep) {
  open({});
  SInt32 after = -1;
  dialogperson person;
  person.look = [&](DialogRef dialog, int wait) {
    if (wait == 0) {
      // Three steps in one turn are to move the bar by three rows. The turn is delivered at the
      // first wait and its effect read at the next.
      DeliverWheelTurn(dialog, Point{100, 100}, -3, 0);
    }
    if (wait == 1) {
      after = GetControl32BitValue(openiconchooser.bar);
      // The person has no keys of its own, so this escape is what ends the dialog.
      PostEventRecord(keypress(27));
    }
  };
  EXPECT_EQ(ask("\"Pick\" id \"clpu\"", &person), "0");
  EXPECT_EQ(after, 3);
}

// Cell 0, 1 holds the second icon, 129. No return is sent, so the pair of clicks has to both
// select the icon and close the dialog.
TEST_F(IconChooser, ADoubleClickOnAnIconIsOK) {
  open({{kColourIcon, 128}, {kBlackIcon, 129}});
  dialogperson person;
  person.look = [&](DialogRef dialog, int wait) {
    if (wait != 0) return;
    const Point at = cellpoint(dialog, 0, 1);
    for (int click = 0; click < 2; ++click) {
      PostEventRecord(EventRecord{mouseDown, 0, TickCount(), at, 0});
      PostEventRecord(EventRecord{mouseUp, 0, TickCount(), at, 0});
    }
  };
  EXPECT_EQ(ask("\"Pick\"", &person), "129|ICON|" + projectpath(f_));
  EXPECT_TRUE(allreleased(f_));
}

// Separates the ways out that choose no icon: escape gives "0" even with 128 preselected, a click
// on item 3 gives error 213, and return with nothing selected gives "0". An unexpected word after
// the prompt gives error 2.
TEST_F(IconChooser, CancelNoneAndAnIdThatIsNoIcon) {
  open({{kBlackIcon, 128}});
  dialogperson cancel{{keypress(27)}};
  EXPECT_EQ(ask("\"Pick\" id 128", &cancel), "0");
  dialogperson none{{keypress('3', cmdKey)}};
  none.look = [&](DialogRef dialog, int wait) {
    // The click waits for the second look, after the command key has had its turn.
    if (wait != 1) return;
    Rect r{};
    getdlgrect(dialog, 3, &r);
    Point at{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
    SetPort(GetWindowPort(dialog));
    LocalToGlobal(&at);
    PostEventRecord(EventRecord{mouseDown, 0, TickCount(), at, 0});
    PostEventRecord(EventRecord{mouseUp, 0, TickCount(), at, 0});
  };
  EXPECT_EQ(ask("\"Pick\" id \"abcde\"", &none), "error 213");
  EXPECT_EQ(ask("\"Pick\" id \"abcde\"", &cancel), "0");
  dialogperson ok{{keypress(kReturn)}};
  EXPECT_EQ(ask("\"Pick\" id \"abcde\"", &ok), "0");
  EXPECT_EQ(ask("\"Pick\" beyond", &ok), "error 2");
  EXPECT_TRUE(allreleased(f_));
}

// Command-2 brings up the shared list, and down takes its first icon. Black icon 128 collides with
// the project's colour icon 128 although the kinds differ, and `it` gets a fourth line saying so.
// Number 300 is not in the project, so its answer has three lines.
TEST_F(IconChooser, ASharedIconOverAProjectColourIconCollides) {
  open({{kColourIcon, 128}});
  share({{kBlackIcon, 128}, {kColourIcon, 300}});
  dialogperson person{{keypress('2', cmdKey), keypress(kDown), keypress(kReturn)}};
  EXPECT_EQ(ask("\"Pick\"", &person), "128|ICON|" + projectpath(mainglobals.sharedfile) + "|collision");
  dialogperson other{{keypress('2', cmdKey), keypress(kDown), keypress(kRight), keypress(kReturn)}};
  EXPECT_EQ(ask("\"Pick\"", &other), "300|cicn|" + projectpath(mainglobals.sharedfile));
  EXPECT_TRUE(allreleased(f_));
  EXPECT_TRUE(allreleased(mainglobals.sharedfile));
}

}  // namespace
