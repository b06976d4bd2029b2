// Fixture of the built-in function tests: the evaluator with the function dispatch behind both
// calling forms, and a direct call of the dispatch.
#pragma once

#include "commands/functions.h"
#include "platform/core/bundle.h"
#include "script/scripterrors.h"
#include "tests/script/evalfixture.h"

namespace fundoubles {

// The message sender as it ends for a function call that no script handles: the built-in.
inline short sendmes(hier* path, atom* message, const char* text, Handle vars, fred* slot, short kind) {
  EXPECT_EQ(kind, 6);
  long used = 0;
  return sysfun(path, message, text, vars, &used, slot);
}

}  // namespace fundoubles

class FunTest : public EvalTest {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(OpenApplicationResources(), noErr) << BundleResourcesFolder(); }

  void SetUp() override {
    EvalTest::SetUp();
    installfunctionhooks();
    evalhooks.sendmes = fundoubles::sendmes;
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    SetHandleSize(mainglobals.resulttext, 0);
    mainglobals.errortokenoffset = -1;
  }

  // The dispatch called on the phrase itself, as the evaluator calls it.
  evalresult direct(std::string_view text) {
    tokenizedscript s(text);
    fred value{};
    long used = 0;
    const short err = sysfun(nullptr, s.token(0), s.chars(), vars, &used, &value);
    evalresult r{err, "", used};
    if (err == 0) {
      r.text = valuetext(value);
      disposfred(&value);
    }
    return r;
  }

  // The text of an expression that must evaluate.
  std::string text(std::string_view expr) {
    const evalresult r = eval(expr);
    EXPECT_EQ(r.err, 0) << expr;
    return r.text;
  }
  short error(std::string_view expr) { return eval(expr).err; }
};
