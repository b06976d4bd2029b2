// The about window: its texts read from the bundle, and the box that show opens and hide closes.
#include "commands/aboutwindow.h"
#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "platform/core/draw/pixmap.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/windowkinds.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A Resources folder of an Info.plist with the name, version and copyright and, when given, an
// "About" string table; made the bundle's for the test.
class AboutWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    if (saved_.empty()) unsetenv("KV_RESOURCES_DIR");
    else setenv("KV_RESOURCES_DIR", saved_.c_str(), 1);
    BundleLoadInfo();
    DisposeHandle(mainglobals.settings);
    mainglobals.settings = nullptr;
  }
  // The bundle reads each folder once: every call makes a new one.
  void bundle(const std::string& version, const std::string& table, bool standalone) {
    folder_ = std::make_unique<TempDir>();
    std::ofstream(folder_->file("Info.plist"))
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleName</key><string>Kv</string>"
        << "<key>CFBundleShortVersionString</key><string>" << version << "</string>"
        << "<key>NSHumanReadableCopyright</key><string>(c) us</string></dict></plist>";
    if (!table.empty()) std::ofstream(folder_->file("About.strings")) << table;
    setenv("KV_RESOURCES_DIR", folder_->path().c_str(), 1);
    ASSERT_TRUE(BundleLoadInfo());
    DisposeHandle(mainglobals.settings);
    mainglobals.settings = NewHandleClear(kSettingsSize);
    putbe16(*mainglobals.settings + kSettingsStandalone, standalone ? 256 : 0);
  }

 private:
  std::unique_ptr<TempDir> folder_;
  std::string saved_ = std::getenv("KV_RESOURCES_DIR") ? std::getenv("KV_RESOURCES_DIR") : "";
};

TEST_F(AboutWindow, TextsComeFromTheAboutTableElseTheBundle) {
  struct textcase {
    std::string version, table;
    bool standalone;
    std::string name, shown, description;
  };
  const textcase cases[] = {
      {"2.1", "", false, "Kv", "Version 2.1", ""},
      {"VERSION 3", "", false, "Kv", "VERSION 3", ""},
      {"Versions 4", "", true, "Kv", "Version Versions 4", "(c) us"},
      {"1", "HIAboutBoxName\tNamed\nHIAboutBoxVersion\tv9\nHIAboutBoxCopyright\tOurs\n", false, "Named", "v9", "Ours"},
      // An entry that gives back its own key is none.
      {"1", "HIAboutBoxName\tHIAboutBoxName\nHIAboutBoxCopyright\tHIAboutBoxCopyright\n", true, "Kv", "Version 1",
       "(c) us"},
  };
  for (const textcase& c : cases) {
    bundle(c.version, c.table, c.standalone);
    const AboutBoxTexts texts = aboutboxtexts();
    EXPECT_EQ(texts.name, c.name) << c.version;
    EXPECT_EQ(texts.version, c.shown) << c.version;
    EXPECT_EQ(texts.description, c.description) << c.version;
  }
}

TEST_F(AboutWindow, ShowOpensTheBoxInFrontAndHideClosesIt) {
  EnsureGuiApplication();
  bundle("2.1", "", false);
  ASSERT_EQ(showabout(), 0);
  WindowRef about = FrontNonFloatingWindow();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(GetWindowKind(about), windkindabout);
  EXPECT_TRUE(IsWindowVisible(about));
  // The name and version are drawn into the port: some of its pixels are not white.
  const PixelView pixels = ViewOf(reinterpret_cast<const BitMap*>(*GetPortPixMap(GetWindowPort(about))));
  int inked = 0;
  for (int v = pixels.bounds.top; v < pixels.bounds.bottom; ++v)
    for (int h = pixels.bounds.left; h < pixels.bounds.right; ++h)
      inked += (ReadPixel(pixels, h, v) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
  EXPECT_GT(inked, 40);
  hideabout();
  EXPECT_FALSE(IsValidWindowPtr(about));
}

// Escape, Return, Enter and command-W close the box in front; other keys leave it open.
TEST_F(AboutWindow, ClosingKeysCloseTheBoxInFront) {
  EnsureGuiApplication();
  bundle("2.1", "", false);
  struct Case {
    char key;
    EventModifiers modifiers;
    bool closes;
  };
  for (const Case& c : {Case{27, 0, true}, Case{13, 0, true}, Case{3, 0, true}, Case{'w', cmdKey, true},
                        Case{'w', 0, false}, Case{'q', cmdKey, false}, Case{'a', 0, false}}) {
    ASSERT_EQ(showabout(), 0);
    WindowRef about = FrontNonFloatingWindow();
    EventRecord key{};
    key.what = keyDown;
    key.message = UInt32(UInt8(c.key));
    key.modifiers = c.modifiers;
    EXPECT_EQ(aboutboxkey(key), c.closes) << int(c.key) << " " << c.modifiers;
    EXPECT_EQ(IsValidWindowPtr(about), !c.closes) << int(c.key) << " " << c.modifiers;
    hideabout();
  }
}

}  // namespace
