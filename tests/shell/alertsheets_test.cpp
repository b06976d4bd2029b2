// Alert sheets over real card windows and real main-loop passes: the window a sheet goes to, the
// button a key presses sent to the card as sheetButton, the window's sheet bit, and the console's
// sheet, written when it is shown and answered at the next pass.
#include <string>
#include <vector>

#include "dialogs/alert.h"
#include "dialogs/alertsheet.h"
#include "dialogs/console.h"
#include "platform/core/bundle.h"
#include "platform/core/pstring.h"
#include "shell/eventqueue.h"
#include "shell/mainloop.h"
#include "shell/windowentry.h"
#include "tests/shell/cardwindows.h"
#include "tests/support/dialogdriver.h"

namespace {

constexpr char kReturn = 13, kEscape = 27;

class AlertSheets : public CardWindows {
 protected:
  void SetUp() override {
    CardWindows::SetUp();
    ASSERT_EQ(OpenApplicationResources(), noErr);
    while (FetchEventFromInternalQueue(&mainglobals.theevent)) {
    }
    saved_ = dialogconsole;
    mainglobals.withoutcancel = 0;
  }
  void TearDown() override {
    CardWindows::TearDown();
    passes(3);  // the sheets of windows gone are forgotten
    dialogconsole = saved_;
  }

  void passes(int n) {
    for (int i = 0; i < n; ++i) mainlooppass(&pass_);
  }
  // The alert with the buttons in the order written (the last the default) as a sheet.
  static short sheet(const std::vector<std::string>& names) {
    std::vector<Str255> given(names.size());
    for (size_t i = 0; i < names.size(); ++i) SetPascal(given[i], names[i]);
    Str255 message;
    SetPascal(message, "Saved");
    const auto at = [&](size_t i) -> ConstStr255Param { return i < given.size() ? given[i] : nullptr; };
    return runalert(message, nullptr, kNoteAlert, true, short(names.size()), at(0), at(1), at(2), 0);
  }
  static bool attached(WindowRef window) {
    wind entry{};
    return getwind(window, &entry) != 0 && (entry.sheetattached & windflagsheet) != 0;
  }
  // The console's conversation: the replies given in order, the lines written.
  void console(std::vector<std::string> replies) {
    replies_ = std::move(replies);
    // Every read counts, the ones past the end of input too.
    dialogconsole.readline = [this](std::string* line, bool) {
      if (reads_++ >= replies_.size()) return false;
      *line = replies_[reads_ - 1];
      return true;
    };
    dialogconsole.writeline = [this](std::string_view line) { written_.emplace_back(line); };
  }

  looppass pass_;
  dialogconsolehooks saved_;
  std::vector<std::string> replies_, written_;
  size_t reads_ = 0;
};

TEST_F(AlertSheets, ASheetGoesToTheCurrentCardWindowElseTheTopOneAndNeverToAHiddenOne) {
  WindowRef card = open(0, {100, 100, 400, 600});
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(sheettarget(), card);
  // A floating card window in front is the current window: the sheet goes to the card window.
  WindowRef palette = open(6, {100, 600, 200, 700});
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(sheettarget(), card);
  HideWindow(card);
  HideWindow(palette);
  EXPECT_EQ(sheettarget(), nullptr);  // none visible: the alert is modal
}

TEST_F(AlertSheets, AKeyPressesAButtonWhoseTitleIsSentToTheCardAndTheSheetBitIsCleared) {
  struct {
    std::vector<std::string> names;
    char key;
    std::string sent;
  } cases[] = {
      {{"Cancel", "OK"}, kReturn, "sheetButton \"OK\""},
      {{"Cancel", "OK"}, kEscape, "sheetButton \"Cancel\""},
      {{"Say \"hi\""}, kReturn, "sheetButton \"Say \" & quote & \"hi\" & quote & \"\""},
      // A long title is cut before it is quoted: the message keeps its closing quote.
      {{std::string(250, 'x')}, kReturn, "sheetButton \"" + std::string(241, 'x') + "\""},
      {{std::string(229, 'x') + "\"y"}, kReturn, "sheetButton \"" + std::string(229, 'x') + "\""},
      {{std::string(228, 'x') + "\"y"}, kReturn, "sheetButton \"" + std::string(228, 'x') + "\" & quote & \"\""},
  };
  WindowRef card = open(0, {100, 100, 400, 600});
  ASSERT_NE(card, nullptr);
  dialogperson person;
  const dialogpersonscope scope(&person);
  for (const auto& c : cases) {
    doubles.sent.clear();
    EXPECT_EQ(sheet(c.names), 0) << c.sent;
    EXPECT_TRUE(attached(card)) << c.sent;
    EXPECT_TRUE(doubles.sent.empty()) << "a sheet returns at once: " << c.sent;
    EXPECT_EQ(sheettarget(), nullptr) << "one sheet to a window";
    PostEvent(keyDown, UInt8(c.key));
    for (int pass = 0; pass < 10 && doubles.sent.empty(); ++pass) passes(1);
    EXPECT_EQ(doubles.sent, std::vector<std::string>{c.sent});
    EXPECT_FALSE(attached(card)) << c.sent;
  }
}

TEST_F(AlertSheets, AButtonWithoutATitleSendsNothingAndTheWindowUnderTheSheetTakesNoClick) {
  WindowRef card = open(0, {100, 100, 400, 600});
  ASSERT_NE(card, nullptr);
  dialogperson person;
  const dialogpersonscope scope(&person);
  sheet({"", "OK"});
  PostEvent(keyDown, UInt8(kEscape));
  EventRecord click{};
  click.what = mouseDown;
  click.where = {380, 120};  // the card window's bottom left, below the sheet
  PostEventRecord(click);
  passes(3);
  EXPECT_TRUE(doubles.sent.empty());
  EXPECT_TRUE(attached(card));
  EXPECT_EQ(doubles.beeps, 1);
  EXPECT_TRUE(doubles.edits.empty()) << "the click reached the card";
  PostEvent(keyDown, UInt8(kReturn));
  passes(2);
  EXPECT_EQ(doubles.sent, std::vector<std::string>{"sheetButton \"OK\""});
  EXPECT_FALSE(attached(card));
}

TEST_F(AlertSheets, TheConsoleWritesTheSheetAtOnceAndReadsItsReplyAtTheNextPassInScreenOrder) {
  struct {
    std::vector<std::string> names;
    std::string reply;
    std::string buttons;  // the line written
    std::vector<std::string> sent;
  } cases[] = {
      {{"Cancel", "OK"}, "", "1 Cancel (cancel)  2 OK (default)", {"sheetButton \"OK\""}},
      {{"Other", "Cancel", "Save"}, "1", "1 Other  2 Cancel (cancel)  3 Save (default)", {"sheetButton \"Other\""}},
      {{"", "Cancel", "OK"}, "2", "1   2 Cancel (cancel)  3 OK (default)", {"sheetButton \"Cancel\""}},
      // A reply naming the button without a title ends the sheet rather than asking on every pass.
      {{"", "Cancel", "OK"}, "1", "1   2 Cancel (cancel)  3 OK (default)", {}},
  };
  WindowRef card = open(0, {100, 100, 400, 600});
  ASSERT_NE(card, nullptr);
  // The loop learns the top card window in its first two passes: whatever window an earlier test
  // left it remembering, the card's "selectWindow" goes out before the sheets.
  passes(2);
  for (const auto& c : cases) {
    doubles.sent.clear();
    written_.clear();
    reads_ = 0;
    console({c.reply});
    EXPECT_EQ(sheet(c.names), 0);
    EXPECT_EQ(written_, (std::vector<std::string>{"alert sheet: Saved", c.buttons}));
    EXPECT_EQ(reads_, 0u) << "read only at the next pass";
    EXPECT_TRUE(attached(card));
    passes(1);
    EXPECT_EQ(reads_, 1u) << c.buttons;
    EXPECT_EQ(doubles.sent, c.sent) << c.buttons << " reply " << c.reply;
    EXPECT_FALSE(attached(card)) << c.buttons << " reply " << c.reply;
    passes(2);
    EXPECT_EQ(reads_, 1u) << "the sheet is over: " << c.buttons << " reply " << c.reply;
  }
}

}  // namespace
