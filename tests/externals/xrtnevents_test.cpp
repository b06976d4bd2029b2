// XRTN event registrations and their delivery, with handlers of the test itself: order, targets,
// re-entry, the close-box rule, the posted queue and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "externals/nativeprocs.h"
#include "externals/xrtnblock.h"
#include "externals/xrtnevents.h"
#include "shell/globals.h"

namespace {

// Checks event delivery with one shared handler, recorder, whose userdata chooses what it does.
// The add method registers it under a code, a target and one of two XRTN addresses; a send then
// makes recorder append its userdata here and answer a number. Tests compare the order of the
// entries and the joined answer. The log and the registrations outlive a test, so SetUp and
// TearDown clear them.
std::vector<std::string> calls;
int xrtnA = 0, xrtnB = 0;  // their addresses stand for two XRTNs' code

kvx_xrtnblock blockof(int* code) {
  kvx_xrtnblock b{};
  b.kind = 5;
  b.code = code;
  return b;
}

// Records "<userdata>" and answers its last digit; userdata 7x register, unregister or nest.
int16_t recorder(uint32_t code, uintptr_t, uintptr_t, uintptr_t userdata, kvx_xrtnblock* block) {
  // Logged before anything else, so entries of a nested delivery come after the one that started
  // it.
  calls.push_back(std::to_string(userdata));
  if (userdata == 71) PRegisterEvent(code, 0, 2, recorder, block);
  if (userdata == 72) PUnRegisterEvent(code, nullptr);
  // The size check lets only the first logged call nest; without it the inner call of 73 would
  // send again without end.
  if (userdata == 73 && calls.size() == 1) sendxrtnevent(nullptr, SInt16(code), nullptr);
  if (userdata == 74) PPostXRTNEvent(3001, 0, 0);
  // The handler only raises the flag; its registrations are dropped by the delivery once it has
  // returned.
  if (userdata == 75) block->flags |= KVX_XRTN_UNLOAD;
  // Only last digits up to 2 are answered: 71 gives 1 and 72 gives 2, while 73, 74, 75 and 9 give
  // 0, which counts as not taken.
  return int16_t(userdata % 10 <= 2 ? userdata % 10 : 0);
}

class XrtnEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    initxrtns();
    calls.clear();
  }
  void TearDown() override { resetxrtnevents(); }

  static void add(UInt32 code, uintptr_t userdata, const void* target = nullptr, int* xrtn = &xrtnA) {
    kvx_xrtnblock b = blockof(xrtn);
    ASSERT_EQ(PRegisterEvent(code, xrtnword(target), userdata, recorder, &b), 0);
  }
  // Hands over the log and leaves it empty, so each check sees only the calls made since the last
  // one.
  static std::vector<std::string> taken() { return std::exchange(calls, {}); }
};

using list = std::vector<std::string>;

TEST_F(XrtnEvents, EveryHandlerOfTheCodeIsCalledInOrderAndTheAnswersJoin) {
  add(2013, 1);
  add(2013, 2);
  add(2014, 9);
  // The answers 1 and 2 join to 3; the handler of 2014 is not called.
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 3);
  EXPECT_EQ(taken(), (list{"1", "2"}));
  EXPECT_EQ(sendxrtnevent(nullptr, 2015, nullptr), 0);
  EXPECT_EQ(taken(), list{});
}

TEST_F(XrtnEvents, TargetsMatchWhenEitherIsZeroOrBothAreEqual) {
  int w = 0, v = 0;
  struct targetcase {
    const void* registered;
    const void* sent;
    bool reached;
  };
  const targetcase cases[] = {
      {nullptr, nullptr, true}, {nullptr, &w, true}, {&w, nullptr, true}, {&w, &w, true}, {&w, &v, false}};
  for (const targetcase& c : cases) {
    // A registration left from the case before could answer in place of this one.
    resetxrtnevents();
    add(2000, 1, c.registered);
    EXPECT_EQ(sendxrtnevent(c.sent, 2000, nullptr) != 0, c.reached);
  }
}

TEST_F(XrtnEvents, ChangesDuringADeliveryAreSeenByIt) {
  add(2013, 71);  // answers 1 and registers "2" for the same code: called in this delivery
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 3);
  EXPECT_EQ(taken(), (list{"71", "2"}));

  resetxrtnevents();
  add(2013, 72);  // removes every registration of the code, itself and "1" after it
  add(2013, 1);
  sendxrtnevent(nullptr, 2013, nullptr);
  EXPECT_EQ(taken(), list{"72"});
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 0);
}

TEST_F(XrtnEvents, ANestedDeliveryLeavesTheOuterOnesPlace) {
  add(2013, 73);  // delivers 2013 again from inside the first call
  add(2013, 1);
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 1);
  // The outer delivery logs 73, whose nested send logs 73 and 1; the outer one then goes on to its
  // own 1. Its result is 1 because recorder discards the nested answer.
  EXPECT_EQ(taken(), (list{"73", "73", "1", "1"}));
}

TEST_F(XrtnEvents, AnUntakenCloseClickDropsTheWindowsRegistrations) {
  int w = 0, v = 0;
  add(2013, 1, &w);
  add(2001, 1, &w);
  add(2013, 2, &v);
  EXPECT_EQ(sendxrtnevent(&w, 2004, nullptr), 0);
  // Sent without a target, this would reach both windows' handlers and give 3; the 2 shows that
  // only the one for v is left.
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 2);
  EXPECT_EQ(sendxrtnevent(nullptr, 2001, nullptr), 0);

  add(2004, 1, &v);
  EXPECT_EQ(sendxrtnevent(&v, 2004, nullptr), 1);
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 2) << "a taken close click removes nothing";
}

TEST_F(XrtnEvents, PostsWaitForTheNextPassAndAFullQueueDropsThem) {
  add(3000, 74);  // posts 3001
  add(3001, 1);
  PPostXRTNEvent(3000, 0, 0);
  sendxrtnposted();
  // The post made during this pass waits for the next, so a handler that posts cannot keep one
  // pass running forever.
  EXPECT_EQ(taken(), list{"74"});
  sendxrtnposted();
  EXPECT_EQ(taken(), list{"1"});
  sendxrtnposted();
  EXPECT_EQ(taken(), list{});

  // Nineteen posts fill the queue; the twentieth is reported on stderr and lost, and the nineteen
  // are still delivered.
  for (int i = 0; i < 19; ++i) PPostXRTNEvent(3001, 0, 0);
  testing::internal::CaptureStderr();
  PPostXRTNEvent(3001, 0, 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("dropped"), std::string::npos);
  sendxrtnposted();
  EXPECT_EQ(taken().size(), 19u);
}

TEST_F(XrtnEvents, UnregisteringAndKillingRemoveByCodeTargetOrXrtn) {
  int w = 0;
  add(2013, 1, &w);
  add(2013, 2, nullptr, &xrtnB);
  EXPECT_EQ(PUnRegisterEvent(2014, nullptr), 0);
  // Removal matches targets more strictly than sending does: the registration without a target
  // would hear an event for w, but it stays.
  EXPECT_EQ(PUnRegisterEvent(2013, &w), 1);
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 2);
  EXPECT_EQ(PUnRegisterEvent(2013, nullptr), 1) << "whoever registered it";
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 0);

  add(2013, 1);
  add(2013, 2, nullptr, &xrtnB);
  // Both remaining registrations share a code and have no target, so only the XRTN's address tells
  // them apart.
  killxrtnevents(nullptr, &xrtnA);
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 2);
}

TEST_F(XrtnEvents, OneXrtnHearsOnlyItsFirstHandlerAndTheAnswerIsKept) {
  add(2030, 1);
  add(2030, 2, nullptr, &xrtnB);
  add(2030, 1, nullptr, &xrtnB);
  // The handler of xrtnA is passed over, and the second one of xrtnB is not called, so the answer
  // is 2 and not 3.
  EXPECT_EQ(sendxrtneventoxrtn(nullptr, 2030, nullptr, &xrtnB), 2);
  EXPECT_EQ(taken(), list{"2"});
}

TEST_F(XrtnEvents, AHandlerAskingToUnloadLosesItsRegistrations) {
  add(2013, 75);
  add(2013, 1);
  add(2013, 2, nullptr, &xrtnB);
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 2);
  // The handler "1" belongs to the same XRTN as 75, so it is gone before its turn in this very
  // delivery; xrtnB's is still called.
  EXPECT_EQ(taken(), (list{"75", "2"}));
  EXPECT_EQ(mainglobals.xcalldepth, 0);
}

TEST_F(XrtnEvents, HandlersGetABlockWithTheCallbacksAndNoArguments) {
  // Static, because a lambda that converts to a plain function pointer cannot capture a local.
  static kvx_xrtnblock seen{};
  kvx_xrtnblock b = blockof(&xrtnA);
  PRegisterEvent(
      2001, 0, 0,
      [](uint32_t, uintptr_t, uintptr_t, uintptr_t, kvx_xrtnblock* block) -> int16_t {
        seen = *block;
        // The length of an argument becomes the answer, so the 0 from the send shows there was
        // none to measure.
        return block->callbacks->PGetParamLength(0, block);
      },
      &b);
  EXPECT_EQ(sendxrtnevent(nullptr, 2001, nullptr), 0);
  EXPECT_EQ(seen.callbacks, nativeprocs());
  EXPECT_EQ(seen.code, &xrtnA);
  EXPECT_EQ(seen.argumentCount, 0);
  EXPECT_EQ(seen.kind, 5);
}

}  // namespace
