// The standard alert and the list chooser in real windows on the offscreen platform, driven by
// posted keys: button order and time-out of the alert, type-to-select, and a long list cut to the
// screen.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/alert.h"
#include "dialogs/itemutilities.h"
#include "dialogs/listchooser.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/dialogs/standardalert.h"
#include "platform/gui/screens.h"
#include "shell/globals.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/guiapplication.h"

namespace {

// The character code of the return key; the tests write escape as a plain 27.
constexpr char kReturn = 13;

// Each test queues keys in a dialogperson, puts it in force with a dialogpersonscope and then
// calls runalert or runlist, which comes back with a button number. Layout can be measured only
// while the dialog is up, so the tests copy what they need from inside the person's look callback
// and compare it after the call.
class AlertsAndLists : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_EQ(OpenApplicationResources(), noErr);
    // This global outlives a test, so a value left by an earlier one would carry over without the
    // reset.
    mainglobals.withoutcancel = 0;
  }
};

Rect itemrect(DialogRef dialog, DialogItemIndex item) {
  Rect r{};
  getdlgrect(dialog, item, &r);
  return r;
}

Str255* pascal(Str255* out, const char* text) {
  SetPascal(*out, text);
  return out;
}

// Item numbers follow the argument order, so rects[0] belongs to b1. Escape is expected to give 2
// because b2 carries the name Cancel, not because of its position.
TEST_F(AlertsAndLists, AlertButtonsStandFromTheRightDefaultFirstAndEscapeIsTheCancel) {
  Str255 message, b1, b2, b3;
  pascal(&message, "Save changes?");
  pascal(&b1, "Other");
  pascal(&b2, "Cancel");
  pascal(&b3, "Save");
  dialogperson person{{keypress(27)}};
  std::array<Rect, 3> rects{};
  person.look = [&](DialogRef dialog, int wait) {
    // look gets a running count of waits; only the first is used, so the rectangles are taken
    // once.
    if (wait == 0)
      for (DialogItemIndex i = 1; i <= 3; ++i) rects[size_t(i - 1)] = itemrect(dialog, i);
  };
  const dialogpersonscope scope(&person);
  EXPECT_EQ(runalert(message, nullptr, kCautionAlert, false, 3, b1, b2, b3, 0), 2);
  EXPECT_GT(rects[0].left, rects[1].right);
  EXPECT_GT(rects[1].left, rects[2].right);
}

TEST_F(AlertsAndLists, EscapeOnAnAlertPressesTheButtonNamedCancelEvenWhenItIsTheDefault) {
  Str255 message, ok, cancel;
  pascal(&message, "Hello");
  pascal(&ok, "OK");
  pascal(&cancel, "Cancel");
  dialogperson person{{keypress(27)}};
  const dialogpersonscope scope(&person);
  EXPECT_EQ(runalert(message, nullptr, kNoteAlert, false, 2, ok, cancel, nullptr, 0), 1);
}

// The person has no keys, so nothing but the time-out of 1 in the last argument can end this
// alert. The other alerts pass 0 there.
TEST_F(AlertsAndLists, AnAlertsTimeOutPressesTheDefaultButton) {
  Str255 message, ok;
  pascal(&message, "Wait");
  pascal(&ok, "OK");
  dialogperson person;
  const dialogpersonscope scope(&person);
  EXPECT_EQ(runalert(message, nullptr, kNoteAlert, false, 1, ok, nullptr, nullptr, 1), 1);
}

// Runs the list chooser over lines separated by returns and gives back its button number. A
// closing return is added, so the last line ends like the others. p.text points into the local
// string, which therefore has to live until runlist has returned.
short asklines(const std::string& text, dialogperson* person, Handle answer, UInt8 flags = 0x80) {
  listparams p{};
  const std::string lines = text + "\r";
  p.text = lines.c_str();
  p.h = p.v = -1;
  p.count = 2;
  SetPascal(p.button1, "Cancel");
  SetPascal(p.button2, "OK");
  p.selflags = flags;
  const dialogpersonscope scope(person);
  return runlist(&p, answer);
}

// The letter has to come before return, or the dialog would close with nothing selected. The
// answer is the line's number counted from 1, as text: banana is the second of three lines, hence
// "2".
TEST_F(AlertsAndLists, TypingSelectsTheLineItBegins) {
  dialogperson person{typed("b")};
  person.keys.push_back(keypress(kReturn));
  Rect list{};
  person.look = [&](DialogRef dialog, int wait) {
    if (wait == 0) list = itemrect(dialog, 3);
  };
  Handle answer = NewHandle(0);
  EXPECT_EQ(asklines("apple\rbanana\rcherry", &person, answer), 1);
  EXPECT_EQ((list.bottom - list.top) % 16, 0);  // whole rows (the program's room: tests/desktop)
  // A handle's bytes carry no terminating zero, so the length has to come from the handle's size.
  EXPECT_EQ(std::string(*answer, size_t(GetHandleSize(answer))), "2");
  DisposeHandle(answer);
}

TEST_F(AlertsAndLists, FiveHundredLinesAreCutToTheScreen) {
  std::string text = "line 1";
  for (int i = 2; i <= 500; ++i) text += "\rline " + std::to_string(i);
  dialogperson person{{keypress(27)}};
  Rect list{}, content{}, view{};
  SInt16 row = 0, shown = 0, barmaximum = -1;
  bool barshown = false;
  person.look = [&](DialogRef dialog, int wait) {
    if (wait != 0) return;
    list = itemrect(dialog, 3);
    GetWindowBounds(dialog, kWindowContentRgn, &content);
    // The list's figures are copied into locals here, while the dialog is still open.
    ListHandle l = dialoglist(dialog);
    view = (*l)->rView;
    row = (*l)->cellSize.v;
    shown = SInt16((*l)->visible.bottom - (*l)->visible.top);
    ControlRef bar = GetListVerticalScrollBar(l);
    barshown = IsControlVisible(bar);
    barmaximum = SInt16(GetControl32BitMaximum(bar));
  };
  Handle answer = NewHandle(0);
  EXPECT_EQ(asklines(text, &person, answer), 2);
  const Rect screen = GetMainScreenBounds();
  // Uncut, the list would be 16 * 500 = 8000 pixels high.
  EXPECT_LT(list.bottom - list.top, 16 * 500);
  // The rows are the layout's, so the last one in view is whole.
  EXPECT_EQ(row, 16);
  // Equal only if no row is cut off: 20 rows of 16 need a view of exactly 320 pixels.
  EXPECT_EQ(shown * row, view.bottom - view.top);
  EXPECT_EQ(shown, (list.bottom - list.top) / 16);
  EXPECT_TRUE(barshown);
  // The bar's maximum is the number of rows that can be scrolled away: with 20 in view it would be
  // 480.
  EXPECT_EQ(barmaximum, 500 - shown);
  EXPECT_LE(content.bottom - content.top, screen.bottom - screen.top);
  // Escape leaves the answer as empty as it was handed in.
  EXPECT_EQ(GetHandleSize(answer), 0);
  DisposeHandle(answer);
}

}  // namespace
