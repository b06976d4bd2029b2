// The function dispatch: calling forms, the shared form errors, words without a handler, error
// recording and the restricted-window refusals.
#include "funfixture.h"
#include "properties/windowrestriction.h"
#include "script/hier.h"

namespace {

using Dispatch = FunTest;

TEST_F(Dispatch, OperandFormsReachTheSameHandler) {
  EXPECT_EQ(text("the abs of -2"), "2");
  EXPECT_EQ(text("abs of -2"), "2");
  EXPECT_EQ(text("abs(-2)"), "2");
  // One operand: sin of 0 + 1 is (sin of 0) + 1.
  EXPECT_EQ(text("sin of 0 + 1"), "1");
}

TEST_F(Dispatch, FormErrors) {
  EXPECT_EQ(error("the sin 1"), 5);
  EXPECT_EQ(direct("sin 1").err, 49);
  EXPECT_EQ(direct("the sum of x").err, 49);
  EXPECT_EQ(direct("sum of x").err, 49);
}

TEST_F(Dispatch, AtomsUsedRunThroughTheOperand) {
  EXPECT_EQ(direct("the abs of 3 + 4").count, 4);
  EXPECT_EQ(direct("abs(3) + 4").count, 4);
  EXPECT_EQ(direct("max(1, 2) + 4").count, 6);
}

TEST_F(Dispatch, WordsWithoutAHandlerGive41) {
  for (const char* call : {"instrument(1)", "scaleQuad(1)", "scrapFlavor(1)", "xfcn(1)", "xrtn(1)"}) {
    EXPECT_EQ(error(call), 41) << call;
  }
  EXPECT_EQ(error("the xfcn"), 41);
  EXPECT_EQ(neverfunproc(), 41);
}

TEST_F(Dispatch, EveryFunctionTokenAnswers) {
  // No token crashes the dispatch and each answers a value or a script error number.
  for (SInt16 token = 3001; token <= 3203; ++token) {
    const std::string word(reinterpret_cast<const char*>(tokentostring(token) + 1), tokentostring(token)[0]);
    const evalresult r = direct("the " + word);
    EXPECT_GE(r.err, 0) << word;
  }
}

class Recording : public FunTest {
 protected:
  // A running script whose text is the phrase's own, so that errors are recorded.
  short run(std::string_view phrase) {
    tokenizedscript s(phrase);
    hier entry{};
    entry.textptr = const_cast<char*>(s.chars());
    fred value{};
    long used = 0;
    const short err = sysfun(&entry, s.token(0), s.chars(), vars, &used, &value);
    if (err == 0) disposfred(&value);
    return err;
  }
  void TearDown() override {
    setwindowrestricted(0);
    clearscripterror();
    FunTest::TearDown();
  }
};

TEST_F(Recording, HandlerErrorsArePosted) {
  EXPECT_EQ(run("sqrt(-1)"), 56);
  EXPECT_EQ(mainglobals.errortokenoffset, 0);
}

TEST_F(Recording, RestrictedWindowRefusesWithoutPosting) {
  setwindowrestricted(1);
  for (const char* phrase : {"the currentWindow", "the currentMenu", "dialog(1)"}) {
    EXPECT_EQ(run(phrase), 176) << phrase;
    EXPECT_EQ(mainglobals.errortokenoffset, -1) << phrase;
  }
  for (const char* phrase : {"the windows", "the projects", "the sharedFile", "the xwindows", "the userWindows",
                             "the topWindow", "the menus", "the voices", "the speechBusy"}) {
    EXPECT_EQ(run(phrase), 176) << phrase;
  }
  setwindowrestricted(0);
  EXPECT_NE(run("the currentWindow"), 176);
}

}  // namespace
