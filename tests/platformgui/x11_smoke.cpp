// What only a real X11 display shows, on a virtual one: the application on the xcb platform, the
// screen as a device and flushed pixels on screen; and the main that runs the window tests there.
#include "platform/gui/application.h"
#include "platform/gui/draw/pixmap.h"
#include "platform/gui/events.h"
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
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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
