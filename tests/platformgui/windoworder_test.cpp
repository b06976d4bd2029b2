// Window order: the front-to-back list, selection and hiliting, the floating classes, the part
// under a point and the window system's close and zoom requests.
#include "platform/gui/windoworder.h"

#include "platform/gui/events.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/eventsource.h"
#include "platform/gui/windowrecord.h"

#include "windowsupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<WindowRef> frontToBack() {
  std::vector<WindowRef> order;
  for (WindowRef w = FrontWindow(); w; w = GetNextWindow(w)) order.push_back(w);
  return order;
}

TEST(WindowOrder, NewWindowsInFrontSelectAndSendBehind) {
  TestWindow a(Rect{10, 10, 60, 60}), b(Rect{20, 20, 70, 70}), c(Rect{30, 30, 80, 80});
  EXPECT_EQ(frontToBack(), (std::vector<WindowRef>{c, b, a}));
  SelectWindow(a);
  EXPECT_EQ(frontToBack(), (std::vector<WindowRef>{a, c, b}));
  EXPECT_TRUE(IsWindowHilited(a));
  EXPECT_FALSE(IsWindowHilited(c));
  SendBehind(a, b);
  EXPECT_EQ(frontToBack(), (std::vector<WindowRef>{c, b, a}));
  SendBehind(c, nullptr);
  EXPECT_EQ(frontToBack(), (std::vector<WindowRef>{b, a, c}));
  BringToFront(c);
  EXPECT_EQ(frontToBack(), (std::vector<WindowRef>{c, b, a}));
}

TEST(WindowOrder, FloatingWindowsStayAboveSelectedDocuments) {
  TestWindow doc1(Rect{10, 10, 60, 60}), doc2(Rect{30, 30, 80, 80}),
      palette(Rect{20, 20, 70, 70}, true, kFloatingWindowClass, kWindowFloatProc);
  TestWindow hidden(Rect{30, 30, 80, 80}, false);
  EXPECT_EQ(FrontWindow(), palette.ref());  // the hidden window is first in the list but not shown
  SelectWindow(doc1);
  EXPECT_EQ(FrontWindow(), palette.ref());
  EXPECT_EQ(FrontNonFloatingWindow(), doc1.ref());
  EXPECT_EQ(GetNextWindow(palette), doc1.ref());
  EXPECT_EQ(SetUserFocusWindow(doc2), noErr);
  EXPECT_EQ(GetUserFocusWindow(), doc2.ref());
}

TEST(WindowOrder, FindWindowAnswersContentDeskAndTheWindowSystemsBoxes) {
  TestWindow back(Rect{50, 100, 150, 300}), front(Rect{80, 150, 120, 200});
  WindowRef hit = nullptr;
  EXPECT_EQ(FindWindow(Point{90, 160}, &hit), inContent);
  EXPECT_EQ(hit, front.ref());
  EXPECT_EQ(FindWindow(Point{60, 110}, &hit), inContent);
  EXPECT_EQ(hit, back.ref());
  EXPECT_EQ(FindWindow(Point{10, 10}, &hit), inDesk);
  EXPECT_EQ(hit, nullptr);

  // Closing from the window manager: a mouse-down whose point FindWindow answers as the close box.
  DrainEvents();
  QCloseEvent close;
  QCoreApplication::sendEvent(back.ref()->widget, &close);
  EXPECT_TRUE(back.ref()->widget->isVisible());  // the engine decides
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  EXPECT_EQ(FindWindow(e.where, &hit), inGoAway);
  EXPECT_EQ(hit, back.ref());
  EXPECT_TRUE(TrackGoAway(hit, e.where));
  EXPECT_NE(FindWindow(e.where, &hit), inGoAway);  // answered once

  // Maximising becomes a zoom-box click; the window system keeps its state, so that its restore
  // becomes one too.
  front.ref()->widget->showMaximized();
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  EXPECT_EQ(FindWindow(e.where, &hit), inZoomOut);
  EXPECT_EQ(hit, front.ref());
  EXPECT_TRUE(TrackBox(hit, e.where, inZoomOut));
  EXPECT_TRUE(front.ref()->widget->isMaximized());
  front.ref()->widget->showNormal();
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  EXPECT_EQ(FindWindow(e.where, &hit), inZoomIn);
  EXPECT_TRUE(TrackBox(hit, e.where, inZoomIn));
}

// The window system's state changes that come in one turn, before the engine reads any, each give
// their own click, in the order they came.
TEST(WindowOrder, StateChangesOfOneTurnAreAnsweredInOrder) {
  TestWindow w(Rect{80, 150, 120, 200});
  // A display without a window manager changes no state (the desktop check windowzoom has one).
  if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "no window manager changes the state here";
  DrainEvents();
  // Through the platform window, as a window manager's changes come.
  w.ref()->widget->windowHandle()->setWindowStates(Qt::WindowMaximized);
  w.ref()->widget->windowHandle()->setWindowStates(Qt::WindowNoState);
  for (const WindowPartCode expected : {inZoomOut, inZoomIn}) {
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(mDownMask, &e)) << expected;
    WindowRef hit = nullptr;
    EXPECT_EQ(FindWindow(e.where, &hit), expected);
    EXPECT_EQ(hit, w.ref());
  }
  EventRecord none;
  EXPECT_FALSE(GetNextEvent(mDownMask, &none));
}

TEST(WindowOrder, ActivationGivesActivateEvents) {
  TestWindow a(Rect{10, 10, 60, 60}), b(Rect{20, 20, 70, 70});
  SelectWindow(a);
  QCoreApplication::processEvents();
  DrainEvents();
  SelectWindow(b);
  ASSERT_TRUE(QTest::qWaitForWindowActive(b.ref()->widget));
  EventRecord e;
  bool deactivatedA = false, activatedB = false;
  while (GetNextEvent(activMask, &e)) {
    if (reinterpret_cast<WindowRef>(e.message) == a.ref() && !(e.modifiers & activeFlag)) deactivatedA = true;
    if (reinterpret_cast<WindowRef>(e.message) == b.ref() && (e.modifiers & activeFlag)) activatedB = true;
  }
  EXPECT_TRUE(deactivatedA);
  EXPECT_TRUE(activatedB);
}

// The engine's layering and highlighting may ask for two windows in one handling; were each
// request passed on, the activate events they cause would start the next handling, never ending.
TEST(WindowOrder, OnlyTheLastActivationRequestOfATurnReachesTheToolkit) {
  TestWindow a(Rect{10, 10, 60, 60}), b(Rect{20, 20, 70, 70});
  SelectWindow(a);
  ASSERT_TRUE(QTest::qWaitForWindowActive(a.ref()->widget));
  DrainEvents();
  SetUserFocusWindow(b);
  SetUserFocusWindow(a);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EventRecord e;
  EXPECT_FALSE(GetNextEvent(activMask, &e));
  EXPECT_TRUE(a.ref()->widget->isActiveWindow());
  SetUserFocusWindow(b);
  EXPECT_TRUE(QTest::qWaitForWindowActive(b.ref()->widget));
  int activations = 0;
  while (GetNextEvent(activMask, &e)) ++activations;
  EXPECT_EQ(activations, 2);  // a's deactivation and b's activation
}

OSStatus countbounds(EventHandlerCallRef, EventRef, void* count) {
  ++*static_cast<int*>(count);
  return noErr;
}

// A report of a passing place, then of the window back where it stood: no drag waits any more,
// and a drag the engine had already read leaves the window there without a word of a move.
TEST(WindowOrder, APassingPlaceReportedMovesNothing) {
  TestWindow w(Rect{100, 100, 200, 300});
  DrainEvents();
  NoteFramePlaced(w, Rect{19, 0, 119, 200});
  NoteFramePlaced(w, Rect{100, 100, 200, 300});
  EventRecord down{};
  EXPECT_FALSE(GetNextEvent(mDownMask, &down));

  int changing = 0;
  const EventTypeSpec boundschanging{kEventClassWindow, kEventWindowBoundsChanging};
  EventHandlerRef handler = nullptr;
  ASSERT_EQ(InstallWindowEventHandler(w, countbounds, 1, &boundschanging, &changing, &handler), noErr);
  NoteFramePlaced(w, Rect{19, 0, 119, 200});
  ASSERT_TRUE(GetNextEvent(mDownMask, &down));
  WindowRef found = nullptr;
  EXPECT_EQ(FindWindow(down.where, &found), inDrag);
  NoteFramePlaced(w, Rect{100, 100, 200, 300});
  const Rect anywhere{-32767, -32767, 32767, 32767};
  DragWindow(w, Point{}, &anywhere);
  Rect r{};
  GetWindowBounds(w, kWindowContentRgn, &r);
  EXPECT_EQ((std::pair{r.left, r.top}), (std::pair<SInt16, SInt16>{100, 100}));
  EXPECT_EQ(changing, 0);
  RemoveEventHandler(handler);
  DrainEvents();
}

// A window dragged while the program was busy moves by the way the mouse went, to where the
// button went up, and the drag takes its release.
TEST(WindowOrder, ADragReadAfterItsReleaseMovesTheWindowToWhereItWentUp) {
  TestWindow w(Rect{100, 100, 200, 300});
  DrainEvents();
  QueueDrag(w.handle(), {QPoint(10, 10), QPoint(30, 20), QPoint(50, 40)});
  EventRecord press{};
  ASSERT_TRUE(GetNextEvent(mDownMask, &press));
  const Rect anywhere{-32767, -32767, 32767, 32767};
  DragWindow(w, press.where, &anywhere);
  Rect r{};
  GetWindowBounds(w, kWindowContentRgn, &r);
  EXPECT_EQ((std::pair{r.left, r.top}), (std::pair<SInt16, SInt16>{140, 130}));
  EXPECT_FALSE(EventAvail(mUpMask, nullptr));
}

TEST(WindowOrder, StaleWindowsAreNoWindows) {
  EnsureWindowApplication();
  WindowRef stale = nullptr;
  { stale = TestWindow(Rect{10, 10, 60, 60}).ref(); }
  EXPECT_EQ(GetNextWindow(stale), nullptr);
  EXPECT_FALSE(IsWindowHilited(stale));
  EXPECT_EQ(SetUserFocusWindow(stale), errInvalidWindowPtr);
  EXPECT_FALSE(TrackGoAway(stale, Point{0, 0}));
  SelectWindow(stale);
  BringToFront(stale);
  SendBehind(stale, nullptr);
}

}  // namespace

namespace {

TEST(WindowOrder, LeavingAndReturningGiveSuspendAndResume) {
  TestWindow w(Rect{10, 10, 60, 60});
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    GTEST_SKIP() << "without a display the application is never left";
  SelectWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.handle()));
  DrainEvents();
  HideWindow(w);  // no window of ours is active: the application is left
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationInactive; }));
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(osMask, &e));
  EXPECT_EQ(e.message >> osEvtMessageShift, suspendResumeMessage);
  EXPECT_EQ(e.message & resumeFlag, 0u);
  ShowWindow(w);
  SelectWindow(w);
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
  ASSERT_TRUE(GetNextEvent(osMask, &e));
  EXPECT_EQ(e.message & resumeFlag, resumeFlag);
}

}  // namespace
