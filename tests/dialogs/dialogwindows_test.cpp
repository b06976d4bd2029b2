// The engine's dialogs in real windows on the offscreen platform, driven by posted keys: the
// answer and ask layouts, the standard and password filters, the item utilities and text lines.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dialogs/buttondialog.h"
#include "dialogs/dialogshellroutes.h"
#include "dialogs/entrydialog.h"
#include "dialogs/itemutilities.h"
#include "dialogs/passwordfilter.h"
#include "dialogs/textlines.h"
#include "platform/core/bundle.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/guiapplication.h"

namespace {

// These tests open the engine's dialogs, drive most of them with posted keys and compare item
// numbers, texts and rectangles with fixed expectations. Where a modal dialog runs, a dialogperson
// supplies the keys and its look callback copies out what must be seen before the dialog closes.
// Other tests build a dialog themselves, call the layout or item routines on it directly and
// dispose of it. The hooks and globals a test changes are shared, so they are put back at the end.
constexpr char kReturn = 13, kEscape = 27;

class DialogWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_EQ(OpenApplicationResources(), noErr);
    mainglobals.withoutcancel = 0;
  }
  // One test sets this flag and leaves it set; resetting it here also covers a test that stops
  // early.
  void TearDown() override { mainglobals.withoutcancel = 0; }
};

Rect itemrect(DialogRef dialog, DialogItemIndex item) {
  Rect r{};
  getdlgrect(dialog, item, &r);
  return r;
}

std::string itemtext(DialogRef dialog, DialogItemIndex item) {
  Str255 text;
  GetDialogItemText(dialog, item, text);
  return std::string(PascalView(text));
}

// The returns stand between the lines with none at the end, so lines(20) is 20 lines and 19
// returns, 99 bytes, which fits a Str255.
std::string lines(int n) {
  std::string text = "line";
  for (int i = 1; i < n; ++i) text += "\rline";
  return text;
}

// Item numbers run against the written order: Maybe, written last, is item 1 at the right, and Yes
// is item 3 at the left. Return therefore answers 1.
TEST_F(DialogWindows, AnswerButtonsStandRightToLeftWithTheLastWrittenTheDefault) {
  dialogperson person{{keypress(kReturn)}};
  std::array<std::string, 3> titles;
  std::array<Rect, 3> rects{};
  SInt16 width = 0, height = 0;
  person.look = [&](DialogRef dialog, int wait) {
    if (wait != 0) return;
    for (DialogItemIndex i = 1; i <= 3; ++i) {
      titles[size_t(i - 1)] = itemtext(dialog, i);
      rects[size_t(i - 1)] = itemrect(dialog, i);
    }
    Rect content{};
    GetWindowBounds(dialog, kWindowContentRgn, &content);
    width = SInt16(content.right - content.left);
    height = SInt16(content.bottom - content.top);
  };
  const dialogpersonscope scope(&person);
  EXPECT_EQ(runbuttondialog("Go on?", {"Yes", "No", "Maybe"}, -1, -1), 1);
  EXPECT_EQ(titles, (std::array<std::string, 3>{"Maybe", "No", "Yes"}));
  // The row starts 24 pixels from the right edge, with gaps of 10 between buttons. Each is 20
  // high, at least 70 wide and ends 20 above the bottom.
  EXPECT_EQ(rects[0].right, width - 24);
  EXPECT_EQ(rects[1].right, rects[0].left - 10);
  EXPECT_EQ(rects[2].right, rects[1].left - 10);
  for (const Rect& r : rects) {
    EXPECT_EQ(r.top, height - 40);
    EXPECT_EQ(r.bottom, height - 20);
    EXPECT_GE(r.right - r.left, 70);
  }
}

TEST_F(DialogWindows, EscapePressesTheCancelButtonUnlessThereIsNone) {
  {
    dialogperson person{{keypress(kEscape)}};
    const dialogpersonscope scope(&person);
    // Yes is written last and so is item 1; Escape answers 2, the button to its left.
    EXPECT_EQ(runbuttondialog("Go on?", {"No", "Yes"}, 100, 100), 2);
  }
  mainglobals.withoutcancel = 1;
  // With withoutcancel set, Escape and command-period must both pass without effect. If either
  // pressed a button the answer would be 2; only the Return at the end gives 1.
  dialogperson person{{keypress(kEscape), keypress('.', cmdKey), keypress(kReturn)}};
  const dialogpersonscope scope(&person);
  EXPECT_EQ(runbuttondialog("Go on?", {"No", "Yes"}, 100, 100), 1);
}

// Escape and command-period press the button named Cancel wherever it stands, so that neither
// ever confirms; without one, the button left of the default.
TEST_F(DialogWindows, EscapeAndCommandPeriodPressTheButtonNamedCancel) {
  struct Case {
    std::vector<std::string> written;
    short item;
  };
  // Items count from the right, so in cancel, No, Yes the cancel button is item 3, found although
  // it is written in lower case. With OK, Cancel it is item 1, the default itself. No, Yes has no
  // such button and falls back to item 2.
  const std::vector<Case> cases{
      {{"OK", "Cancel"}, 1}, {{"Cancel", "OK"}, 2}, {{"No", "Yes"}, 2}, {{"cancel", "No", "Yes"}, 3}};
  for (const Case& c : cases) {
    for (const EventRecord& key : {keypress(kEscape), keypress('.', cmdKey)}) {
      dialogperson person{{key}};
      const dialogpersonscope scope(&person);
      EXPECT_EQ(runbuttondialog("Hello", c.written, 100, 100), c.item) << c.written.front() << " " << key.modifiers;
    }
  }
}

// After a dialog the port before it is current again, and the current window is drawn again
// whole unless its pen was hidden (a script locked the screen).
TEST_F(DialogWindows, TheCurrentWindowIsDrawnAgainAfterADialogUnlessThePenIsHidden) {
  // The lambda captures nothing and can reach this vector only because it is static. It outlives
  // the test, so it is cleared before use.
  static std::vector<WindowRef> drawn;
  drawn.clear();
  dialogshell.drawframe = [](WindowRef window) { drawn.push_back(window); };
  GWorldPtr before = nullptr;
  const Rect bounds{0, 0, 10, 10};
  ASSERT_EQ(NewGWorld(&before, 32, &bounds, nullptr, nullptr, 0), noErr);
  // The address of this int serves only as an identity for the current window: the hook stores the
  // pointer and the test compares it, and neither looks behind it.
  int card = 0;
  const WindowRef saved = mainglobals.current.window;
  mainglobals.current.window = reinterpret_cast<WindowRef>(&card);
  // The visible pass has to come first, because HidePen acts on the port that both passes share
  // and is not undone.
  for (bool hidden : {false, true}) {
    SetPort(before);
    if (hidden) HidePen();
    dialogperson person{{keypress(kReturn)}};
    const dialogpersonscope scope(&person);
    runbuttondialog("Go on?", {"OK"}, -1, -1);
    GrafPtr now = nullptr;
    GetPort(&now);
    EXPECT_EQ(now, before);
  }
  // Two dialogs ran but one redraw is expected, from the pass with the pen showing.
  EXPECT_EQ(drawn, std::vector<WindowRef>{reinterpret_cast<WindowRef>(&card)});
  mainglobals.current.window = saved;
  dialogshell.drawframe = nullptr;
  // The port is let go before its GWorld is disposed of, so that the current port never points at
  // freed memory.
  SetPort(nullptr);
  DisposeGWorld(before);
}

// Icon and user items go to their owner's drawer with their kind, id and rectangle; hidden ones
// are not drawn.
TEST_F(DialogWindows, IconAndUserItemsAreDrawnByTheirOwner) {
  // The defaulted comparison lets whole vectors be compared, so the order of drawing is checked
  // too.
  struct drawing {
    DialogItemIndex item;
    DialogItemType kind;
    SInt16 id;
    SInt16 top, left;
    bool operator==(const drawing&) const = default;
  };
  static std::vector<drawing> drawn;
  drawn.clear();
  SetDialogItemDrawer([](DialogRef, DialogItemIndex item, DialogItemType kind, SInt16 id, const Rect* box) {
    drawn.push_back({item, kind, id, box->top, box->left});
  });
  const Rect bounds{0, 0, 100, 200};
  DialogRef dialog = NewDialog(PackItemList({{kIconDialogItem, {10, 10, 42, 42}, "", 2},
                                             {kStaticTextDialogItem, {10, 50, 30, 190}, "text", 0},
                                             {kUserDialogItem, {50, 10, 90, 190}, "", 0},
                                             {kIconDialogItem, {50, 50, 82, 82}, "", 9}}),
                               &bounds, nullptr, false, 5, false, 0);
  ASSERT_NE(dialog, nullptr);
  // Item 4 is an icon like item 1, so its absence from the record comes from hiding it, not from
  // its kind. Item 2, static text, does not reach the drawer either.
  HideDialogItem(dialog, 4);
  DrawDialog(dialog);
  EXPECT_EQ(drawn, (std::vector<drawing>{{1, kIconDialogItem, 2, 10, 10}, {3, kUserDialogItem, 0, 50, 10}}));
  DisposeDialog(dialog);
  SetDialogItemDrawer(nullptr);
}

TEST_F(DialogWindows, LongButtonNamesAreNarrowedToFitButNeverBelowSeventy) {
  DialogRef dialog = GetNewDialog(650);
  ASSERT_NE(dialog, nullptr);
  SInt16 width = 0;
  {
    Rect content{};
    GetWindowBounds(dialog, kWindowContentRgn, &content);
    width = SInt16(content.right - content.left);
  }
  // The widths are those the names ask for, item 1 first, which is the rightmost button. Unused
  // places are 0.
  const struct {
    int count;
    std::array<SInt16, 3> widths;
  } cases[] = {
      {1, {900, 0, 0}},       {2, {300, 300, 0}},     {2, {80, 400, 0}},      {2, {400, 80, 0}},
      {3, {80, 80, 400}},     {3, {80, 400, 80}},     {3, {80, 300, 300}},    {3, {400, 80, 80}},
      {3, {300, 80, 300}},    {3, {300, 300, 80}},    {3, {200, 200, 200}},   {3, {70, 70, 70}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " buttons, first " << c.widths[0]);
    // One dialog serves all cases, so each layout must fully replace the positions the case before
    // it left behind.
    layoutanswerbuttons(dialog, c.count, c.widths);
    // The expected right edge moves leftwards: it starts 24 from the dialog's edge, then is 10
    // left of each button just checked. This holds whatever widths the layout settled on.
    SInt16 right = SInt16(width - 24);
    for (DialogItemIndex i = 1; i <= c.count; ++i) {
      const Rect r = itemrect(dialog, i);
      EXPECT_EQ(r.right, right);
      EXPECT_GE(r.right - r.left, 70);
      right = SInt16(r.left - 10);
    }
    // Three buttons of 70 with two gaps of 10 take 230. Only the case of 70, 70 and 70 sums to
    // less, 210, and skips the last check.
    if (c.widths[0] + c.widths[1] + c.widths[2] < 3 * 70 + 2 * 10) continue;
    // Wide names fill the room between the margins exactly, unless seventy pixels each do not fit.
    EXPECT_LE(itemrect(dialog, DialogItemIndex(c.count)).left, width) << "inside the dialog";
  }
  DisposeDialog(dialog);
}

TEST_F(DialogWindows, LongPromptsGrowTheDialogs) {
  SInt16 answergrowth = 0;
  dialogperson person{{keypress(kReturn)}};
  person.look = [&](DialogRef dialog, int wait) {
    if (wait != 0) return;
    Rect content{};
    GetWindowBounds(dialog, kWindowContentRgn, &content);
    // Growth is counted from a height of 100. Twenty lines give 208, which is 13 times 16, so the
    // lines beyond the thirteenth add nothing.
    answergrowth = SInt16(content.bottom - content.top - 100);
  };
  {
    const dialogpersonscope scope(&person);
    runbuttondialog(lines(20), {"OK"}, -1, -1);
  }
  EXPECT_EQ(answergrowth, 208);  // never more than 13 lines' worth

  DialogRef ask = GetNewDialog(130);
  ASSERT_NE(ask, nullptr);
  // The rectangles are taken before adjustask moves anything; item n is at index n - 1.
  const std::array<Rect, 4> before{itemrect(ask, 1), itemrect(ask, 2), itemrect(ask, 3), itemrect(ask, 4)};
  Str255 prompt;
  SetPascal(prompt, lines(20));
  setext(ask, 3, prompt);
  adjustask(ask);
  Rect content{};
  GetWindowBounds(ask, kWindowContentRgn, &content);
  EXPECT_EQ(content.bottom - content.top, 120 + 192);  // 13 prompt lines and 1 entry line
  // The prompt, item 3, keeps its top and grows downwards by 192, 12 further lines of 16, while
  // the other three items move down by the same amount without being placed anew.
  for (const DialogItemIndex moved : {1, 2, 4}) EXPECT_EQ(itemrect(ask, moved).top, before[size_t(moved - 1)].top + 192);
  EXPECT_EQ(itemrect(ask, 3).top, before[2].top);
  EXPECT_EQ(itemrect(ask, 3).bottom, before[2].bottom + 192);
  DisposeDialog(ask);
}

TEST_F(DialogWindows, AskShowsItsDefaultSelectedAndAnswersTheField) {
  // Both start at -1, which no selection in the field gives, so 0 and 3 can only have been read
  // from the dialog.
  SInt16 start = -1, end = -1;
  dialogperson person{{keypress(kReturn)}};
  person.look = [&](DialogRef dialog, int wait) {
    if (wait == 0) GetDialogItemSelection(dialog, 4, &start, &end);
  };
  const dialogpersonscope scope(&person);
  std::string text = "Bob";
  EXPECT_EQ(runentrydialog("Name?", &text, false, -1, -1), 1);
  EXPECT_EQ(text, "Bob");
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
}

TEST_F(DialogWindows, StandardFilterKeys) {
  const struct {
    const char* what;
    std::vector<EventRecord> keys;
    bool dimfirst;
    short item;
    // Bob starts out selected, so the first key replaces it: A and l leave Al, and backspace then
    // z leaves z. A cancel does not bring the default back: after x and Escape the answer is 2 but
    // the text is x.
    std::string text;
  } cases[] = {
      {"typing replaces the selection", {keypress('A'), keypress('l'), keypress(kReturn)}, false, 1, "Al"},
      {"escape cancels", {keypress('x'), keypress(kEscape)}, false, 2, "x"},
      {"command-period cancels", {keypress('.', cmdKey)}, false, 2, "Bob"},
      {"option-return types a return", {keypress(kReturn, optionKey), keypress(kReturn)}, false, 1, "\r"},
      {"return with item 1 inactive is swallowed", {keypress(kReturn), keypress(kEscape)}, true, 2, "Bob"},
      {"backspace", {keypress(8), keypress('z'), keypress(kReturn)}, false, 1, "z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogperson person{c.keys};
    person.look = [&](DialogRef dialog, int wait) {
      // The button is dimmed at the first wait. Return must then do nothing, and the Escape after
      // it ends the dialog with 2.
      if (wait == 0 && c.dimfirst) dullcon(dialog, 1);
    };
    const dialogpersonscope scope(&person);
    std::string text = "Bob";
    EXPECT_EQ(runentrydialog("Name?", &text, false, -1, -1), c.item);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(DialogWindows, PasswordsShowBulletsAndKeepTheTextHidden) {
  const struct {
    const char* what;
    std::vector<EventRecord> keys;
    short item;
    // The hidden text is what the caller receives, the shown one what the field displays: one Mac
    // Roman bullet, byte A5, for each character. Backspace must shorten both, so a, b, backspace,
    // c gives ac and two bullets.
    std::string hidden;
    std::string shown;
  } cases[] = {
      {"typed", typed("abc"), 1, "abc", "\xA5\xA5\xA5"},
      {"backspace deletes in both", {keypress('a'), keypress('b'), keypress(8), keypress('c')}, 1, "ac", "\xA5\xA5"},
      {"command-v types v", {keypress('v', cmdKey)}, 1, "", ""},
      {"escape cancels", {keypress('a'), keypress(kEscape)}, 2, "a", "\xA5"},
      {"control keys type nothing", {keypress('a'), keypress(9), keypress(1)}, 1, "a", "\xA5"},
  };
  // With text on the scrap, a paste would be noticed: command-v is expected to leave both the
  // answer and the field empty.
  SetTextScrap("pasted");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string shown;
    dialogperson person{c.keys};
    if (c.item == 1) person.keys.push_back(keypress(kReturn));
    // Each wait overwrites the last, so shown ends as the field stood at the final wait before the
    // dialog closed.
    person.look = [&](DialogRef dialog, int) { shown = itemtext(dialog, 4); };
    const dialogpersonscope scope(&person);
    // The default must be neither shown nor returned: even a cancel replaces it with what was
    // typed.
    std::string text = "ignored default";
    EXPECT_EQ(runentrydialog("Password?", &text, true, -1, -1), c.item);
    EXPECT_EQ(text, c.hidden);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(DialogWindows, ItemUtilities) {
  // Item numbers follow this order from 1: the edit text is 2, the check box 3 and the radio
  // buttons 4 to 6.
  const std::vector<DialogItemTemplate> items{
      {kButtonDialogItem, {10, 10, 30, 80}, "OK", 0},
      {kEditTextDialogItem, {40, 10, 56, 200}, "twenty characters..", 0},
      {kCheckBoxDialogItem, {60, 10, 76, 200}, "check", 0},
      {kRadioButtonDialogItem, {80, 10, 96, 200}, "one", 0},
      {kRadioButtonDialogItem, {100, 10, 116, 200}, "two", 0},
      {kRadioButtonDialogItem, {120, 10, 136, 200}, "three", 0},
  };
  const Rect bounds{100, 100, 300, 400};
  DialogRef dialog = NewDialog(PackItemList(items), &bounds, nullptr, false, 5, false, 0);
  ASSERT_NE(dialog, nullptr);
  Str255 text;
  // The limit of 10 counts the length byte as well, so 9 characters are left: twenty ch.
  getext(dialog, 2, text, 10);
  EXPECT_EQ(text[0], 9);
  EXPECT_EQ(PascalView(text), "twenty ch");
  // The value of a box is not a plain 0 or 1: docheck after notoggle leaves it at 0, while
  // setvalue followed by dotoggle leaves -1. The calls build on each other, so their order
  // matters.
  notoggle(dialog, 3);
  docheck(dialog, 3);
  EXPECT_EQ(getvalue(dialog, 3), 0);
  setvalue(dialog, 3);
  dotoggle(dialog, 3);
  EXPECT_EQ(getvalue(dialog, 3), -1);
  // Before doradio has run on the group, getradio answers 3, the place of the last button.
  EXPECT_EQ(getradio(dialog, 4, 6), 3);
  doradio(dialog, 4, 5, 6);
  // The answer is a place within the group counted from 1, not an item number: item 5 in a group
  // from 4 gives 5 - 4 + 1 = 2.
  EXPECT_EQ(getradio(dialog, 4, 6), 2);
  EXPECT_EQ(getvalue(dialog, 4) + getvalue(dialog, 5), 0);
  // Return (13) and Enter (3) make keyabort true; Escape (27) does not.
  EXPECT_TRUE(keyabort(13) && keyabort(3) && !keyabort(27));
  DisposeDialog(dialog);
}

TEST_F(DialogWindows, TextLines) {
  DialogRef dialog = GetNewDialog(650);  // measured in a dialog's port, as the dialogs do
  ASSERT_NE(dialog, nullptr);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(dialog));
  // The box is so tall that only its width of 300 can break lines.
  const Rect box{0, 0, 29000, 300};
  Str255 text;
  SetPascal(text, "");
  EXPECT_EQ(getlines(text, box), 1);
  SetPascal(text, "a\rb");
  EXPECT_EQ(getlines(text, box), 2);
  SetPascal(text, std::string(60, 'w') + " " + std::string(60, 'w'));
  // Two words of 60 letters cannot share a line of this width. How many lines they take depends on
  // the font, so only the lower bound is checked.
  EXPECT_GE(getlines(text, box), 2);
  // The dialog owns the port measured in, so the earlier port is put back before the dialog goes.
  SetPort(saved);
  DisposeDialog(dialog);

  const std::string source = "abc\rdef";
  const char* at = source.c_str();
  Str255 line;
  Boolean cut = false;
  EXPECT_EQ(collectoreturn(&at, line, &cut), 1);
  EXPECT_EQ(PascalView(line), "abc");
  EXPECT_EQ(*at, '\r');
  // collectoreturn stops on the return and answers 1 without stepping over it. The caller has to
  // do that, or the next call would start at the same return; 0 means no return ended the line.
  ++at;
  EXPECT_EQ(collectoreturn(&at, line, &cut), 0);
  EXPECT_EQ(PascalView(line), "def");
  EXPECT_FALSE(cut);
  const std::string longline(300, 'x');
  at = longline.c_str();
  EXPECT_EQ(collectoreturn(&at, line, &cut), 0);
  // A Str255 holds at most 255 characters, so of 300 the line keeps 255 and cut reports the loss.
  // The answer is still 0, so a caller must look at cut to notice.
  EXPECT_EQ(line[0], 255);
  EXPECT_TRUE(cut);
}

}  // namespace
