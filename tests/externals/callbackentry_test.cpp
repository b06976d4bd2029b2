// The callback entry of externals where a script cannot see it: the line an unsupported variant
// writes to standard error, in place of quitting, and the call's error code kept across a request
// that runs script code.
#include <gtest/gtest.h>

#include <string>

#include "externals/coderecords.h"
#include "externals/xcall.h"
#include "externals/xcmdcallback.h"
#include "platform/core/pstring.h"
#include "tests/support/scripttesting.h"

namespace {

struct tracecase {
  const char* name;
  SInt8 calltype;
  int16_t request;
  intptr_t form;
  int formword;
  const char* line;  // what standard error gets; empty for nothing
  int16_t result;
};

class UnsupportedVariants : public ::testing::TestWithParam<tracecase> {};

TEST_P(UnsupportedVariants, AnswerThreeAndSayWhichKindOfExternalAsked) {
  ASSERT_EQ(resetevaluatorstate(), 0);
  const tracecase& c = GetParam();
  xcall.xcmdtype = c.calltype;
  kvx_xcmdblock block{};
  block.request = c.request;
  block.inArgs[c.formword] = c.form;
  testing::internal::CaptureStderr();
  PxcmdRTcallback(&block);
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(block.result, c.result);
  if (*c.line == 0) {
    EXPECT_EQ(written, "");
  } else {
    EXPECT_NE(written.find(c.line), std::string::npos) << written;
    EXPECT_EQ(written.back(), '\n');
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, UnsupportedVariants,
                         ::testing::Values(tracecase{"ReadFormFive", kCallCommand, KVX_REQ_GET_READ, 5, 2, " XCMD ", 3},
                                           tracecase{"WriteBackFormSeven", kCallFunction, KVX_REQ_PUT_READ, 7, 1, " XFCN ", 3},
                                           tracecase{"AddressesFormNine", kCallFunction, KVX_REQ_GET_GLOBAL_ADDRESS, 9, 0, " XFCN ", 3},
                                           tracecase{"ReadFormsAsked", kCallCommand, KVX_REQ_GET_READ, -1, 2, "", 0},
                                           tracecase{"AddressFormsAsked", kCallCommand, KVX_REQ_GET_GLOBAL_ADDRESS, -1, 0, "", 0}),
                         [](const ::testing::TestParamInfo<tracecase>& info) { return std::string(info.param.name); });

// An external that set its script error and then runs a command line (which may call a nested
// external, whose own call clears the code) still ends with its error.
TEST(CallbackEntry, ARequestThatRunsScriptKeepsTheCallsErrorCode) {
  ASSERT_EQ(resetevaluatorstate(), 0);
  xcall = xcallstate{};
  xcall.xcmdtype = kCallCommand;
  kvx_xcmdblock block{};
  block.request = KVX_REQ_SET_ERROR_CODE;
  block.inArgs[0] = 27;
  PxcmdRTcallback(&block);
  ASSERT_EQ(xcall.errorcode, 27);
  Str255 line;
  SetPascal(line, "mouseUp");
  block = kvx_xcmdblock{};
  block.request = KVX_REQ_SEND_ENGINE_MESSAGE;
  block.inArgs[0] = reinterpret_cast<intptr_t>(line);
  PxcmdRTcallback(&block);
  EXPECT_EQ(block.result, 0);
  EXPECT_EQ(xcall.errorcode, 27);
  xcall = xcallstate{};
}

}  // namespace
