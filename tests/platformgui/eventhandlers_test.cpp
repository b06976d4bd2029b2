// Event handlers: what the raw key-down, mouse-down, wheel, collapse and volume handlers are
// given, and how their answers decide whether a record is queued.
#include "platform/core/files/volumes.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/volumewatch.h"
#include "platform/gui/windowrecord.h"

#include "windowsupport.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Seen {
  UInt32 eventClass = 0, kind = 0;
  UInt32 keyCode = 0, modifiers = 0;
  UInt8 character = 0;
  bool cancel = false, contextual = false;
  SInt32 wheelDelta = 0;
  UInt16 wheelAxis = 0;
  WindowRef window = nullptr;
  SInt16 volume = 0;
  EventRecord record{};
  bool converted = false;
};

// Records what it is given and answers the status stored in userData.
std::vector<Seen> seen;
OSStatus recordingHandler(EventHandlerCallRef, EventRef event, void* userData) {
  Seen s;
  s.eventClass = GetEventClass(event);
  s.kind = GetEventKind(event);
  GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof s.keyCode, nullptr, &s.keyCode);
  GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof s.modifiers, nullptr, &s.modifiers);
  GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, 1, nullptr, &s.character);
  GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof s.wheelDelta, nullptr,
                    &s.wheelDelta);
  GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof s.wheelAxis, nullptr,
                    &s.wheelAxis);
  if (GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof s.window, nullptr, &s.window))
    GetEventParameter(event, kEventParamWindowRef, typeWindowRef, nullptr, sizeof s.window, nullptr, &s.window);
  GetEventParameter(event, kEventParamDirectObject, typeFSVolumeRefNum, nullptr, sizeof s.volume, nullptr, &s.volume);
  s.cancel = IsUserCancelEventRef(event);
  s.contextual = IsShowContextualMenuEvent(event);
  s.converted = ConvertEventRefToEventRecord(event, &s.record);
  seen.push_back(s);
  return *static_cast<OSStatus*>(userData);
}

class Handlers : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    DrainEvents();
  }
  void TearDown() override {
    for (EventHandlerRef h : installed) RemoveEventHandler(h);
    DrainEvents();
  }
  void onApplication(UInt32 eventClass, UInt32 kind, OSStatus* answer) {
    const EventTypeSpec eventtype{eventClass, kind};
    EventHandlerRef ref = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(NewEventHandlerUPP(recordingHandler), 1, &eventtype, answer, &ref), noErr);
    installed.push_back(ref);
  }
  std::vector<EventHandlerRef> installed;
};

TEST_F(Handlers, RawKeyDownSeesKeysFirstAndConsumesThem) {
  TestWindow w(Rect{50, 100, 150, 200});
  DrainEvents();
  OSStatus answer = eventNotHandledErr;
  onApplication(kEventClassKeyboard, kEventRawKeyDown, &answer);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    UInt32 keyCode;
    bool cancel;
  };
  const Case cases[] = {{Qt::Key_Escape, Qt::NoModifier, 0x35, true},
                        {Qt::Key_Period, Qt::ControlModifier, 0x2F, true},
                        {Qt::Key_Period, Qt::NoModifier, 0x2F, false},
                        {Qt::Key_F17, Qt::NoModifier, 0x40, false}};
  for (const Case& c : cases) {
    seen.clear();
    QTest::keyPress(w.handle(), c.key, c.modifiers);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].keyCode, c.keyCode);
    EXPECT_EQ(seen[0].cancel, c.cancel) << c.key;
    ASSERT_TRUE(seen[0].converted);
    EXPECT_EQ(seen[0].record.what, keyDown);
    EXPECT_EQ(seen[0].record.message & keyCodeMask, c.keyCode << 8);
    QTest::keyRelease(w.handle(), c.key, c.modifiers);
  }
  EventRecord e;
  int keyDowns = 0;
  while (GetNextEvent(keyDownMask, &e)) ++keyDowns;
  EXPECT_EQ(keyDowns, 4);  // -9874 lets every key on

  answer = noErr;
  QTest::keyClick(w.handle(), Qt::Key_F17);
  EXPECT_FALSE(GetNextEvent(keyDownMask, &e));  // 0 consumed it
}

TEST_F(Handlers, WindowMouseDownWithTheContextualTest) {
  TestWindow w(Rect{50, 100, 150, 200});
  DrainEvents();
  OSStatus answer = eventNotHandledErr;
  const EventTypeSpec eventtype{kEventClassMouse, kEventMouseDown};
  EventHandlerRef ref = nullptr;
  ASSERT_EQ(InstallWindowEventHandler(w, recordingHandler, 1, &eventtype, &answer, &ref), noErr);
  QTest::mouseClick(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
  QTest::mouseClick(w.handle(), Qt::LeftButton, Qt::MetaModifier, QPoint(3, 4));
  QTest::mouseClick(w.handle(), Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].contextual);
  EXPECT_TRUE(seen[1].contextual);  // the control key is Super
  EXPECT_TRUE(seen[2].contextual);
  EXPECT_EQ(seen[0].window, w.ref());
  ASSERT_TRUE(seen[0].converted);
  EXPECT_EQ(seen[0].record.what, mouseDown);
  EXPECT_EQ(seen[0].record.where.v, 54);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  EXPECT_EQ(e.where.h, 103);
  DrainEvents();

  answer = noErr;
  QTest::mouseClick(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
  EXPECT_FALSE(GetNextEvent(mDownMask, &e));
  EXPECT_EQ(RemoveEventHandler(ref), noErr);
  EXPECT_EQ(RemoveEventHandler(ref), paramErr);
}

TEST_F(Handlers, WheelCollapseAndMountTableReachTheApplication) {
  TestWindow w(Rect{50, 100, 150, 200});
  OSStatus answer = noErr;
  onApplication(kEventClassMouse, kEventMouseWheelMoved, &answer);
  onApplication(kEventClassWindow, kEventWindowCollapsed, &answer);
  onApplication(kEventClassWindow, kEventWindowExpanded, &answer);
  SetMountPointsForTesting(std::vector<MountPoint>{});
  onApplication(kEventClassVolume, kEventVolumeMounted, &answer);
  onApplication(kEventClassVolume, kEventVolumeUnmounted, &answer);
  CheckVolumes();  // what was seen before this test is known now

  QWheelEvent wheel(QPointF(5, 5), QPointF(105, 55), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w.handle(), &wheel);
  QWidget* widget = w.ref()->widget;
  widget->showMinimized();
  widget->showNormal();
  SetMountPointsForTesting(std::vector<MountPoint>{{"/media/kvstick", false}});
  CheckVolumes();
  const SInt16 stick = FindVolumeByName("kvstick")->vRefNum;
  SetMountPointsForTesting(std::vector<MountPoint>{});
  CheckVolumes();
  SetMountPointsForTesting(std::nullopt);

  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].kind, kEventMouseWheelMoved);
  EXPECT_EQ(seen[0].wheelAxis, kEventMouseWheelAxisY);
  EXPECT_EQ(seen[0].wheelDelta, 2);
  EXPECT_EQ(seen[1].kind, kEventWindowCollapsed);
  EXPECT_EQ(seen[1].window, w.ref());
  EXPECT_EQ(seen[2].kind, kEventWindowExpanded);
  EXPECT_EQ(seen[3].eventClass, kEventClassVolume);
  EXPECT_EQ(seen[3].kind, kEventVolumeMounted);
  EXPECT_EQ(seen[3].volume, stick);
  EXPECT_EQ(seen[4].kind, kEventVolumeUnmounted);
  EXPECT_EQ(seen[4].volume, stick);
}

TEST_F(Handlers, LaterHandlersRunFirstAndPassOnThroughTheChain) {
  EnsureWindowApplication();
  static std::vector<int> order;
  order.clear();
  const auto first = [](EventHandlerCallRef, EventRef, void*) -> OSStatus {
    order.push_back(1);
    return noErr;
  };
  const auto second = [](EventHandlerCallRef next, EventRef event, void*) -> OSStatus {
    order.push_back(2);
    return CallNextEventHandler(next, event);
  };
  const EventTypeSpec eventtype{kEventClassVolume, kEventVolumeUnmounted};
  EventHandlerRef a = nullptr, b = nullptr;
  InstallApplicationEventHandler(first, 1, &eventtype, nullptr, &a);
  InstallApplicationEventHandler(second, 1, &eventtype, nullptr, &b);
  installed = {a, b};
  SendVolumeEvent(kEventVolumeUnmounted, -2);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

}  // namespace

namespace {

TEST(HandlerSafety, AWindowMayGoInsideItsOwnEventAndAHandlerMayRemoveTheNext) {
  TestWindow w(Rect{50, 100, 150, 200});
  static EventHandlerRef second = nullptr;
  static int secondRan = 0;
  const auto disposing = [](EventHandlerCallRef next, EventRef event, void*) -> OSStatus {
    WindowRef window = nullptr;
    GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window);
    DisposeWindow(window);
    RemoveEventHandler(second);
    return CallNextEventHandler(next, event);
  };
  const auto counting = [](EventHandlerCallRef, EventRef, void*) -> OSStatus {
    ++secondRan;
    return noErr;
  };
  const EventTypeSpec eventtype{kEventClassWindow, kEventWindowCollapsed};
  EventHandlerRef first = nullptr;
  ASSERT_EQ(InstallApplicationEventHandler(counting, 1, &eventtype, nullptr, &second), noErr);
  ASSERT_EQ(InstallWindowEventHandler(w, disposing, 1, &eventtype, nullptr, &first), noErr);
  w.ref()->widget->showMinimized();
  EXPECT_FALSE(IsValidWindowPtr(w));
  EXPECT_EQ(secondRan, 0);  // removed before its turn came
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(RemoveEventHandler(first), paramErr);  // went with its window
}

}  // namespace

TEST_F(Handlers, TouchpadTurnsAddUpToWholeNotches) {
  TestWindow w(Rect{50, 100, 150, 200});
  OSStatus answer = noErr;
  onApplication(kEventClassMouse, kEventMouseWheelMoved, &answer);
  auto turn = [&](int eighths) {
    QWheelEvent wheel(QPointF(5, 5), QPointF(105, 55), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.handle(), &wheel);
  };
  for (int eighths : {40, 40, 40, 60, -90, -90, -90}) turn(eighths);
  // 40+40+40 is one notch up; 60-90-90 leaves -120, one notch down; the last -90 waits.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].wheelDelta, 1);
  EXPECT_EQ(seen[1].wheelDelta, -1);
  DeliverWheelTurn(w.ref(), Point{5, 5}, -2, 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].wheelDelta, -2);
}
