// What only a real X11 display shows, on a virtual one: the application on the xcb platform, the
// screen as a device and flushed pixels on screen; and the main that runs the window tests there.
#include "platform/gui/application.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/events.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowrecord.h"
#include "platform/core/pstring.h"
#include "platform/gui/menus.h"
#include "platform/gui/windowwidget.h"
#include "platform/gui/screens.h"
#include "platform/gui/windowports.h"

#include "windowsupport.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

TEST(X11Smoke, RunsOnTheDisplay) {
  EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  GDHandle main = GetMainDevice();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ((**(**main).gdPMap).pixelSize, 32);  // the 24-bit screen reads as 32
  EXPECT_GT((**main).gdRect.right, 0);
}

TEST(X11Smoke, FlushedPixelsReachTheScreen) {
  TestWindow w(Rect{50, 100, 150, 300});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.handle()));
  PaintPortRect(w, Rect{0, 0, 100, 200}, RGBColor{0xFFFF, 0, 0});
  PaintPortRect(w, Rect{20, 40, 60, 120}, RGBColor{0, 0, 0xFFFF});
  QDFlushPortBuffer(GetWindowPort(w), nullptr);
  // Flushing asks for a repaint; the display has it once the window system is served.
  QImage screen;
  const auto shown = [&] {
    screen = QGuiApplication::primaryScreen()->grabWindow(0, 100, 50, 200, 100).toImage().convertToFormat(
        QImage::Format_RGB32);
    return PixelAt(screen, 80, 40) == 0x0000FFu;
  };
  ASSERT_TRUE(QTest::qWaitFor(shown));
  const PixelView view = ViewOf(*GetPortPixMap(GetWindowPort(w)));
  for (int v = 0; v < 100; v += 7)
    for (int h = 0; h < 200; h += 7) ASSERT_EQ(PixelAt(screen, h, v), ReadPixel(view, h, v)) << h << "," << v;
}

// The bar of a document window is drawn on screen above its content, titles in dark text.
TEST(X11Smoke, TheMenuBarIsSeenAboveTheContent) {
  Str255 title, items;
  SetPascal(title, "Edit");
  SetPascal(items, "Copy;Paste");
  MenuRef edit = NewMenu(1, title);
  AppendMenu(edit, items);
  InsertMenu(edit, 0);
  DrawMenuBar();
  TestWindow w(Rect{200, 100, 300, 400}, false);
  SetWindowShowsMenuBar(w, true);
  ShowWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.handle()));
  QMenuBar* bar = WindowMenuBar(w);
  ASSERT_NE(bar, nullptr);
  const QRect shown(bar->mapToGlobal(bar->actionGeometry(bar->actions()[0]).topLeft()),
                    bar->actionGeometry(bar->actions()[0]).size());
  EXPECT_LE(shown.bottom(), 200);
  const auto darktext = [&] {
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    for (int v = 0; v < screen.height(); ++v)
      for (int h = 0; h < screen.width(); ++h)
        if (qGray(screen.pixel(h, v)) < 96) return true;
    return false;
  };
  EXPECT_TRUE(QTest::qWaitFor(darktext));
  DisposeMenu(edit);
  DrawMenuBar();
}

// The window manager's paths, tried with this display's own means: no window manager runs on it,
// so another client does to our windows what one would (the window system's moves and sizes of
// the frame reach us as they would from a frame).
class OtherClient {
 public:
  OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~OtherClient() { xcb_disconnect(connection_); }
  bool connected() const { return xcb_connection_has_error(connection_) == 0; }
  void place(WId window, int x, int y, int width, int height) {
    const uint32_t values[] = {uint32_t(x), uint32_t(y), uint32_t(width), uint32_t(height)};
    xcb_configure_window(connection_, xcb_window_t(window),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection_);
  }
  // The window's top-left as the display has it.
  QPoint position(WId window) {
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, xcb_drawable_t(window)), nullptr);
    if (!g) return {};
    const QPoint at(g->x, g->y);
    std::free(g);
    return at;
  }
  // Where the window stands among the root's children, bottom first; -1 when not there.
  int stackindex(WId window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr);
    if (!tree) return -1;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    int at = -1;
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
      if (children[i] == xcb_window_t(window)) at = i;
    std::free(tree);
    return at;
  }

 private:
  xcb_connection_t* connection_;
};

WindowPartCode queuedgesture(WindowRef* window) {
  EventRecord down{};
  if (!GetNextEvent(mDownMask, &down)) return inDesk;
  return FindWindow(down.where, window);
}

OSStatus countbounds(EventHandlerCallRef, EventRef, void* count) {
  ++*static_cast<int*>(count);
  return noErr;
}

TEST(X11WindowManager, SelectingRestacksAndActivatesOnTheDisplay) {
  TestWindow back(Rect{100, 100, 200, 300}), front(Rect{150, 200, 250, 400});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(back.handle()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(front.handle()));
  OtherClient other;
  ASSERT_TRUE(other.connected());
  const WId b = back.ref()->widget->winId(), f = front.ref()->widget->winId();
  SelectWindow(front);
  EXPECT_TRUE(QTest::qWaitFor([&] { return other.stackindex(f) > other.stackindex(b); }));
  SelectWindow(back);
  EXPECT_TRUE(QTest::qWaitFor([&] { return other.stackindex(b) > other.stackindex(f); }));
  EXPECT_EQ(FrontWindow(), back.ref());
  SetUserFocusWindow(back);
  EXPECT_TRUE(QTest::qWaitFor([&] { return back.handle()->isActive(); }));
  DrainEvents();
}

// A window whose frame attributes change (the toolkit may make its native window anew) keeps its
// place of the stack: the window behind stays behind.
TEST(X11WindowManager, ANewNativeWindowKeepsItsPlaceInTheStack) {
  TestWindow back(Rect{100, 100, 200, 300}), front(Rect{150, 200, 250, 400});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(back.handle()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(front.handle()));
  OtherClient other;
  ASSERT_TRUE(other.connected());
  SelectWindow(front);
  const WId f = front.ref()->widget->winId();
  ASSERT_TRUE(QTest::qWaitFor([&] { return other.stackindex(f) > other.stackindex(back.ref()->widget->winId()); }));
  ASSERT_EQ(ChangeWindowAttributes(back, kWindowCollapseBoxAttribute, 0), noErr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(back.handle()));
  const WId b = back.ref()->widget->winId();
  EXPECT_TRUE(QTest::qWaitFor([&] { return other.stackindex(b) >= 0 && other.stackindex(b) < other.stackindex(f); }));
  EXPECT_EQ(FrontWindow(), front.ref());
  DrainEvents();
}

TEST(X11WindowManager, AResizeOfTheWindowIsHeardAsItGoesAndEndsAsAGrow) {
  TestWindow w(Rect{100, 100, 200, 300}, true, kDocumentWindowClass, kWindowDocumentProc,
               kWindowCloseBoxAttribute | kWindowResizableAttribute);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.handle()));
  DrainEvents();
  int heard = 0;
  const EventTypeSpec bounds{kEventClassWindow, kEventWindowBoundsChanged};
  EventHandlerRef handler = nullptr;
  ASSERT_EQ(InstallWindowEventHandler(w, countbounds, 1, &bounds, &heard, &handler), noErr);
  OtherClient other;
  other.place(w.ref()->widget->winId(), 100, 100, 260, 140);
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard > 0; }));
  Rect r{};
  GetWindowBounds(w, kWindowContentRgn, &r);
  EXPECT_EQ(r.right - r.left, 260);
  EXPECT_EQ(r.bottom - r.top, 140);
  WindowRef found = nullptr;
  EXPECT_EQ(queuedgesture(&found), inGrow);
  EXPECT_EQ(found, w.ref());
  const Rect limits{20, 20, 1000, 1000};
  EXPECT_EQ(GrowWindow(w, Point{}, &limits), UInt32(140) << 16 | 260u);
  RemoveEventHandler(handler);
}

TEST(X11WindowManager, AMoveOfTheWindowWaitsForTheDragAndGoesBackWithoutOne) {
  TestWindow w(Rect{100, 100, 200, 300});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.handle()));
  DrainEvents();
  OtherClient other;
  other.place(w.ref()->widget->winId(), 160, 130, 200, 100);
  WindowRef found = nullptr;
  WindowPartCode part = inDesk;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (part = queuedgesture(&found)) != inDesk; }));
  EXPECT_EQ(part, inDrag);
  Rect r{};
  GetWindowBounds(w, kWindowContentRgn, &r);
  EXPECT_EQ(r.left, 100);  // not before the engine's drag takes it
  SettleWindowFrame(w);
  EXPECT_TRUE(QTest::qWaitFor([&] { return other.position(w.ref()->widget->winId()) == QPoint(100, 100); }));

  other.place(w.ref()->widget->winId(), 200, 150, 200, 100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return queuedgesture(&found) == inDrag; }));
  const Rect anywhere{-32767, -32767, 32767, 32767};
  DragWindow(w, Point{}, &anywhere);
  GetWindowBounds(w, kWindowContentRgn, &r);
  EXPECT_EQ((std::pair{r.left, r.top}), (std::pair<SInt16, SInt16>{200, 150}));
}

TEST(X11WindowManager, MaximisingIsTheEnginesZoom) {
  TestWindow w(Rect{100, 100, 200, 300}, true, kDocumentWindowClass, kWindowDocumentProc,
               kWindowCloseBoxAttribute | kWindowFullZoomAttribute);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.handle()));
  DrainEvents();
  w.ref()->widget->setWindowState(Qt::WindowMaximized);
  WindowRef found = nullptr;
  EXPECT_EQ(queuedgesture(&found), inZoomOut);
  EXPECT_EQ(found, w.ref());
  EXPECT_TRUE(w.ref()->widget->windowState() & Qt::WindowMaximized);  // kept: its restore is a zoom too
  DrainEvents();
  w.ref()->widget->setWindowState(Qt::WindowNoState);
  EXPECT_EQ(queuedgesture(&found), inZoomIn);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Caches kept until exit by fontconfig, Qt and the desktop bus Qt talks to on a display.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libQt6\nleak:libdbus-1\n"; }
#endif

int main(int argc, char** argv) {
  // Like every test program, its own home inside the build tree; unlike them, a real display.
  unsetenv("QT_QPA_PLATFORM");
  if (runsheadless(argc, argv)) {
    std::fprintf(stderr, "no display: run under xvfb-run\n");
    return 1;
  }
  static int guiArgc = 1;
  static char* guiArgv[] = {argv[0], nullptr};
  if (!startgui(guiArgc, guiArgv, false)) return 1;
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  stopgui();
  return result;
}
