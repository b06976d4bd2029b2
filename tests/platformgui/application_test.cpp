// The application: its style, its end and a new one in the same run.
#include "platform/gui/application.h"

#include "tests/support/guiapplication.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string installedfamilies() { return QFontDatabase::families().join(u',').toStdString(); }

// The end leaves the font library with no configuration current, so that the next application's
// font database loads the installed one again.
TEST(Application, AnApplicationAfterAnEndFindsTheInstalledFontsAgain) {
  EnsureGuiApplication();
  const std::string families = installedfamilies();
  ASSERT_FALSE(families.empty());
  stopgui();
  // The first start described its screen in a file gone with it: the next describes it again.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kestravox_tests";
  static char* argv[] = {name, nullptr};
  ASSERT_TRUE(startgui(argc, argv, true));
  EXPECT_EQ(installedfamilies(), families);
}

// Painted into a clear square of the size, at the device pixel ratio.
QImage painted(const QIcon& icon, int size, qreal ratio = 1.0) {
  QImage image(QSize(size, size) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(0, 0, size, size));
  return image;
}

// The extension icons the application's style makes on demand answer as the toolkit style's own,
// the one a menu bar's extension button holds included.
TEST(Application, TheStylesExtensionIconsAnswerAsTheToolkitStylesOwn) {
  EnsureGuiApplication();
  auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr);
  QMenuBar bar;
  const auto* button = bar.findChild<QToolButton*>("qt_menubar_ext_button");
  ASSERT_NE(button, nullptr);
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    SCOPED_TRACE(int(which));
    const QIcon own = style->baseStyle()->standardIcon(which);
    ASSERT_FALSE(own.isNull());
    const QIcon made = style->standardIcon(which);
    const QIcon copy = made;
    EXPECT_FALSE(made.isNull());
    EXPECT_EQ(made.availableSizes(), own.availableSizes());
    EXPECT_EQ(made.actualSize(QSize(64, 64)), own.actualSize(QSize(64, 64)));
    EXPECT_EQ(copy.pixmap(16).toImage(), own.pixmap(16).toImage());
    EXPECT_EQ(made.pixmap(QSize(32, 32), 2.0).toImage(), own.pixmap(QSize(32, 32), 2.0).toImage());
    EXPECT_EQ(painted(made, 24), painted(own, 24));
    EXPECT_EQ(painted(made, 7), painted(own, 7));
    EXPECT_EQ(painted(made, 12, 2.0), painted(own, 12, 2.0));
  }
  EXPECT_EQ(button->icon().pixmap(16).toImage(),
            style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
}

}  // namespace
