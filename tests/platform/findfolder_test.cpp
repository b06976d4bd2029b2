// Tests of the special folders: the XDG user folders, their fallbacks and their creation.
#include "platform/core/files/findfolder.h"
#include "platform/core/files/items.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FindFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", home_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    unsetenv("TMPDIR");
  }
  void TearDown() override {
    setenv("HOME", savedhome_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", savedconfig_.c_str(), 1);
  }

  // The folder's path, or the error.
  std::string find(OSType type, Boolean create) {
    SInt16 volume = 0;
    SInt32 folder = 0;
    const OSErr error = FindFolder(kUserDomain, type, create, &volume, &folder);
    if (error != noErr) return "error " + std::to_string(error);
    std::string path;
    EXPECT_EQ(FolderPath(volume, folder, &path), noErr);
    return path;
  }

  std::string savedhome_ = std::getenv("HOME");
  std::string savedconfig_ = std::getenv("XDG_CONFIG_HOME");
  TempDir home_;
  TempDir config_;
};

TEST_F(FindFolders, UserFoldersFromTheXdgFileOrTheirDefaultNames) {
  std::ofstream(config_.file("user-dirs.dirs")) << "# written by xdg-user-dirs-update\n"
                                                << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                << "XDG_MUSIC_DIR=\"" << home_.path() << "/Sound\"\n"
                                                << "XDG_VIDEOS_DIR=\"relative/ignored\"\n";
  const OSType music = (OSType(0xB5) << 24) | (OSType('d') << 16) | (OSType('o') << 8) | OSType('c');
  const std::pair<OSType, std::string> cases[] = {
      {fourcc("desk"), home_.file("Schreibtisch")}, {music, home_.file("Sound")},
      {fourcc("mdoc"), home_.file("Videos")},       {fourcc("docs"), home_.file("Documents")},
      {fourcc("pdoc"), home_.file("Pictures")},     {fourcc("utmp"), "/tmp"},
      {fourcc("temp"), "/tmp"},
  };
  for (const auto& [type, path] : cases) {
    EXPECT_EQ(find(type, kDontCreateFolder), path == "/tmp" ? path : "error -43") << path;
    EXPECT_EQ(find(type, kCreateFolder), path);
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
  }
  EXPECT_EQ(find(fourcc("usrs"), kDontCreateFolder), std::filesystem::path(home_.path()).parent_path().string());
  EXPECT_EQ(find(fourcc("xxxx"), kCreateFolder), "error -43");
}

}  // namespace
