// The compiled-script cache: take-ups, least-recently-used eviction, retired scripts and
// protected scripts.
#include "script/hiercache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "script/sendmes.h"
#include "shell/globals.h"
#include "shell/shellutils.h"
#include "tests/support/scripttesting.h"

namespace {

// Handles from keep live until TearDown, while each hier a test takes must be released by that
// test, since an entry in use survives cleanhier and fails the final count.
class HierCache : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(resetevaluatorstate(), 0);
    // The empty script is made once and stays for later tests; it is not among the handles
    // disposed in TearDown.
    if (mainglobals.emptyscript == nullptr) mainglobals.emptyscript = newscript(0);
    mainglobals.scriptcachelimit = 31;
  }
  void TearDown() override {
    for (Handle h : handles_) DisposeHandle(h);
    // cleanhier is repeated until it returns 0, which it also does when the entries left are all
    // in use.
    while (cleanhier() != 0) {
    }
    EXPECT_EQ(mainglobals.hiercount, 0);
    mainglobals.scriptcachelimit = 31;
  }
  Handle keep(const std::string& text) {
    Handle h = nullptr;
    PtrToHand(text.data(), &h, Size(text.size()));
    handles_.push_back(h);
    return h;
  }
  // A script with one handler, and the reference text of its owner.
  hier take(int n) {
    // Each call builds new handles with the same contents for the same n, so a second take(1)
    // finds the first entry by what the texts say, not by handle.
    hier h{};
    EXPECT_EQ(makehier(keep("on m" + std::to_string(n) + "\rend m" + std::to_string(n) + "\r"), 2,
                       keep("card button " + std::to_string(n)), &h),
              0);
    return h;
  }
  std::vector<Handle> handles_;
};

TEST_F(HierCache, TheLeastRecentlyUsedUnusedEntryIsEvictedPastTheLimit) {
  mainglobals.scriptcachelimit = 8;
  std::vector<hier> taken;
  for (int n = 0; n < 8; ++n) taken.push_back(take(n));
  hier again = take(0);  // entry 0 is now the most recent; entry 1 the least
  EXPECT_EQ(again.stamp, taken[0].stamp);
  // Entry 0 was taken twice, so it needs the extra release below before it counts as unused.
  for (const hier& h : taken) releasehier(&h);
  releasehier(&again);
  EXPECT_EQ(mainglobals.hiercount, 8);
  // A ninth entry would exceed the limit of 8, so the count stays at 8 only because entry 1 makes
  // room.
  const hier ninth = take(8);
  EXPECT_EQ(mainglobals.hiercount, 8);
  releasehier(&ninth);
  // Entry 0 is checked before entry 1, because the miss on 1 adds an entry and so evicts another.
  const hier first = take(0);
  EXPECT_EQ(first.stamp, taken[0].stamp) << "still cached";
  releasehier(&first);
  const hier second = take(1);
  EXPECT_NE(second.stamp, taken[1].stamp) << "evicted, so tokenized again";
  EXPECT_GE(second.firston, 0);
  releasehier(&second);
}

TEST_F(HierCache, EntriesInUseAreNeverEvicted) {
  mainglobals.scriptcachelimit = 8;
  std::vector<hier> taken;
  for (int n = 0; n < 10; ++n) taken.push_back(take(n));
  // With all ten in use the cache grows past its limit of 8 instead of refusing an entry.
  EXPECT_EQ(mainglobals.hiercount, 10);
  EXPECT_EQ(cleanhier(), 0);
  for (const hier& h : taken) releasehier(&h);
}

TEST_F(HierCache, ARetiredScriptInUseStaysUntilItsLastUserLetsGo) {
  const hier old = take(1);
  markhier(2, keep("CARD BUTTON 1"));  // compared ignoring case
  const hier stillold = take(1);
  EXPECT_EQ(stillold.stamp, old.stamp) << "found while in use";
  // The entry has two users here, so the first release leaves it and the second removes it.
  releasehier(&old);
  EXPECT_EQ(mainglobals.hiercount, 1);
  releasehier(&stillold);
  EXPECT_EQ(mainglobals.hiercount, 0) << "destroyed with its last user";
  const hier fresh = take(1);
  EXPECT_NE(fresh.stamp, old.stamp);
  releasehier(&fresh);
  markhier(2, keep("card button 1"));
  EXPECT_EQ(mainglobals.hiercount, 0) << "an unused entry goes at once";
}

TEST_F(HierCache, ANullScriptLeavesTheLevelAsItWas) {
  hier h{};
  // The kind starts as 5, unlike the 2 passed below, so a write to the level would show.
  h.kind = 5;
  EXPECT_EQ(makehier(nullptr, 2, nullptr, &h), 0);
  EXPECT_EQ(h.kind, 5);
  EXPECT_EQ(mainglobals.hiercount, 0);
}

TEST_F(HierCache, AProtectedScriptRunsItsHandlersAndKeepsItsMark) {
  const std::string plain = "on secret\rend secret\r";
  // The length 8 is given because the header begins with a zero byte, at which a plain C string
  // would end.
  std::string text = std::string("\0KVP\0\0\0\0", 8) + plain;
  Handle script = keep(text);
  Handle trailer = newscript(0);
  // HandAndHand appends the trailer's bytes to script, so the trailer itself can be disposed.
  HandAndHand(trailer, script);
  DisposeHandle(trailer);
  codescript(script, 1);
  ASSERT_EQ(securescript(script), 2);
  // Past the 8 header bytes the text must differ from the plain one; otherwise finding the handler
  // below would not show that makehier can read a coded script.
  EXPECT_NE(std::string(*script + 8, plain.size()), plain);
  hier h{};
  ASSERT_EQ(makehier(script, 2, keep("card button 9"), &h), 0);
  EXPECT_GE(h.firston, 0);
  EXPECT_EQ(securescript(h.script), 2) << "the cached copy keeps its protection header";
  releasehier(&h);

  // This header ends in 1 instead of 0. makehier still returns 0 but leaves script null, so there
  // is nothing to release.
  const std::string other = std::string("\0KVP\0\0\0\1", 8) + plain;
  hier none{};
  EXPECT_EQ(makehier(keep(other), 2, keep("card button 10"), &none), 0);
  EXPECT_EQ(none.script, nullptr) << "a form never compiled makes no entry";
}

}  // namespace
