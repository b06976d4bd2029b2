// The application's end and a new one in the same run.
#include "platform/gui/application.h"

#include "tests/support/guiapplication.h"

#include <QFontDatabase>
#include <QStringList>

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

}  // namespace
