// Built-in functions inside running handlers (script lines end in return characters): both calling forms through the message path, a
// handler named like a built-in, the handler's parameters and the error record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/functions.h"
#include "shell/globals.h"
#include "tests/script/scriptharness.h"

namespace {

class Handlers : public ::testing::Test {
 protected:
  scriptharness harness;
  void SetUp() override { installfunctionhooks(); }
  std::vector<std::string> run(std::string_view script, std::string_view message, short expected = 0) {
    harness.notes.clear();
    harness.setscript(script);
    EXPECT_EQ(harness.send(message), expected) << script;
    return harness.notes;
  }
};

TEST_F(Handlers, BothCallingForms) {
  EXPECT_EQ(run("on mouseUp\r  note sqrt(16), the sqrt of 16, sqrt of 16, the ticks >= 0, ticks() >= 0\rend mouseUp\r",
                "mouseUp"),
            std::vector<std::string>{"4,4,4,true,true"});
}

TEST_F(Handlers, AHandlerTakesOnlyTheCallForm) {
  EXPECT_EQ(run("on mouseUp\r  note sqrt(16), the sqrt of 16\rend mouseUp\r"
                "function sqrt x\r  return \"mine\" && x\rend sqrt\r",
                "mouseUp"),
            std::vector<std::string>{"mine 16,4"});
}

TEST_F(Handlers, Parameters) {
  EXPECT_EQ(run("on doit a, b\r  note the params\r  note the paramCount, param(0), param(2), param(3)\rend doit\r",
                "doit 1, \"two\""),
            (std::vector<std::string>{"doit \"1\",\"two\"", "2,doit,two,"}));
  EXPECT_EQ(run("on doit\r  note the params, the paramCount\rend doit\r", "doit"),
            std::vector<std::string>{"doit ,0"});
  // A message name too long to be held inline; more parameters than arguments, and the reverse.
  const std::string name = "aMessageWhoseNameIsLongerThan32Bytes";
  EXPECT_EQ(run("on " + name + " a, b, c\r  note the params, the paramCount, param(0)\r"
                "  note a & b & c, value(\"B\"), param(3) is empty\rend " + name + "\r",
                name + " 1, 2"),
            (std::vector<std::string>{name + " \"1\",\"2\"," + "2," + name, "12,2,true"}));
  EXPECT_EQ(run("on doit a\r  note a, param(2), the paramCount\rend doit\r", "doit 1, 2, 3"),
            std::vector<std::string>{"1,2,3"});
}

TEST_F(Handlers, ValueAndMergeSeeTheHandlersVariables) {
  EXPECT_EQ(run("on mouseUp\r  put 5 into x\r  note value(\"x * 2\"), merge(\"x=[[x]]\")\rend mouseUp\r", "mouseUp"),
            std::vector<std::string>{"10,x=5"});
}

TEST_F(Handlers, ErrorsAreRecordedAtTheFunction) {
  const std::string script = "on mouseUp\r  note 1 + sqrt(-1)\rend mouseUp\r";
  run(script, "mouseUp", 56);
  EXPECT_EQ(mainglobals.errortokenoffset, long(script.find("sqrt")));
  run("on mouseUp\r  note the sin 1\rend mouseUp\r", "mouseUp", 5);
  run("on mouseUp\r  note scaleQuad(1)\rend mouseUp\r", "mouseUp", 41);
}

}  // namespace
