// Cursors: the standard cursors and their shapes, 'CURS' images, theme cursors and hiding.
#include "platform/gui/cursors.h"

#include "platform/core/memory.h"

#include "windowsupport.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Cursors, StandardCursorsShowAsTheirThemeShapes) {
  EnsureWindowApplication();
  struct Case {
    SInt16 id;
    SInt32 theme;
    Qt::CursorShape shape;
  };
  const Case cases[] = {{iBeamCursor, kThemeIBeamCursor, Qt::IBeamCursor},
                        {crossCursor, kThemeCrossCursor, Qt::CrossCursor},
                        {plusCursor, kThemePlusCursor, Qt::CrossCursor},
                        {watchCursor, kThemeWatchCursor, Qt::WaitCursor}};
  for (const Case& c : cases) {
    CursHandle h = GetCursor(c.id);
    ASSERT_NE(h, nullptr);
    SetCursor(*h);
    EXPECT_EQ(CurrentCursorShape(), c.theme) << c.id;
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), c.shape) << c.id;
    DisposeHandle(reinterpret_cast<Handle>(h));
  }
  InitCursor();
  EXPECT_EQ(CurrentCursorShape(), kThemeArrowCursor);
  EXPECT_EQ(GetCursor(32000), nullptr);  // no such resource
}

TEST(Cursors, ImagesThemesAndHiding) {
  EnsureWindowApplication();
  Cursor own{};
  std::memset(own.data, 0xAA, sizeof own.data);
  std::memset(own.mask, 0xFF, sizeof own.mask);
  own.hotSpot = Point{3, 4};
  SetCursor(&own);
  EXPECT_EQ(CurrentCursorShape(), -1);
  const QCursor* shown = QGuiApplication::overrideCursor();
  EXPECT_EQ(shown->shape(), Qt::BitmapCursor);
  EXPECT_EQ(shown->hotSpot(), QPoint(4, 3));

  EXPECT_EQ(SetThemeCursor(kThemePointingHandCursor), noErr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
  EXPECT_EQ(SetThemeCursor(999), paramErr);

  HideCursor();
  HideCursor();
  ShowCursor();
  EXPECT_FALSE(IsCursorShowing());
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  ShowCursor();
  EXPECT_TRUE(IsCursorShowing());
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);

  ObscureCursor();
  EXPECT_FALSE(IsCursorShowing());
  RevealObscuredCursor();  // what a mouse move does
  EXPECT_TRUE(IsCursorShowing());
  InitCursor();
}

}  // namespace

namespace {

QImage shownimage() { return QGuiApplication::overrideCursor()->pixmap().toImage(); }

// The busy cursor's frames step round over the cursor last set, which shows again at their end.
TEST(Cursors, BusyFramesStepOverTheLastCursorUntilTheyEnd) {
  EnsureWindowApplication();
  ASSERT_EQ(SetThemeCursor(kThemeBusyCursor), noErr);
  const QImage still = shownimage();
  EXPECT_FALSE(still.isNull());
  SetThemeCursor(kThemePointingHandCursor);
  ASSERT_EQ(SetAnimatedThemeCursor(kThemeBusyCursor, 1), noErr);
  const QImage first = shownimage();
  SetAnimatedThemeCursor(kThemeBusyCursor, 2);
  EXPECT_NE(shownimage(), first);
  EXPECT_EQ(CurrentCursorShape(), kThemePointingHandCursor);
  EndAnimatedThemeCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
  EXPECT_EQ(SetAnimatedThemeCursor(kThemeArrowCursor, 1), paramErr);
  InitCursor();
}

}  // namespace
