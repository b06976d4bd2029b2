// The open-window list: searches by window, serial and project, write-back, growth and removal.
#include "shell/windowlist.h"

#include "platform/core/memory.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/shell/windowtesting.h"

namespace {

file* const projecta = reinterpret_cast<file*>(0x10);
file* const projectb = reinterpret_cast<file*>(0x20);

WindowRef fakewindow(int n) { return reinterpret_cast<WindowRef>(0x1000 + n); }

wind entry(int n, file* project = projecta) {
  wind w{};
  w.window = fakewindow(n);
  w.project = project;
  w.windownumber = n;
  w.keyserial = UInt32(100 + n);
  w.cardid = UInt32(n);
  return w;
}

SInt16 addentry(const wind& w) { return addwind(&w); }

using WindowList = WindowRecords;

TEST_F(WindowList, SearchesCopyTheFirstMatchAndLeaveTheDestinationAloneOtherwise) {
  for (int n : {1, 2, 3}) ASSERT_EQ(addentry(entry(n, n == 2 ? projectb : projecta)), 0);
  wind out = entry(9);
  EXPECT_EQ(getwind(nullptr, &out), 0);
  EXPECT_EQ(getwind(fakewindow(7), &out), 0);
  EXPECT_EQ(getflip(999, &out), 0);
  EXPECT_EQ(out.cardid, 9u);
  ASSERT_EQ(getwind(fakewindow(2), &out), 1);
  EXPECT_EQ(out.project, projectb);
  ASSERT_EQ(getflip(103, &out), 1);
  EXPECT_EQ(out.window, fakewindow(3));
  EXPECT_EQ(totwind(projecta), 2);
  EXPECT_EQ(totwind(projectb), 1);
  EXPECT_EQ(totwind(nullptr), 0);
}

TEST_F(WindowList, WriteBackAndReferenceChangeReachOnlyTheirEntry) {
  for (int n : {1, 2}) ASSERT_EQ(addentry(entry(n)), 0);
  wind changed = entry(2);
  changed.cardid = 77;
  EXPECT_EQ(putwind(fakewindow(2), &changed), 1);
  EXPECT_EQ(putwind(fakewindow(5), &changed), 0);
  EXPECT_EQ(putwindowref(fakewindow(5), fakewindow(6)), 0);
  EXPECT_EQ(putwindowref(fakewindow(1), fakewindow(8)), 1);
  wind out{};
  EXPECT_EQ(getwind(fakewindow(1), &out), 0);
  ASSERT_EQ(getwind(fakewindow(8), &out), 1);
  EXPECT_EQ(out.cardid, 1u);
  ASSERT_EQ(getwind(fakewindow(2), &out), 1);
  EXPECT_EQ(out.cardid, 77u);
}

TEST_F(WindowList, RemovalKeepsTheOrderClosesMoviesFirstAndEmptiesTheHandle) {
  for (int n : {1, 2, 3}) ASSERT_EQ(addentry(entry(n)), 0);
  EXPECT_EQ(dumpwind(fakewindow(7)), 0);
  EXPECT_EQ(doubles.moviedumps, 0);
  ASSERT_EQ(dumpwind(fakewindow(2)), 1);
  EXPECT_EQ(doubles.moviedumps, 1);
  ASSERT_EQ(mainglobals.windcount, 2);
  const wind* all = reinterpret_cast<const wind*>(*mainglobals.windlist);
  EXPECT_EQ(all[0].window, fakewindow(1));
  EXPECT_EQ(all[1].window, fakewindow(3));
  ASSERT_EQ(dumpwind(fakewindow(1)), 1);
  ASSERT_EQ(dumpwind(fakewindow(3)), 1);
  EXPECT_EQ(mainglobals.windcount, 0);
  EXPECT_EQ(GetHandleSize(mainglobals.windlist), 0);
  ASSERT_EQ(addentry(entry(4)), 0);
  wind out{};
  EXPECT_EQ(getwind(fakewindow(4), &out), 1);
}

TEST_F(WindowList, FailedGrowthAnswers37AndAddsNothing) {
  ASSERT_EQ(addentry(entry(1)), 0);
  SimulateMemoryShortage(0);
  const SInt16 result = addentry(entry(2));
  SimulateMemoryShortage(-1);
  EXPECT_EQ(result, 37);
  EXPECT_EQ(mainglobals.windcount, 1);
  EXPECT_EQ(GetHandleSize(mainglobals.windlist), Size(sizeof(wind)));
}

TEST_F(WindowList, HaswindSkipsDeadWindowsOfTheSameProjectAndNumber) {
  wind dead = entry(1);
  dead.window = nullptr;
  ASSERT_EQ(addwind(&dead), 0);
  wind stale = entry(1);
  stale.window = fakewindow(1);  // never a live window
  ASSERT_EQ(addwind(&stale), 0);
  TestWindow live({100, 100, 200, 300});
  wind good = entry(1);
  good.window = live;
  ASSERT_EQ(addwind(&good), 0);
  wind out{};
  ASSERT_EQ(haswind(projecta, 1, &out), 1);
  EXPECT_EQ(out.window, live.ref());
  EXPECT_EQ(haswind(projectb, 1, &out), 0);
  EXPECT_EQ(haswind(projecta, 2, &out), 0);
}

}  // namespace
