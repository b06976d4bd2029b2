// Resource dialogs in real windows on the offscreen platform: the dialog function over a resource
// file's 'DLOG' and 'DITL', keys posted to the displayed dialog, the view wait and the sweep, and
// a list box's scroll bar following its item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/resourcedialogs.h"
#include "dialogs/useritemdrawing.h"
#include "platform/core/bundle.h"
#include "platform/core/clock.h"
#include "platform/core/controltemplates.h"
#include "platform/core/dialogtemplates.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/lists.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/guiapplication.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"
#include "values/calltables.h"
#include "values/variables.h"

namespace {

constexpr char kReturn = 13, kEscape = 27;

struct pname {
  explicit pname(std::string_view text) { SetPascal(s, text); }
  Str255 s;
};

Handle bytes(const std::string& s) {
  Handle h = nullptr;
  PtrToHand(s.data(), &h, Size(s.size()));
  return h;
}

// A resource file with dialog 128: OK, Cancel and a check box.
class ResourceDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_EQ(OpenApplicationResources(), noErr);
    ASSERT_EQ(resetevaluatorstate(), 0);
    const std::string path = dir_.file("dialogs.rsrc");
    FSCreateResFile(path);
    file_ = FSOpenResFile(path, fsRdWrPerm);
    DialogTemplate d;
    d.bounds = Rect{60, 60, 200, 260};
    d.procid = 5;
    d.itemsid = 128;
    AddResource(bytes(PackDialogTemplate(d)), fourcc("DLOG"), 128, pname("Prefs").s);
    const std::vector<DialogItemTemplate> items{{kButtonDialogItem, Rect{100, 100, 120, 180}, "OK", 0},
                                                {kButtonDialogItem, Rect{100, 10, 120, 90}, "Cancel", 0},
                                                {kCheckBoxDialogItem, Rect{10, 10, 30, 180}, "Sound", 0}};
    AddResource(bytes(PackItemList(items)), fourcc("DITL"), 128, pname("").s);
    vars_ = NewHandle(0);
  }
  void TearDown() override {
    checkdialogs();
    dumpvars(vars_);
    CloseResFile(file_);
  }

  // The function's value as text, or its error as "error N".
  std::string dialog(const std::string& arguments) {
    tokenizedscript script("dialog(" + arguments + ")");
    fred value{};
    long used = 0;
    const short err = fundialog(nullptr, script.token(0), script.chars(), vars_, &used, &value);
    if (err != 0) return "error " + std::to_string(err);
    std::string text = valuetext(value);
    disposfred(&value);
    return text;
  }
  std::string variable(const std::string& name) {
    varentry entry{};
    if (namedvars(vars_, pname(name).s, false, &entry, nullptr) != 0) return "missing";
    return valuetext(*recordof(entry));
  }
  void put(const std::string& name, const std::string& text) {
    varentry entry{};
    ASSERT_EQ(namedvars(vars_, pname(name).s, true, &entry, nullptr), 0);
    ASSERT_EQ(stringtofred(pname(text).s, recordof(entry)), 0);
  }
  // The item that ends a display given these keys.
  std::string displaywith(const std::string& d, std::vector<EventRecord> keys) {
    dialogperson person{std::move(keys)};
    const dialogpersonscope scope(&person);
    return dialog("display, " + d);
  }

  Handle vars_ = nullptr;

 private:
  TempDir dir_;
  short file_ = -1;
};

TEST_F(ResourceDialogs, KeysPressTheDefaultTheCancelAndACommandKeyButton) {
  const std::string d = dialog("preload, 128");
  EXPECT_EQ(displaywith(d, {keypress(kReturn)}), "1");
  EXPECT_EQ(displaywith(d, {keypress(kEscape)}), "2");
  put("item1", "bveB\\OK");
  EXPECT_EQ(displaywith(d, {keypress('b', cmdKey), keypress('B', cmdKey)}), "1");
  EXPECT_EQ(variable("item1"), "bveB\\OK");
  // A button claiming "." takes escape from the cancel button.
  put("item1", "bve.\\OK");
  EXPECT_EQ(displaywith(d, {keypress(kEscape)}), "1");
}

TEST_F(ResourceDialogs, ReturnWithItemOneInactiveIsSwallowed) {
  const std::string d = dialog("preload, 128");
  put("item1", "bvd-\\OK");
  EXPECT_EQ(displaywith(d, {keypress(kReturn), keypress(kEscape)}), "2");
}

TEST_F(ResourceDialogs, ViewEndsWithoutInputTimeAndAgain) {
  const std::string d = dialog("preload, 128");
  dialogperson person;
  const dialogpersonscope scope(&person);
  for (int run = 0; run < 2; ++run) {
    const UInt32 start = TickCount();
    EXPECT_EQ(dialog("view, " + d), "0");
    EXPECT_LE(TickCount() - start, 60u);
  }
}

TEST_F(ResourceDialogs, EveryDialogIsSweptPastTwenty) {
  std::vector<std::string> references;
  for (int i = 0; i < 25; ++i) references.push_back(dialog("preload, 128"));
  checkdialogs();
  for (const std::string& d : references) EXPECT_EQ(dialog("dispose, " + d), "error 149") << d;
}

// Every template the readers take opens, one without area and of an unknown kind of window too.
TEST_F(ResourceDialogs, ATemplateWithoutAreaOpens) {
  DialogTemplate d;
  d.procid = 0x46FF;
  d.itemsid = 129;
  AddResource(bytes(PackDialogTemplate(d)), fourcc("DLOG"), 129, pname("").s);
  AddResource(bytes(PackItemList({})), fourcc("DITL"), 129, pname("").s);
  const std::string reference = dialog("preload, 129");
  ASSERT_EQ(reference.rfind("error", 0), std::string::npos) << reference;
  EXPECT_EQ(dialog("dispose, " + reference), "0");
}

// A dialog's record keeps the table of the handler that opened it: that table dies with its call
// rather than come back as the next call's, which the record would take for its own.
TEST_F(ResourceDialogs, TheTableOfTheCallThatOpenedADialogDiesWithTheCall) {
  Handle fixtures = vars_;
  Handle opener = NewHandle(0);
  std::string d;
  {
    const calltablescope handlercall;
    vars_ = opener;
    d = dialog("preload, 128");
    vars_ = fixtures;
    givebackcalltable(opener, 0);
    EXPECT_FALSE(IsHandleValid(opener));
  }
  EXPECT_EQ(dialog("dispose, " + d), "0");
}

TEST_F(ResourceDialogs, ANumberThatNeverWasAReferenceIsRefused) {
  const std::string d = dialog("preload, 128");
  for (const std::string& other : {std::string("0"), std::string("-1"), std::to_string(std::stol(d) + 1), std::string("abc")})
    EXPECT_EQ(dialog("view, " + other), "error 149") << other;
}

// A list box's bar is a control of its own: it stands at the item's right edge wherever the
// item is put, and hides and shows with it.
TEST_F(ResourceDialogs, AListBoxsBarFollowsItsItem) {
  ControlTemplate box;
  box.bounds = Rect{0, 0, 80, 160};
  box.value = 128;
  box.visible = true;
  box.procid = 352;
  AddResource(bytes(PackControlTemplate(box)), fourcc("CNTL"), 129, pname("").s);
  ListDescription rows;
  rows.rows = 9;
  rows.columns = 1;
  rows.cellheight = 16;
  rows.vertical = true;
  AddResource(bytes(PackListDescription(rows)), fourcc("ldes"), 128, pname("").s);
  const std::vector<DialogItemTemplate> items{{kResourceControlDialogItem, Rect{20, 30, 100, 190}, "", 129}};
  AddResource(bytes(PackItemList(items)), fourcc("DITL"), 129, pname("").s);
  DialogTemplate d;
  d.bounds = Rect{60, 60, 200, 260};
  d.procid = 5;
  d.itemsid = 129;
  AddResource(bytes(PackDialogTemplate(d)), fourcc("DLOG"), 129, pname("Rows").s);
  DialogRef dialog = GetNewDialog(129);
  ASSERT_NE(dialog, nullptr);
  ControlRef control = nullptr;
  ASSERT_EQ(GetDialogItemAsControl(dialog, 1, &control), noErr);
  ListHandle list = GetControlListBox(control);
  ASSERT_NE(list, nullptr);
  ControlRef bar = GetListVerticalScrollBar(list);
  ASSERT_NE(bar, nullptr);
  const auto barat = [bar] {
    Rect b{};
    GetControlBounds(bar, &b);
    return std::vector<SInt16>{b.top, b.left, b.bottom, b.right};
  };
  EXPECT_EQ(barat(), (std::vector<SInt16>{20, 175, 100, 190}));
  EXPECT_TRUE(IsControlVisible(bar));
  EXPECT_EQ(GetControl32BitMaximum(bar), 4) << "nine rows, five in view";
  const Rect moved{10, 10, 90, 170};
  SetDialogItemRect(dialog, 1, &moved);
  EXPECT_EQ(barat(), (std::vector<SInt16>{10, 155, 90, 170}));
  EXPECT_EQ((*list)->rView.right, 155);
  HideDialogItem(dialog, 1);
  EXPECT_FALSE(IsControlVisible(bar));
  ShowDialogItem(dialog, 1);
  EXPECT_TRUE(IsControlVisible(bar));
  DisposeDialog(dialog);
}

TEST(UserItemPictures, ProportionsAreKeptAndCentred) {
  struct {
    Rect frame, box, expected;
  } cases[] = {
      {{0, 0, 100, 200}, {0, 0, 100, 100}, {25, 0, 75, 100}},     // wider: full width, centred vertically
      {{0, 0, 200, 100}, {10, 10, 110, 110}, {10, 35, 110, 85}},  // taller: full height, centred across
      {{0, 0, 50, 50}, {0, 0, 100, 100}, {0, 0, 100, 100}},       // same shape: the whole box
      {{0, 0, 0, 50}, {0, 0, 100, 100}, {0, 0, 100, 100}},        // an empty frame takes the box
  };
  for (const auto& c : cases) {
    const Rect r = proportionalbox(c.frame, c.box);
    EXPECT_TRUE(r.top == c.expected.top && r.left == c.expected.left && r.bottom == c.expected.bottom &&
                r.right == c.expected.right)
        << r.top << "," << r.left << "," << r.bottom << "," << r.right;
  }
}

}  // namespace
