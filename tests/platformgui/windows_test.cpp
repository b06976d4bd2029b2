// Windows: creation, the records kept with a window, frames from definitions and classes,
// geometry and the port that follows it, and stale references.
#include "platform/gui/windows.h"

#include "platform/core/bundle.h"
#include "platform/core/draw/pixmap.h"
#include "platform/core/draw/region.h"
#include "platform/core/draw/regiondata.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windowrecord.h"

#include "windowsupport.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

// Drives the window calls against live widgets and checks the outcome twice where it can: through
// the matching read-back call, and in the window record's widget, port or invalid region. Windows
// mostly come from TestWindow, which disposes of its window at scope end, so a test that needs a
// dead reference copies one out of an inner scope. The event queue is shared between tests, so
// simulated input is drained before and after use. Geometry mixes two orders: a Rect is top, left,
// bottom, right, while MoveWindow, SizeWindow and QRect take the horizontal value first.
TEST(Windows, CreationRefusesWhatItCannotMake) {
  EnsureWindowApplication();
  WindowRef w = reinterpret_cast<WindowRef>(1);
  const Rect bounds{10, 10, 110, 210}, empty{10, 10, 10, 50};
  WindowDefSpec byProc{kWindowDefProcPtr, {}};
  EXPECT_EQ(CreateCustomWindow(&byProc, kDocumentWindowClass, 0, &bounds, &w), paramErr);
  EXPECT_EQ(w, nullptr);
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  EXPECT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &empty, &w), paramErr);
  ASSERT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &w), noErr);
  EXPECT_TRUE(IsValidWindowPtr(w));
  EXPECT_FALSE(IsWindowVisible(w));  // windows start hidden
  Rect port;
  GetWindowPortBounds(w, &port);
  EXPECT_TRUE(EqualRect(&port, std::array{Rect{0, 0, 100, 200}}.data()));
  EXPECT_EQ(GetPixDepth(GetPortPixMap(GetWindowPort(w))), 32);
  DisposeWindow(w);
  EXPECT_FALSE(IsValidWindowPtr(w));
}

// A window shown and closed, which makes the toolkit's stores that closing a window reads, then one
// left open as the run ends: the application ends at exit and closes it, reading them again.
[[noreturn]] void exitwithawindowopen() {
  { TestWindow closed(Rect{10, 10, 60, 60}); }
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  const Rect bounds{10, 10, 60, 60};
  WindowRef left = nullptr;
  // The reference stays null if creation fails, and the exit code below then becomes 2, so the
  // parent test cannot pass without a window really left open.
  if (CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &left) == noErr) ShowWindow(left);
  std::exit(left != nullptr ? 0 : 2);
}

TEST(Windows, AWindowStillOpenAtExitGoesWithTheApplication) {
  // The threadsafe style runs the test binary again for the child instead of continuing from a
  // bare fork, so the child sets up its own application and its own display connection.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exitwithawindowopen(), testing::ExitedWithCode(0), "");
}

// A window without a title of its own (a dialog, the about box) is titled with the bundle's name,
// not the process's.
TEST(Windows, AWindowWithoutATitleGoesByTheBundlesName) {
  TestWindow w(Rect{10, 10, 60, 60}, false);
  // A bundle without the key yields "none", which fails the comparison instead of reading an empty
  // optional.
  EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), BundleInfoString("CFBundleName").value_or("none"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Kestravox"));
  // The widget's title keeps Qt's [*] placeholder, where the modified mark goes; windowTitle()
  // returns it unreplaced.
  EXPECT_EQ(w.ref()->widget->windowTitle(), QStringLiteral("Kestravox[*]"));
}

TEST(Windows, KindsRefConsTitlesAndProperties) {
  TestWindow w(Rect{10, 10, 60, 60}, false);
  SetWindowKind(w, 0x72);
  SetWRefCon(w, 11020);
  EXPECT_EQ(GetWindowKind(w), 0x72);
  EXPECT_EQ(GetWRefCon(w), 11020);

  // A Pascal string: the first byte is the length, 5 for C, a, f, 0x8E and the exclamation mark.
  // The literal is split after \x05 because C, a and f are hex digits and would be read as part of
  // the escape.
  const unsigned char title[] = "\x05" "Caf\x8E" "!";  // Mac Roman é
  SetWTitle(w, title);
  Str255 back;
  GetWTitle(w, back);
  // Only back[0] bytes after the length byte belong to the title, so the string is built from that
  // count and not from a terminator.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back + 1), back[0]), "Caf\x8E!");
  EXPECT_EQ(w.ref()->widget->windowTitle(), QString::fromUtf8("Café![*]"));
  EXPECT_EQ(SetWindowModified(w, true), noErr);
  EXPECT_TRUE(w.ref()->widget->isWindowModified());

  const UInt64 stamp = 0x0102030405060708;
  ASSERT_EQ(SetWindowProperty(w, fourcc("JOVR"), fourcc("FTIM"), sizeof stamp, &stamp), noErr);
  UInt64 read = 0;
  UInt32 size = 0;
  ASSERT_EQ(GetWindowProperty(w, fourcc("JOVR"), fourcc("FTIM"), sizeof read, &size, &read), noErr);
  EXPECT_EQ(read, stamp);
  EXPECT_EQ(size, 8u);
  // The creator differs from the stored one only in the case of its last letter, so tags must
  // match exactly.
  EXPECT_EQ(GetWindowProperty(w, fourcc("JOVr"), fourcc("FTIM"), 8, &size, &read), errWindowPropertyNotFound);
  EXPECT_EQ(RemoveWindowProperty(w, fourcc("JOVR"), fourcc("FTIM")), noErr);
  EXPECT_EQ(RemoveWindowProperty(w, fourcc("JOVR"), fourcc("FTIM")), errWindowPropertyNotFound);

  float alpha = 0;
  EXPECT_EQ(SetWindowAlpha(w, 0.25f), noErr);
  EXPECT_EQ(GetWindowAlpha(w, &alpha), noErr);
  EXPECT_FLOAT_EQ(alpha, 0.25f);
}

TEST(Windows, FramesFollowDefinitionsClassesAndAttributes) {
  // A row passes when the window type equals type, every bit of present is set and no bit of
  // absent is. Empty flags make their check pass trivially, so rows with both empty test the type
  // alone.
  struct Case {
    SInt16 procID;
    WindowClass windowClass;
    WindowAttributes attributes;
    Qt::WindowType type;
    Qt::WindowFlags present, absent;
  };
  const Case cases[] = {
      {kWindowDocumentProc, kDocumentWindowClass, kWindowCloseBoxAttribute | kWindowFullZoomAttribute, Qt::Window,
       Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint,
       Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint},
      {kWindowPlainDialogProc, kDocumentWindowClass, 0, Qt::Window, Qt::FramelessWindowHint, Qt::WindowTitleHint},
      {kWindowFloatProc, kFloatingWindowClass, kWindowCollapseBoxAttribute, Qt::Tool,
       Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint, {}},
      {kWindowFloatProc, kToolbarWindowClass, 0, Qt::Tool, {}, {}},
      {kWindowModalDialogProc, kModalWindowClass, 0, Qt::Dialog, Qt::FramelessWindowHint, {}},
      {movableDBoxProc, kMovableModalWindowClass, kWindowNoShadowAttribute, Qt::Dialog,
       Qt::WindowTitleHint | Qt::NoDropShadowWindowHint, {}},
      {kWindowDocumentProc, kSheetWindowClass, 0, Qt::Sheet, {}, {}},
      {kWindowDocumentProc, kDocumentWindowClass, kWindowNoTitleBarAttribute, Qt::Window, Qt::FramelessWindowHint,
       {}},
  };
  for (const Case& c : cases) {
    TestWindow w(Rect{10, 10, 60, 60}, false, c.windowClass, c.procID, c.attributes);
    const Qt::WindowFlags flags = w.ref()->widget->windowFlags();
    // Qt packs the window type and the hints into one value; the mask separates the type so it can
    // be compared for equality.
    EXPECT_EQ(flags & Qt::WindowType_Mask, c.type) << c.procID << " class " << c.windowClass;
    EXPECT_EQ(flags & c.present, c.present) << c.procID << " class " << c.windowClass;
    EXPECT_EQ(flags & c.absent, Qt::WindowFlags()) << c.procID << " class " << c.windowClass;
  }
}

TEST(Windows, AttributesAndClassesChangeAndReadBack) {
  TestWindow w(Rect{10, 10, 60, 60});
  // TestWindow gives a close box by default. Setting two attributes and clearing that one must
  // leave exactly the two set here.
  ASSERT_EQ(ChangeWindowAttributes(w, kWindowMetalAttribute | kWindowLiveResizeAttribute, kWindowCloseBoxAttribute),
            noErr);
  WindowAttributes a = 0;
  GetWindowAttributes(w, &a);
  EXPECT_EQ(a, kWindowMetalAttribute | kWindowLiveResizeAttribute);  // kept though X11 shows no metal
  // The same attribute in both the set and the clear argument is contradictory and is refused.
  EXPECT_EQ(ChangeWindowAttributes(w, kWindowCloseBoxAttribute, kWindowCloseBoxAttribute), paramErr);
  ASSERT_EQ(HIWindowChangeClass(w, kToolbarWindowClass), noErr);
  WindowClass c = 0;
  GetWindowClass(w, &c);
  EXPECT_EQ(c, kToolbarWindowClass);
  EXPECT_EQ(w.ref()->widget->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(w.ref()->widget->isVisible());  // a visible window stays up through the change

  // Zoom states are kept as given, each apart.
  const Rect standard{30, 0, 590, 800}, user{10, 10, 60, 60};
  ASSERT_EQ(SetWindowStandardState(w, &standard), noErr);
  ASSERT_EQ(SetWindowUserState(w, &user), noErr);
  Rect r{};
  GetWindowStandardState(w, &r);
  EXPECT_TRUE(r.top == 30 && r.bottom == 590 && r.right == 800);
  GetWindowUserState(w, &r);
  EXPECT_TRUE(r.top == 10 && r.right == 60);
  // r still holds the user state, with bottom 60, so zeros here show that the call wrote its own
  // value and that setting the user state did not leak into the ideal one.
  GetWindowIdealUserState(w, &r);
  EXPECT_TRUE(r.top == 0 && r.bottom == 0);
  EXPECT_EQ(SetWindowUserState(w, nullptr), paramErr);

  EXPECT_EQ(TransitionWindow(w, kWindowZoomTransitionEffect, kWindowHideTransitionAction, nullptr), noErr);
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_FALSE(w.ref()->widget->isVisible());
}

// A change of frame hints makes the toolkit build the native window anew: the window comes back
// where it was, as large, shown, in its place of the stack and with its input still heard.
TEST(Windows, ANewNativeWindowKeepsPlaceVisibilityAndInput) {
  TestWindow back(Rect{20, 20, 80, 120});
  TestWindow w(Rect{50, 100, 150, 300});
  // The move makes the place differ from the creation bounds: left 130, top 60, with the size
  // still 200 by 100. A rebuilt window that fell back to its first position would fail the
  // geometry check below.
  MoveWindow(w, 130, 60, false);
  ASSERT_EQ(ChangeWindowAttributes(w, kWindowCollapseBoxAttribute | kWindowFullZoomAttribute, 0), noErr);
  EXPECT_TRUE(w.ref()->widget->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(w.ref()->widget->isVisible());
  EXPECT_EQ(w.ref()->widget->geometry(), QRect(130, 60, 200, 100));
  ASSERT_NE(w.handle(), nullptr);
  // The window made last is in front, so w must still head the list with back behind it after the
  // rebuild.
  EXPECT_EQ(WindowList().front(), w.ref());
  EXPECT_EQ(WindowList().back(), back.ref());
  // A press on the new native window reaches the event queue as a press in the window.
  DrainEvents();
  QTest::mousePress(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EventRecord down{};
  ASSERT_TRUE(GetNextEvent(mDownMask, &down));
  WindowRef hit = nullptr;
  // The event's global point must map back to this window, which ties the new native window's
  // position to the record's.
  EXPECT_EQ(FindWindow(down.where, &hit), inContent);
  EXPECT_EQ(hit, w.ref());
  // The release pairs with the press, and the drain after it keeps both out of later tests.
  QTest::mouseRelease(w.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  DrainEvents();
  HideWindow(w);
  ASSERT_EQ(ChangeWindowAttributes(w, 0, kWindowCollapseBoxAttribute), noErr);
  EXPECT_FALSE(w.ref()->widget->isVisible());  // a hidden window stays hidden
}

// Counts the times a widget is hidden.
class HideCount : public QObject {
 public:
  int hides = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    // Returning false passes the event on, so the filter only watches and the widget still handles
    // its hide.
    return false;
  }
};

// The toolkit adds hints of its own to the flags it is given: a look that asks for nothing new
// keeps the native window, which would otherwise be hidden and shown again, dropping the focus.
TEST(Windows, ALookThatAsksNothingNewKeepsTheWindowShown) {
  for (const auto& [windowClass, procID] : {std::pair{kDocumentWindowClass, kWindowDocumentProc},
                                            std::pair{kFloatingWindowClass, kWindowFloatProc}}) {
    TestWindow w(Rect{50, 100, 150, 300}, true, windowClass, procID);
    HideCount count;
    // Installed after the window is already up, so the count covers only the two calls below.
    w.ref()->widget->installEventFilter(&count);
    ASSERT_EQ(ChangeWindowAttributes(w, 0, 0), noErr);
    ASSERT_EQ(HIWindowChangeClass(w, windowClass), noErr);
    EXPECT_EQ(count.hides, 0) << "window class " << windowClass;
    // Taken off while both objects live, before the closing of the window could hide the widget.
    w.ref()->widget->removeEventFilter(&count);
  }
}

TEST(Windows, CollapsingIsKeptAndShown) {
  TestWindow w(Rect{50, 100, 150, 300});
  EXPECT_FALSE(IsWindowCollapsed(w));
  ASSERT_EQ(CollapseWindow(w, true), noErr);
  EXPECT_TRUE(IsWindowCollapsed(w));
  EXPECT_TRUE(w.ref()->widget->windowState() & Qt::WindowMinimized);
  ASSERT_EQ(CollapseWindow(w, false), noErr);
  EXPECT_FALSE(IsWindowCollapsed(w));
  EXPECT_FALSE(w.ref()->widget->windowState() & Qt::WindowMinimized);
  EXPECT_EQ(CollapseWindow(nullptr, true), errInvalidWindowPtr);
  EXPECT_FALSE(IsWindowCollapsed(nullptr));
}

TEST(Windows, MovingAndSizingKeepThePortInStep) {
  TestWindow w(Rect{50, 100, 150, 300});
  // A black mark in the top-left corner, looked for again after the resize to show that old pixels
  // survive.
  PaintPortRect(w, Rect{0, 0, 10, 10}, RGBColor{0, 0, 0});
  MoveWindow(w, 120, 70, false);
  Rect content;
  ASSERT_EQ(GetWindowBounds(w, kWindowContentRgn, &content), noErr);
  EXPECT_EQ(content.left, 120);
  EXPECT_EQ(content.top, 70);
  EXPECT_EQ(w.ref()->widget->geometry(), QRect(120, 70, 200, 100));

  SizeWindow(w, 250, 120, true);
  GetWindowBounds(w, kWindowContentRgn, &content);
  EXPECT_EQ(content.right - content.left, 250);
  Rect port;
  GetWindowPortBounds(w, &port);
  EXPECT_EQ(port.right, 250);
  EXPECT_EQ(port.bottom, 120);
  const PixelView view = ViewOf(*GetPortPixMap(GetWindowPort(w)));
  EXPECT_EQ(ReadPixel(view, 5, 5), 0u);  // kept pixels
  // Column 240 and row 110 lie outside the old 200 by 100 port, so this pixel belongs to the added
  // area, which must come up white.
  EXPECT_EQ(ReadPixel(view, 240, 110), 0xFFFFFFu);
  // Only the new area needs drawing.
  const RegionData fresh = CombineRegionData(RegionOfRect(Rect{0, 0, 120, 250}), RegionOfRect(Rect{0, 0, 100, 200}),
                                             RegionOp::subtract);
  // The 250 by 120 port less the old 200 by 100 leaves an L: a strip 50 wide on the right and one
  // 20 high at the bottom. Equality also demands that nothing else is invalid.
  EXPECT_EQ(w.ref()->invalid, fresh);
  Rect widths, structure;
  ASSERT_EQ(GetWindowStructureWidths(w, &widths), noErr);
  ASSERT_EQ(GetWindowBounds(w, kWindowStructureRgn, &structure), noErr);
  // The widths are the frame's thickness on each side: the top one is taken from the content's
  // top, the right one added to its right edge.
  EXPECT_EQ(structure.top, content.top - widths.top);
  EXPECT_EQ(structure.right, content.right + widths.right);
}

TEST(Windows, StaleReferencesAnswerAsNoWindow) {
  EnsureWindowApplication();
  WindowRef stale = nullptr;
  {
    TestWindow w(Rect{10, 10, 60, 60});
    // Only the reference is copied; the window itself is disposed of when w leaves this scope.
    stale = w;
  }
  // Starts non-empty, 2 by 2, so the EmptyRect check further down shows that GetWindowPortBounds
  // cleared it.
  Rect r{1, 2, 3, 4};
  float alpha = 0;
  Str255 title;
  EXPECT_FALSE(IsValidWindowPtr(stale));
  EXPECT_EQ(GetWindowKind(stale), 0);
  EXPECT_EQ(GetWRefCon(stale), 0);
  EXPECT_EQ(GetWindowBounds(stale, kWindowContentRgn, &r), errInvalidWindowPtr);
  EXPECT_EQ(GetWindowAlpha(stale, &alpha), errInvalidWindowPtr);
  EXPECT_EQ(SetWindowProperty(stale, 1, 2, 0, nullptr), errInvalidWindowPtr);
  EXPECT_EQ(GetWindowPort(stale), nullptr);
  EXPECT_EQ(InvalWindowRect(stale, &r), errInvalidWindowPtr);
  GetWindowPortBounds(stale, &r);
  EXPECT_TRUE(EmptyRect(&r));
  GetWTitle(stale, title);
  EXPECT_EQ(title[0], 0);
  // None of these may touch the dead record.
  ShowWindow(stale);
  MoveWindow(stale, 1, 1, true);
  SizeWindow(stale, 5, 5, true);
  SetWTitle(stale, title);
  BeginUpdate(stale);
  EndUpdate(stale);
  DisposeWindow(stale);
}

}  // namespace
