// Script errors: the first-error record, the scriptError message to the failing object, and the
// error alert with its buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/alert.h"
#include "dialogs/console.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/errorroutes.h"
#include "script/scripterrors.h"
#include "shell/globals.h"
#include "tests/script/scriptharness.h"

namespace {

using notes = std::vector<std::string>;

// Gives an empty string when no object has been recorded, so a test can compare without looking at
// the handle first. The length comes from the handle's size.
std::string recordedobject() {
  Handle h = mainglobals.errorreftext;
  return h ? std::string(*h, size_t(GetHandleSize(h))) : "";
}

class ScriptErrors : public ::testing::Test {
 protected:
  scriptharness harness;
  // A button whose handler fails with the thrown number, on a card with the given script.
  void failingbutton(const std::string& cardscript, const std::string& number = "7") {
    // The button comes first on the path and the card behind it, so a message the button has no
    // handler for goes on to the card's script. The note tells whether the button's handler ran at
    // all before it threw.
    harness.setpath({{2, "on mouseUp\nnote \"before\"\nthrow " + number + "\nend mouseUp", "button id 1 of card id 100"},
                     {3, cardscript, "card id 100"}});
  }
};

// The offset counts characters in the failing object's script, up to the word throw. In the script
// passed in, two lines of 11 and 14 characters stand before it, which makes 25.
TEST_F(ScriptErrors, TheFirstErrorIsRecordedWhereItArose) {
  failingbutton("");
  EXPECT_EQ(harness.send("mouseUp"), 7);
  const std::string text = harness.entry(0)->textptr;
  EXPECT_EQ(mainglobals.errortokenoffset, long(text.find("throw")));
  EXPECT_EQ(recordedobject(), "button id 1 of card id 100");
  EXPECT_EQ(isecure, 0);
}

// Only the first error is kept, so a record of the caught throw 5 would still be there when throw
// 6 fails. The search takes the number along because the word throw alone would find the caught
// one.
TEST_F(ScriptErrors, ErrorsInsideTryAreNotRecorded) {
  harness.setscript("on test\ntry\nthrow 5\ncatch e\nend try\nthrow 6\nend test");
  EXPECT_EQ(harness.send("test"), 6);
  const std::string text = harness.entry(0)->textptr;
  EXPECT_EQ(mainglobals.errortokenoffset, long(text.find("throw 6")));
}

// The text is sent as a message and belongs to no script, so there is no place to point to and the
// offset stays at -1. The number is still returned.
TEST_F(ScriptErrors, ErrorsOfMessageTextsAreNotRecorded) {
  harness.setscript("");
  EXPECT_EQ(harness.send("put 1 + into x"), 16);
  EXPECT_EQ(mainglobals.errortokenoffset, -1);
}

// The send still returns 7: handling scriptError settles the alert, not the outcome of the
// message.
TEST_F(ScriptErrors, AHandlerThatDoesNotPassSuppressesTheAlert) {
  failingbutton("on scriptError n\nnote \"handled\", n\nend scriptError");
  EXPECT_EQ(harness.sendreported("mouseUp"), 7);
  // The button's path (the button, then its card) received scriptError with the number.
  EXPECT_EQ(harness.notes, (notes{"before", "handled,7"}));
  EXPECT_TRUE(harness.alerts.empty());
}

// pass hands the message on beyond the card, which leaves the third note, and only then does the
// alert show. Its text is looked up by number, so throw 7 shows the same error as a repeat with no
// to.
TEST_F(ScriptErrors, PassingScriptErrorShowsTheAlert) {
  failingbutton("on scriptError n\nnote \"seen\", n\npass scriptError\nend scriptError");
  EXPECT_EQ(harness.sendreported("mouseUp"), 7);
  EXPECT_EQ(harness.notes, (notes{"before", "seen,7", "scriptError 7"}));
  ASSERT_EQ(harness.alerts.size(), 1u);
  EXPECT_EQ(harness.alerts[0], "Murmelant Error Number 7:|Expected \"to\".");
}

TEST_F(ScriptErrors, AnUnhandledErrorEndsInTheAlert) {
  failingbutton("");
  EXPECT_EQ(harness.sendreported("mouseUp"), 7);
  EXPECT_EQ(harness.alerts.size(), 1u);
}

// The alert names the 9 of the failing handler, not the 7 that started it, and there is just one
// alert. The 26 characters compared reach up to the bar, so the wording of error 9 is left open.
TEST_F(ScriptErrors, AnErrorWhileHandlingScriptErrorGoesToTheAlert) {
  failingbutton("on scriptError n\nthrow 9\nend scriptError");
  harness.sendreported("mouseUp");
  ASSERT_EQ(harness.alerts.size(), 1u);
  EXPECT_EQ(harness.alerts[0].substr(0, 26), "Murmelant Error Number 9:|");
}

// doerror is called with no failing script before it. No object is on record, so scriptError
// starts at the card, and the missing note before shows that mouseUp was not sent.
TEST_F(ScriptErrors, AnErrorNotRecordedGoesToTheCard) {
  failingbutton("on scriptError n\nnote \"card\", n\nend scriptError");
  doerror(12);
  EXPECT_EQ(harness.notes, notes{"card,12"});
}

TEST_F(ScriptErrors, WithoutARouteToTheScriptsTheAlertShowsAtOnce) {
  failingbutton("on scriptError n\nnote \"card\", n\nend scriptError");
  // Both routes are taken away, so scriptError cannot reach the card's handler by either one.
  errorhooks.cardsend = nullptr;
  errorhooks.cardsendlong = nullptr;
  harness.sendreported("mouseUp");
  EXPECT_EQ(harness.notes, notes{"before"});
  EXPECT_EQ(harness.alerts.size(), 1u);
}

TEST_F(ScriptErrors, NumbersOutsideTheTextsShowTheFallbackText) {
  harness.setscript("");
  EXPECT_EQ(showerrordialog(300), 1);
  ASSERT_EQ(harness.alerts.size(), 1u);
  EXPECT_EQ(harness.alerts[0], "Murmelant Error Number 300:|An unexpected error occurred.");
}

// A locked alert answers 2, where the fallback test gets 1 from an alert that was shown.
TEST_F(ScriptErrors, LockedAlertsShowNothing) {
  mainglobals.lockerrordialogs = 1;
  EXPECT_EQ(showerrordialog(5), 2);
  EXPECT_TRUE(harness.alerts.empty());
  mainglobals.lockerrordialogs = 0;
}

// 62 stays silent until the Option key reads as held. 0 and -998 stay silent even then, so the
// count remains 1 after both.
TEST_F(ScriptErrors, CancelledPrintingIsReportedOnlyWithOption) {
  failingbutton("");
  doerror(62);
  EXPECT_TRUE(harness.alerts.empty());
  errorhooks.optionkey = [] { return short(1); };
  doerror(62);
  EXPECT_EQ(harness.alerts.size(), 1u);
  doerror(0);
  doerror(-998);
  EXPECT_EQ(harness.alerts.size(), 1u);
}

TEST_F(ScriptErrors, CancelReturnsToTheEventLoopEvenForProtectedScripts) {
  failingbutton("");
  harness.send("mouseUp");
  // Set after the send, so that only the dialog sees the protected state, and put back to 0 below
  // because the variable is global.
  isecure = 2;
  EXPECT_EQ(errordialog(600, 7, 0), 1);
  isecure = 0;
}

// EXPECT_EXIT runs the block in a child process, so quitting does not end the test program. The
// answer 2 presses Quit. The second line is written only if messages are already locked when the
// hook runs, and the exit code 0 comes after the hook has returned.
TEST_F(ScriptErrors, QuitFlushesTheProjectsThenEndsTheProgram) {
  EXPECT_EXIT(
      {
        scriptharness h;
        h.alertanswer = 2;
        errorhooks.quit = [] {
          std::fputs("projects flushed\n", stderr);
          if (mainglobals.lockmessages) std::fputs("messages locked\n", stderr);
        };
        showerrordialog(7);
      },
      ::testing::ExitedWithCode(0), "projects flushed\nmessages locked");
}

TEST(Alert, HeadlessAlertsGoToStandardErrorAndAnswerTheDefault) {
  Str255 title, text, quit, cancel;
  CopyCStringToPascal("Murmelant Error Number 3:", title);
  CopyCStringToPascal("Expected an expression.", text);
  CopyCStringToPascal("Quit", quit);
  CopyCStringToPascal("Cancel", cancel);
  // The console hooks are global. They are saved here and put back before the texts are checked.
  const dialogconsolehooks saved = dialogconsole;
  dialogconsole.readline = [](std::string*, bool) { return false; };  // standard input at its end
  ::testing::internal::CaptureStderr();
  // The answer does not follow the numbers in the printed list: Cancel is listed second but
  // answers 1, and Quit answers 2.
  EXPECT_EQ(runalert(title, text, kCautionAlert, false, 2, quit, cancel, nullptr, 0), 1);
  const std::string written = ::testing::internal::GetCapturedStderr();
  dialogconsole = saved;
  EXPECT_NE(written.find("alert: Murmelant Error Number 3: / Expected an expression.\n"), std::string::npos) << written;
  EXPECT_NE(written.find("1 Quit  2 Cancel (cancel) (default)\n"), std::string::npos) << written;
}

// Escape backs out of the script-error alert: it presses Cancel, never Quit, which takes its name.
TEST(Alert, EscapeOnTheScriptErrorAlertIsCancelAndOnlyQuitByNameQuits) {
  Str255 title, text, quit, cancel;
  CopyCStringToPascal("Murmelant Error Number 48:", title);
  CopyCStringToPascal("Stopped.", text);
  CopyCStringToPascal("Quit", quit);
  CopyCStringToPascal("Cancel", cancel);
  const dialogconsolehooks saved = dialogconsole;
  for (const auto& [reply, answer] : {std::pair{"\x1b", 1}, std::pair{"quit", 2}, std::pair{"", 1}}) {
    // The lambda keeps its own copy of the reply, which it hands out on every read. An empty line
    // takes the default, which is Cancel.
    dialogconsole.readline = [given = std::string(reply)](std::string* line, bool) {
      *line = given;
      return true;
    };
    dialogconsole.writeline = [](std::string_view) {};
    EXPECT_EQ(runalert(title, text, kCautionAlert, false, 2, quit, cancel, nullptr, 0), answer) << reply;
  }
  dialogconsole = saved;
}

}  // namespace
