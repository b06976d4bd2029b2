// Tests of the special folders: the XDG user folders, their fallbacks and their creation.
#include "platform/core/files/findfolder.h"
#include "platform/core/files/homefolders.h"
#include "platform/core/files/items.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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
    if (savedtmpdir_) setenv("TMPDIR", savedtmpdir_->c_str(), 1);
    else unsetenv("TMPDIR");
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
  std::optional<std::string> savedtmpdir_ =
      std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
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

// The lines of user-dirs.dirs as the XDG tools write and people edit them: spaces around the key
// and '=', CRLF ends, a byte order mark, comments, unfinished lines, a relative value before an
// absolute one; values come back as clean paths.
TEST_F(FindFolders, UserDirsLinesAndCleanPaths) {
  std::ofstream(config_.file("user-dirs.dirs"), std::ios::binary)
      << "\xEF\xBB\xBF" "XDG_DESKTOP_DIR=\"$HOME//Desk/./top/\"\r\n"
      << "# XDG_DOCUMENTS_DIR=\"$HOME/Commented\"\n"
      << "XDG_DOCUMENTS_DIR=\"$HOME/Unfinished\n"
      << " \t XDG_MUSIC_DIR \t= \"relative\" and more\n"
      << "XDG_MUSIC_DIR = \"" << home_.path() << "/x/../Tunes\" # trailing\n"
      << "XDG_PICTURES_DIR=\"$HOMEPics\"\n";
  const OSType music = (OSType(0xB5) << 24) | (OSType('d') << 16) | (OSType('o') << 8) | OSType('c');
  const std::pair<OSType, std::string> cases[] = {
      {fourcc("desk"), home_.file("Desk/top")},
      {fourcc("docs"), home_.file("Documents")},
      {music, home_.file("Tunes")},
      {fourcc("pdoc"), home_.path() + "Pics"},
  };
  for (const auto& [type, path] : cases) EXPECT_EQ(find(type, kCreateFolder), path);
  setenv("TMPDIR", (home_.path() + "//tmp/").c_str(), 1);
  EXPECT_EQ(find(fourcc("temp"), kCreateFolder), home_.file("tmp"));
  setenv("TMPDIR", "relative", 1);
  EXPECT_EQ(find(fourcc("temp"), kCreateFolder), "/tmp");
}

// A folder that cannot be made: a file in its place (-48) or in the place of a parent (-120).
TEST_F(FindFolders, AFolderInTheWayOfAFileIsAnError) {
  std::ofstream(home_.file("Desktop")) << "not a folder";
  std::ofstream(home_.file("file")) << "not a folder";
  std::ofstream(config_.file("user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"$HOME/file/Documents\"\n";
  EXPECT_EQ(find(fourcc("desk"), kCreateFolder), "error -48");
  EXPECT_EQ(find(fourcc("docs"), kCreateFolder), "error -120");
}

TEST_F(FindFolders, TheConfigurationFolderIgnoresARelativeSetting) {
  EXPECT_EQ(UserHomeFolder(), home_.path());
  EXPECT_EQ(UserConfigFolder(), config_.path());
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(UserConfigFolder(), home_.file(".config"));
  setenv("HOME", "relative/home", 1);
  EXPECT_EQ(UserConfigFolder(), "");
  unsetenv("HOME");
  EXPECT_FALSE(UserHomeFolder().empty()) << "the password database names a home folder";
}

}  // namespace
