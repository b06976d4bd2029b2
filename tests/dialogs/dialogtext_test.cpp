// The ask dialog's edit text as the engine's text record: what a person types, pastes and
// double-clicks there is what `it` answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/entrydialog.h"
#include "platform/core/bundle.h"
#include "platform/core/clock.h"
#include "platform/gui/dialogs/dialogtextroutes.h"
#include "platform/gui/scrap.h"
#include "platform/gui/windowports.h"
#include "shell/dialogtext.h"
#include "shell/globals.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/guiapplication.h"

namespace {

// The test opens the ask dialog with a default text, feeds it keys, a paste or a double-click, and
// compares the string that comes back. The fixture installs the text hooks before a dialog opens
// and removes them afterwards. Keys alone go in through the dialogperson; a double-click needs the
// field's place on screen, so its events are posted from the look callback once the dialog is up.
constexpr char kReturn = 13;
constexpr DialogItemIndex kEntryItem = 4;

class DialogText : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ASSERT_EQ(OpenApplicationResources(), noErr);
    mainglobals.withoutcancel = 0;
    installdialogtexthooks();
  }
  void TearDown() override { SetDialogTextServices(nullptr); }
};

// The scrap is cleared before its reference is fetched, so the reference is to the scrap that
// takes the text. A failed ASSERT leaves only this helper, and the test goes on.
void puttextonclipboard(const std::string& text) {
  ScrapRef scrap = nullptr;
  ClearCurrentScrap();
  ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
  ASSERT_EQ(PutScrapFlavor(scrap, 'TEXT', 0, Size(text.size()), text.data()), noErr);
}

// Two clicks in quick succession on the entry's text, a little inside its top left corner plus
// `across` pixels.
std::vector<EventRecord> doubleclick(DialogRef dialog, SInt16 across) {
  Rect box{};
  GetDialogItem(dialog, kEntryItem, nullptr, &box);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  // The item's box is in the dialog's own coordinates and LocalToGlobal works in the current port,
  // so the dialog's port is set for the conversion and the earlier one put back.
  SetPort(GetWindowPort(dialog));
  Point where{SInt16(box.top + 4), SInt16(box.left + across)};
  LocalToGlobal(&where);
  SetPort(saved);
  EventRecord down{};
  down.what = mouseDown;
  down.where = where;
  down.when = TickCount();
  // Both presses share one place and one tick, so no time lies between them.
  return {down, down};
}

TEST_F(DialogText, TypedPastedAndDoubleClickedTextIsTheAnswer) {
  const std::string long300(300, 'q');
  const struct {
    // In the arrow case the right arrow puts the caret after abc, the left arrow before c,
    // backspace takes the b and X goes in its place: aXc.
    const char* what;
    std::string given;
    std::vector<EventRecord> keys;
    SInt16 clickacross;  // a double-click on the given text first, when not negative
    std::string answer;
  } cases[] = {
      {"accented letters in Mac Roman", "", typed("Gr\x9F\xA7"
                                                   "e"), -1, "Gr\x9F\xA7"
                                                             "e"},
      {"a 300-byte paste answers its first 254 bytes", "", {keypress('v', cmdKey)}, -1, long300.substr(0, 254)},
      {"a double-click takes the word", "hello world", typed("Z"), 2, "Z world"},
      {"arrows and backspace edit in place", "abc", {keypress(29), keypress(28), keypress(8), keypress('X')}, -1, "aXc"},
  };
  puttextonclipboard(long300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogperson person{c.clickacross < 0 ? c.keys : std::vector<EventRecord>{}};
    person.look = [&](DialogRef dialog, int wait) {
      // Posting only at the first wait keeps the clicks and keys from being sent again at each
      // later one.
      if (wait != 0 || c.clickacross < 0) return;
      for (const EventRecord& e : doubleclick(dialog, c.clickacross)) PostEventRecord(e);
      for (const EventRecord& e : c.keys) PostEventRecord(e);
      PostEventRecord(keypress(kReturn));
    };
    // The click case posts its own Return after its keys; the others need it appended here, or
    // nothing would close the dialog.
    if (c.clickacross < 0) person.keys.push_back(keypress(kReturn));
    const dialogpersonscope scope(&person);
    std::string text = c.given;
    EXPECT_EQ(runentrydialog("Name?", &text, false, -1, -1), 1);
    EXPECT_EQ(text, c.answer);
  }
}

}  // namespace
