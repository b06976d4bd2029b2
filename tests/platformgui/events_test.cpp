// The event pull: input to a window becomes records, the queue's order and masks, waiting with a
// sleep, update events, the button and the keys.
#include "platform/core/clock.h"
#include "platform/gui/events.h"
#include "platform/gui/inputticks.h"
#include "platform/gui/keymap.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windowrecord.h"

#include "windowsupport.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr EventKind kAppEvent = 12;  // a kind nothing else posts
constexpr EventMask kAppMask = 1 << kAppEvent;

class EventPull : public ::testing::Test {
 protected:
  void SetUp() override { DrainEvents(); }
  void TearDown() override { DrainEvents(); }
};

TEST_F(EventPull, ClickBecomesMouseDownAtGlobalPoint) {
  TestWindow w(Rect{50, 100, 250, 400});
  DrainEvents();
  QTest::mouseClick(w.handle(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 20));
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(mDownMask | mUpMask, &e));
  EXPECT_EQ(e.what, mouseDown);
  EXPECT_EQ(e.where.v, 70);
  EXPECT_EQ(e.where.h, 110);
  EXPECT_EQ(e.modifiers & cmdKey, cmdKey);
  EXPECT_EQ(e.modifiers & btnState, 0);  // the button was down
  ASSERT_TRUE(GetNextEvent(mDownMask | mUpMask, &e));
  EXPECT_EQ(e.what, mouseUp);
  EXPECT_EQ(e.modifiers & btnState, btnState);
}

// Two presses 50 ms apart by their stamps, read half a second apart as a busy program reads them:
// their records are the 3 ticks apart the presses were made, so a double click stays one.
TEST_F(EventPull, ClicksReadLateAreTimedByWhenTheyWereMade) {
  TestWindow w(Rect{50, 100, 250, 400});
  DrainEvents();
  const auto pressStamped = [&](int stamp) {
    QTest::lastMouseTimestamp = stamp - 1;  // the press adds its one millisecond
    QTest::mousePress(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseRelease(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    EventRecord e;
    EXPECT_TRUE(GetNextEvent(mDownMask, &e));
    FlushEvents(mUpMask, 0);
    return e.when;
  };
  const UInt32 first = pressStamped(1000);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const UInt32 second = pressStamped(1050);
  EXPECT_EQ(second - first, 3u);
  EXPECT_LE(second, TickCount());
}

// The clock's rules: stamps keep their distance; the input read soonest sets where the clocks
// meet; a stamp going back (a new clock) or none starts from now.
TEST(InputClock, TicksKeepTheStampsDistanceAndNeverPassNow) {
  struct Step {
    std::uint64_t stamp;
    UInt32 now, tick;
  };
  const Step steps[] = {
      {10000, 500, 500},    // the first meets now: 600 ticks of stamp at 500
      {11000, 600, 560},    // a second later by stamp, read 100 ticks later: 60 ticks on
      {11500, 580, 580},    // read sooner than any before: the clocks meet again
      {12000, 700, 610},
      {3000, 710, 710},     // a stamp before the last: a new clock starts from now
      {0, 720, 720},        // no stamp
      {3500, 760, 740},
  };
  inputclock clock;
  for (const Step& s : steps) EXPECT_EQ(clock.tickof(s.stamp, s.now), s.tick) << s.stamp << " at " << s.now;
}

TEST_F(EventPull, KeysGiveCharacterAndKeyCode) {
  TestWindow w(Rect{50, 100, 150, 200});
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::uintptr_t message;
    EventModifiers held;
  };
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, 0x0061, 0},
      {Qt::Key_Tab, Qt::ShiftModifier, 0x3009, shiftKey},
      {Qt::Key_Period, Qt::ControlModifier, 0x2F2E, cmdKey},  // the text is a control character
      {Qt::Key_F17, Qt::NoModifier, 0x4010, 0},
      {Qt::Key_Left, Qt::NoModifier, 0x7B1C, 0},
      {Qt::Key_Return, Qt::AltModifier, 0x240D, optionKey},
      {Qt::Key_5, Qt::KeypadModifier, 0x5735, 0},
  };
  for (const Case& c : cases) {
    DrainEvents();
    QTest::keyClick(w.handle(), c.key, c.modifiers);
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(keyDownMask, &e)) << c.key;
    EXPECT_EQ(e.what, keyDown);
    EXPECT_EQ(e.message, c.message) << std::hex << c.key;
    EXPECT_EQ(e.modifiers & (cmdKey | shiftKey | optionKey | controlKey), c.held) << c.key;
    ASSERT_TRUE(GetNextEvent(keyUpMask, &e));
    EXPECT_EQ(e.message & keyCodeMask, c.message & keyCodeMask);
  }
}

TEST_F(EventPull, RepeatsAreAutoKeysAndForeignCharactersHaveNone) {
  TestWindow w(Rect{50, 100, 150, 200});
  DrainEvents();
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b", true);
  QCoreApplication::sendEvent(w.handle(), &repeat);
  QKeyEvent foreign(QEvent::KeyPress, Qt::Key_Semicolon, Qt::NoModifier, QString(QChar(0x0436)));
  QCoreApplication::sendEvent(w.handle(), &foreign);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(keyDownMask | autoKeyMask, &e));
  EXPECT_EQ(e.what, autoKey);
  EXPECT_EQ(e.message, 0x0B62u);
  ASSERT_TRUE(GetNextEvent(keyDownMask | autoKeyMask, &e));
  EXPECT_EQ(e.what, keyDown);
  EXPECT_EQ(e.message, 0x2900u);  // its key code, no character
}

TEST_F(EventPull, KeysAnInputMethodHandsTheWidgetAreTakenOnce) {
  TestWindow w(Rect{50, 100, 150, 200});
  DrainEvents();
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(w.handle(), &typed);  // through the window, on to the widget
  QKeyEvent passedOn(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(w.ref()->widget, &passedOn);  // straight to the focus widget
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(keyDownMask, &e));
  EXPECT_EQ(e.message & charCodeMask, UInt32('a'));
  ASSERT_TRUE(GetNextEvent(keyDownMask, &e));
  EXPECT_EQ(e.message & charCodeMask, UInt32(' '));
  EXPECT_FALSE(GetNextEvent(keyDownMask, &e));
  // The keys come up again, as a keyboard's do, so that no later test finds them held.
  QKeyEvent released(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(w.handle(), &released);
  QKeyEvent passedOnReleased(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(w.ref()->widget, &passedOnReleased);
}

TEST(KeyMap, TableOfKeys) {
  struct Case {
    int key;
    char32_t text;
    bool keypad;
    UInt8 code, character;
    ScriptCode keyScript = smRoman;
  };
  const Case cases[] = {
      {Qt::Key_F1, 0, false, 0x7A, 0x10},     {Qt::Key_F19, 0, false, 0x50, 0x10},
      {Qt::Key_Z, U'z', false, 0x06, 'z'},    {Qt::Key_Exclam, U'!', false, 0x12, '!'},
      {Qt::Key_9, U'9', true, 0x5C, '9'},     {Qt::Key_9, U'9', false, 0x19, '9'},
      {Qt::Key_Delete, 0, false, 0x75, 0x7F}, {Qt::Key_Enter, 0, true, 0x4C, 0x03},
      {Qt::Key_E, U'\u00E9', false, 0x0E, 0x8E},  // é is Mac Roman 0x8E
      {Qt::Key_unknown, U'\u20AC', false, 0, 0xDB},
      {Qt::Key_unknown, U'\u4E2D', false, 0, 0},
      // A Hebrew keyboard types Mac Hebrew; what that has no byte for stays Mac Roman.
      {Qt::Key_unknown, U'\u05E9', false, 0, 0xF9, smHebrew},
      {Qt::Key_A, U'a', false, 0x00, 'a', smHebrew},
      {Qt::Key_unknown, U'\u05E9', false, 0, 0},
      {Qt::Key_unknown, U'\u3042', false, 0, 0, smJapanese},  // two bytes do not fit a key
  };
  for (const Case& c : cases) {
    const MacKey k = MacKeyFor(c.key, c.text, c.keypad, c.keyScript);
    EXPECT_EQ(k.keyCode, c.code) << std::hex << c.key;
    EXPECT_EQ(k.charCode, c.character) << std::hex << c.key;
  }
}

TEST_F(EventPull, QueueKeepsOrderAndHonoursMasksAndFlushStops) {
  EnsureWindowApplication();
  ASSERT_EQ(PostEvent(kAppEvent, 1), noErr);
  ASSERT_EQ(PostEvent(keyDown, 0x61), noErr);
  ASSERT_EQ(PostEvent(kAppEvent, 2), noErr);
  EXPECT_EQ(PostEvent(updateEvt, 0), evtNotEnb);
  EventRecord e;
  ASSERT_TRUE(EventAvail(keyDownMask, &e));  // looked at, left in place
  EXPECT_EQ(e.message, 0x61u);
  ASSERT_TRUE(GetNextEvent(kAppMask, &e));
  EXPECT_EQ(e.message, 1u);
  EXPECT_EQ(e.what, kAppEvent);
  FlushEvents(kAppMask | keyDownMask, kAppMask);  // the key goes, the event after it stays
  EXPECT_FALSE(EventAvail(keyDownMask, &e));
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.message, 2u);
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, nullEvent);
}

// Input that waited while the engine could not read it survives flushes until it is taken, in
// order; other events, and input that comes after, go as usual.
TEST_F(EventPull, InputKeptAsItWaitedOutlivesFlushesUntilTaken) {
  TestWindow w(Rect{50, 100, 250, 400});
  DrainEvents();
  QTest::mouseClick(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
  ASSERT_EQ(PostEvent(keyDown, 0x58), noErr);
  ASSERT_EQ(PostEvent(kAppEvent, 1), noErr);
  KeepWaitingInput();
  ASSERT_EQ(PostEvent(keyDown, 0x59), noErr);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseDown);
  FlushEvents(everyEvent, 0);
  std::vector<std::pair<EventKind, std::uintptr_t>> left;
  while (GetNextEvent(everyEvent, &e)) left.emplace_back(e.what, e.what == keyDown ? e.message : 0);
  EXPECT_EQ(left, (std::vector<std::pair<EventKind, std::uintptr_t>>{{mouseUp, 0}, {keyDown, 0x58}}));
}

TEST_F(EventPull, SleepEndsWithNullEventOrWhenAnEventIsPosted) {
  EnsureWindowApplication();
  EventRecord e;
  UInt32 start = TickCount();
  EXPECT_FALSE(WaitNextEvent(kAppMask, &e, 30, nullptr));
  EXPECT_EQ(e.what, nullEvent);
  EXPECT_GE(TickCount() - start, 30u);

  // A post during the sleep ends it long before the sleep would.
  QTimer::singleShot(83, [] { PostEvent(kAppEvent, 7); });
  start = TickCount();
  ASSERT_TRUE(WaitNextEvent(kAppMask, &e, 6000, nullptr));
  EXPECT_EQ(e.message, 7u);
  EXPECT_LT(TickCount() - start, 6000u);
}

TEST_F(EventPull, UpdateEventComesAfterQueuedEventsUntilTheUpdateBrackets) {
  TestWindow w(Rect{50, 100, 150, 200});
  DrainEvents();
  const Rect r{0, 0, 10, 10};
  ASSERT_EQ(InvalWindowRect(w, &r), noErr);
  PostEvent(keyDown, 0x61);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, keyDown);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, updateEvt);
  EXPECT_EQ(reinterpret_cast<WindowRef>(e.message), w.ref());
  BeginUpdate(w);
  EndUpdate(w);
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
}

// A busy program finds the press, the moves and the release all waiting: tracking the press gives
// its moves in order and ends where the button went up, leaving the mouse-up queued; the next
// press's moves are that press's own.
TEST_F(EventPull, TrackingAPressReadLateFollowsItsQueuedMovesToTheRelease) {
  TestWindow w(Rect{50, 100, 250, 400});
  DrainEvents();
  QueueDrag(w.handle(), {QPoint(10, 20), QPoint(30, 40), QPoint(60, 70)});
  QueueDrag(w.handle(), {QPoint(5, 5), QPoint(8, 9)});
  using Steps = std::vector<std::pair<int, int>>;
  const auto track = [] {
    EventRecord e;
    EXPECT_TRUE(GetNextEvent(mDownMask, &e));
    Steps steps;
    Point at{};
    while (TrackMouse(&at)) steps.emplace_back(at.h, at.v);
    steps.emplace_back(at.h, at.v);
    GetTrackedMouse(&at);
    steps.emplace_back(at.h, at.v);
    EXPECT_TRUE(GetNextEvent(mUpMask, &e));
    return steps;
  };
  EXPECT_EQ(track(), (Steps{{130, 90}, {160, 120}, {160, 120}, {160, 120}}));
  EXPECT_EQ(track(), (Steps{{108, 59}, {108, 59}, {108, 59}}));
}

// A press released over a window not the program's (a popup's, a drag's) leaves no mouse-up: once
// the button is up its moves are no way the mouse went, and tracking ends at once.
TEST_F(EventPull, TrackingEndsWhenThePressWasReleasedElsewhere) {
  TestWindow w(Rect{50, 100, 250, 400});
  DrainEvents();
  QTest::mousePress(w.handle(), Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseMove(w.handle(), QPoint(30, 40));
  QWindow elsewhere;
  QTest::mouseRelease(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  ASSERT_FALSE(EventAvail(mUpMask, &e));
  Point at{};
  EXPECT_FALSE(TrackMouse(&at));
  EXPECT_FALSE(TrackMouse(&at));
}

TEST_F(EventPull, ButtonStillDownAndKeysHeld) {
  TestWindow w(Rect{50, 100, 150, 200});
  DrainEvents();
  EXPECT_FALSE(Button());
  QCursor::setPos(105, 55);  // a display's pointer does not follow simulated clicks
  QTest::mousePress(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(Button());
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  EXPECT_TRUE(StillDown());
  Point local;
  SetPort(GetWindowPort(w));
  GetMouse(&local);
  EXPECT_EQ(local.h, 5);
  EXPECT_EQ(local.v, 5);
  QTest::mouseRelease(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(StillDown());
  EXPECT_FALSE(WaitMouseUp());  // takes the mouse-up
  EXPECT_FALSE(EventAvail(mUpMask, &e));

  EXPECT_GT(GetDblTime(), 0u);
  // On an X11 display the held keys are the server's, which simulated presses never reach.
  if (QGuiApplication::platformName() == "xcb") return;
  QTest::keyPress(w.handle(), Qt::Key_S);
  KeyMap keys;
  GetKeys(keys);
  EXPECT_EQ(keys[0x01 >> 3] & (1 << (0x01 & 7)), 1 << 1);
  QTest::keyRelease(w.handle(), Qt::Key_S);
  GetKeys(keys);
  EXPECT_EQ(keys[0], 0);
  // Modifiers are held keys too: shift is code 56, the toolkit's Control the command key (55).
  for (const auto& [key, code] : {std::pair{Qt::Key_Shift, 56}, std::pair{Qt::Key_Control, 55}}) {
    QTest::keyPress(w.handle(), key);
    GetKeys(keys);
    EXPECT_EQ(keys[code >> 3] >> (code & 7) & 1, 1) << code;
    QTest::keyRelease(w.handle(), key);
    GetKeys(keys);
    EXPECT_EQ(keys[code >> 3] >> (code & 7) & 1, 0) << code;
  }
}

}  // namespace

#include "platform/gui/processes.h"
#include "platform/gui/windoworder.h"

namespace {

TEST(Processes, InFrontWhileOurWindowIsActive) {
  TestWindow w(Rect{50, 100, 150, 200});
  SelectWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.handle()));
  ProcessSerialNumber ours, front, other{0, kNoProcess};
  ASSERT_EQ(GetCurrentProcess(&ours), noErr);
  ASSERT_EQ(GetFrontProcess(&front), noErr);
  Boolean same = false;
  ASSERT_EQ(SameProcess(&ours, &front, &same), noErr);
  EXPECT_TRUE(same);
  const ProcessSerialNumber current{0, kCurrentProcess};
  SameProcess(&ours, &current, &same);
  EXPECT_TRUE(same);
  SameProcess(&ours, &other, &same);
  EXPECT_FALSE(same);
  EXPECT_EQ(SetFrontProcess(&ours), noErr);
  EXPECT_EQ(SetFrontProcess(&other), procNotFound);
}

}  // namespace
