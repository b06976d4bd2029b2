// The main loop driven through real passes over real card windows: the internal queue, clicks,
// keys, idle, the per-pass resets and the polls of running scripts.
#include "shell/mainloop.h"

#include "commands/inputroutes.h"
#include "platform/core/clock.h"
#include "platform/gui/cursors.h"
#include "platform/gui/events.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "script/scriptroutes.h"
#include "script/scriptslots.h"
#include "shell/browseinput.h"
#include "shell/eventqueue.h"
#include "shell/startuproutes.h"
#include "shell/windowcreate.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/shell/cardwindows.h"

// Toolkit headers last: their `slots` keyword would rename a store field.
#include "platform/gui/windowrecord.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

constexpr UInt32 kBurp = fourcc("burp");

class MainLoop : public CardWindows {
 protected:
  void SetUp() override {
    CardWindows::SetUp();
    DrainEvents();
    while (FetchEventFromInternalQueue(&mainglobals.theevent)) {
    }
    saved_ = mainglobals;
    mainglobals.allowmodal = 1;
    mainglobals.allowinterrupts = 1;
    mainglobals.lockmenus = 0;
    mainglobals.allowmousemessages = 1;
  }
  void TearDown() override {
    CardWindows::TearDown();
    restore(saved_);
  }
  static void restore(const globalrecord& saved) {
    for (auto field : {&globalrecord::allowmodal, &globalrecord::allowinterrupts, &globalrecord::lockmenus,
                       &globalrecord::allowmousemessages, &globalrecord::abortrequest, &globalrecord::traceon,
                       &globalrecord::lockmessages, &globalrecord::levelindex, &globalrecord::inbackground,
                       &globalrecord::mainlooprunning})
      mainglobals.*field = saved.*field;
  }

  void passes(int n) {
    for (int i = 0; i < n; ++i) mainlooppass(&pass_);
  }
  // Runs the passes that activations and the updates they cause take, up to the next null event.
  void settle() {
    EventRecord e{};
    for (int i = 0; i < 20 && (EventAvail(everyEvent, &e) || NextWindowToUpdate()); ++i) mainlooppass(&pass_);
  }

  static EventRecord record(EventKind what, UInt32 message, Point where = {0, 0}, EventModifiers modifiers = 0) {
    EventRecord e{};
    e.what = what;
    e.message = message;
    e.where = where;
    e.modifiers = modifiers;
    return e;
  }

  std::vector<SInt16> editactions() const {
    std::vector<SInt16> actions;
    for (const editcall& c : doubles.edits) actions.push_back(c.action);
    return actions;
  }

  looppass pass_;
  globalrecord saved_{};
};

TEST_F(MainLoop, QueuedEventsComeFirstInOrderThenTheSystemsThenTheWakeUps) {
  PostEvent(keyDown, 'x');
  for (UInt32 m : {1u, 2u, 3u}) {
    const EventRecord e = record(kHighLevelEvent, m);
    PostEventToInternalQueue(&e);
  }
  passes(7);
  ASSERT_EQ(doubles.offered.size(), 7u);
  const std::vector<std::pair<EventKind, UInt32>> expected{
      {kHighLevelEvent, 1}, {kHighLevelEvent, 2}, {kHighLevelEvent, 3}, {keyDown, 'x'},
      {keyUp, kBurp},       {keyUp, kBurp},       {keyUp, kBurp}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(doubles.offered[i].what, expected[i].first) << i;
    EXPECT_EQ(doubles.offered[i].message, expected[i].second) << i;
  }
  EXPECT_EQ(doubles.applevents, 3);
  EventRecord left{};
  EXPECT_FALSE(FetchEventFromInternalQueue(&left));
  EXPECT_EQ(mainglobals.queuetail, nullptr);
}

TEST_F(MainLoop, AKeyUpIsOfferedToTheExternalsAndGoesNowhereElse) {
  open(0, {100, 100, 200, 300});
  PostEvent(keyUp, 'a');
  passes(1);
  EXPECT_EQ(doubles.offers, std::vector<SInt16>{2015});
  EXPECT_TRUE(doubles.edits.empty());
}

TEST_F(MainLoop, EachPassStartsTheScriptEngineAfresh) {
  mainglobals.lockmessages = 1;
  mainglobals.errortokenoffset = 12;
  mainglobals.levelindex = 3;
  mainglobals.repeatcount = 4;
  mainglobals.trydepth = 2;
  mainglobals.senddepth = 3;
  prehiers[0].stale = 1;  // its object is gone: the pass frees the slot
  passes(1);
  EXPECT_EQ(mainglobals.trydepth, 0);
  EXPECT_EQ(mainglobals.senddepth, 0);
  EXPECT_EQ(prehiers[0].stale, 0);
  EXPECT_EQ(mainglobals.lockmessages, 0);
  EXPECT_EQ(mainglobals.errortokenoffset, -1);
  EXPECT_EQ(mainglobals.levelindex, -1);
  EXPECT_EQ(mainglobals.repeatcount, -1);
  EXPECT_EQ(mainglobals.mainlooprunning, 1);
}

TEST_F(MainLoop, ClicksKeysAndIdleReachTheirCardWindows) {
  WindowRef back = open(0, {100, 100, 300, 400});
  WindowRef front = open(0, {150, 500, 350, 800});
  ASSERT_TRUE(back && front);

  // A click in the front window's content goes to it in local coordinates.
  PostEventRecord(record(mouseDown, 0, {160, 510}));
  passes(1);
  ASSERT_EQ(doubles.edits.size(), 1u);
  EXPECT_EQ(doubles.edits[0].action, 1);
  EXPECT_EQ(doubles.edits[0].window, front);
  EXPECT_EQ(doubles.edits[0].datum, (10 << 16) | 10);

  // The first click on the window behind only brings it forward, and it looks active alone.
  PostEventRecord(record(mouseDown, 0, {200, 200}));
  passes(1);
  EXPECT_EQ(doubles.edits.size(), 1u);
  EXPECT_EQ(FrontWindow(), back);
  EXPECT_TRUE(IsWindowHilited(back));
  EXPECT_FALSE(IsWindowHilited(front));

  // A key goes to the top card window, now the one brought forward; a command key to the menus.
  PostEvent(keyDown, 0x0C61);
  PostEventRecord(record(keyDown, 'q', {0, 0}, cmdKey));
  passes(2);
  ASSERT_EQ(doubles.edits.size(), 2u);
  EXPECT_EQ(doubles.edits[1].action, 4);
  EXPECT_EQ(doubles.edits[1].datum, 0x0C61);
  EXPECT_EQ(doubles.edits[1].window, back);
  EXPECT_EQ(doubles.menukeys, std::vector<SInt16>{'q'});

  // Null events: the cursor step of the window under the mouse, then the idle step.
  settle();
  QTest::mouseMove(back->widget->windowHandle(), QPoint(40, 30));
  doubles.edits.clear();
  passes(1);
  EXPECT_EQ(editactions(), (std::vector<SInt16>{stepcursor, stepidle}));
  EXPECT_EQ(doubles.edits[0].datum, (30 << 16) | 40);
  EXPECT_EQ(doubles.idles, 1);
  EXPECT_EQ(doubles.edits.back().window, back);
}

TEST_F(MainLoop, ANullEventOutsideEveryWindowShowsTheArrow) {
  WindowRef window = open(0, {100, 100, 300, 400});
  settle();
  QTest::mouseMove(window->widget->windowHandle(), QPoint(-60, -60));
  SetThemeCursor(kThemeWatchCursor);
  doubles.edits.clear();
  passes(1);
  EXPECT_EQ(CurrentCursorShape(), SInt32(kThemeArrowCursor));
  EXPECT_EQ(editactions(), std::vector<SInt16>{stepidle});
}

TEST_F(MainLoop, AModalCardWindowInFrontTurnsClicksElsewhereIntoBeeps) {
  WindowRef document = open(0, {100, 100, 300, 400});
  WindowRef modal = open(3, {150, 500, 350, 800});
  ASSERT_TRUE(document && modal);
  ASSERT_EQ(FrontWindow(), modal);
  PostEventRecord(record(mouseDown, 0, {200, 200}));
  PostEventRecord(record(mouseDown, 0, {160, 510}));
  passes(2);
  EXPECT_EQ(doubles.beeps, 1);
  ASSERT_EQ(doubles.edits.size(), 1u);
  EXPECT_EQ(doubles.edits[0].window, modal);
}

TEST_F(MainLoop, SelectionMessagesFollowTheTopWindowAfterTwoNullEvents) {
  WindowRef first = open(0, {100, 100, 300, 400});
  WindowRef second = open(0, {150, 500, 350, 800});
  SelectWindow(first);
  settle();
  passes(3);  // the first two remember the window and its project (what earlier tests left may differ)
  doubles.sent.clear();
  passes(1);
  EXPECT_TRUE(doubles.sent.empty());
  SelectWindow(second);
  settle();
  doubles.sent.clear();  // the activation's repaint says "updateWindow"
  passes(2);
  EXPECT_EQ(doubles.sent, std::vector<std::string>{"selectWindow"});
}

TEST_F(MainLoop, AbortRequestsStopScriptsOnlyWhileInterruptsAreAllowed) {
  installmainloophooks();
  ASSERT_NE(scripthooks.isabort, nullptr);
  mainglobals.abortrequest = 1;
  EXPECT_EQ(scripthooks.isabort(), 48);
  EXPECT_EQ(mainglobals.abortrequest, 0);
  EXPECT_EQ(scripthooks.isabort(), 0);
  mainglobals.allowinterrupts = 0;
  mainglobals.abortrequest = 1;
  EXPECT_EQ(scripthooks.isabort(), 0);
  EXPECT_EQ(mainglobals.abortrequest, 0);
  EXPECT_EQ(mainglobals.traceon, saved_.traceon);
  scripthooks = scriptroutes{};
  inputhooks = inputroutes{};
}

TEST_F(MainLoop, WithOptionHeldAnAbortRequestTurnsTheTraceOnAndTheScriptRunsOn) {
  installmainloophooks();
  const WindowRef w = open(1, Rect{50, 50, 250, 350});
  const UInt16 traceflags = mainglobals.traceflags;
  mainglobals.traceon = 0;
  QTest::keyPress(w->widget->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
  ASSERT_TRUE(GetCurrentKeyModifiers() & optionKey);
  mainglobals.abortrequest = 1;
  EXPECT_EQ(scripthooks.isabort(), 0);
  EXPECT_EQ(mainglobals.abortrequest, 0);
  EXPECT_EQ(mainglobals.traceon, 1);
  EXPECT_EQ(mainglobals.traceflags & 1, 1);
  QTest::keyRelease(w->widget->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
  EXPECT_FALSE(GetCurrentKeyModifiers() & optionKey);
  mainglobals.traceflags = traceflags;
  scripthooks = scriptroutes{};
  inputhooks = inputroutes{};
}

// With a card window and the message box shown, the engine settles: no pass takes an event, and
// each waits its sleep in the system's wait instead of coming straight back.
TEST_F(MainLoop, AnIdleEngineWaitsInsteadOfSpinning) {
  const WindowRef saved = mainglobals.msgwindow;
  const SInt32 sleeps[2] = {mainglobals.sleepforeground, mainglobals.sleepbackground};
  open(1, Rect{50, 50, 250, 350});
  mainglobals.msgwindow = plain(windkindmessagebox, {400, 20, 460, 420}, kFloatingWindowClass);
  constexpr SInt32 kSleep = 2;
  mainglobals.sleepforeground = mainglobals.sleepbackground = kSleep;
  settle();
  passes(1);  // the pass after the last event does not sleep
  constexpr int kIdlePasses = 5;
  int taken = 0;
  const UInt32 start = TickCount();
  for (int i = 0; i < kIdlePasses; ++i) {
    mainlooppass(&pass_);
    if (pass_.tookevent) ++taken;
  }
  EXPECT_EQ(taken, 0);
  EXPECT_GE(TickCount() - start, UInt32(kIdlePasses * kSleep));
  mainglobals.msgwindow = saved;
  mainglobals.sleepforeground = sleeps[0];
  mainglobals.sleepbackground = sleeps[1];
}

TEST_F(MainLoop, IsclickStopsAtOnceInTheBackgroundAndLooksAtTheQueueAtMostEvery30Ticks) {
  mainglobals.inbackground = 1;
  EXPECT_EQ(isclick(), 48);
  mainglobals.inbackground = 0;
  // Whenever an earlier call last looked, the look after 30 more ticks goes to the queue.
  const UInt32 start = TickCount();
  isclick();
  while (TickCount() < start + 30) QTest::qWait(10);
  PostEventRecord(record(mouseDown, 0, {5, 5}));
  EXPECT_EQ(isclick(), 48);
  EXPECT_EQ(isclick(), 0);  // the next look is 30 ticks away
  EventRecord e{};
  EXPECT_TRUE(GetNextEvent(mDownMask, &e));  // looked at, not taken
}

TEST_F(MainLoop, GetnexteventLeavesOsEventsAloneBeforeTheLoopRuns) {
  mainglobals.mainlooprunning = 0;
  PostEvent(osEvt, UInt32(suspendResumeMessage) << osEvtMessageShift);
  EventRecord e{};
  EXPECT_EQ(getnextevent(everyEvent, &e), 0);
  EXPECT_TRUE(EventAvail(osMask, &e));
  PostEvent(keyDown, 'k');
  EXPECT_EQ(getnextevent(keyDownMask, &e), 1);
  EXPECT_EQ(e.message, UInt32('k'));
}

// Start-up's own uses of the loop's services: no event from before start-up survives it, and in
// front of every other program the engine is not in the background.
TEST_F(MainLoop, StartUpFlushesEveryPendingEventAndFindsTheEngineInFront) {
  installmainloophooks();
  ASSERT_NE(startuphooks.flushevents, nullptr);
  ASSERT_NE(startuphooks.frontprocessdiffers, nullptr);
  PostEvent(keyDown, 'k');
  PostEvent(mouseDown, 0);
  startuphooks.flushevents();
  EventRecord e{};
  EXPECT_FALSE(EventAvail(everyEvent, &e));
  EXPECT_EQ(startuphooks.frontprocessdiffers(), 0);
}

}  // namespace
