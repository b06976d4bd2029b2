// Tests of the volume list, the mount and unmount messages' names, and ejecting a volume through
// a stand-in UDisks2 on a private bus.
#include "system/volumelist.h"

#include "platform/core/files/filetypes.h"
#include "platform/core/files/volumes.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class VolumeList : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    reset();
    SetMountPointsForTesting(std::nullopt);
    RescanVolumes();
  }
  static void reset() { disposevolumelist(); }
  static void mount(std::vector<MountPoint> mounts) {
    SetMountPointsForTesting(std::move(mounts));
    RescanVolumes();
  }
  static std::string names() {
    Handle text = NewHandle(0);
    buildvolumes(text);
    std::string out(*text, size_t(GetHandleSize(text)));
    DisposeHandle(text);
    return out;
  }
  static SInt16 volumenamed(const std::string& name) {
    const auto found = FindVolumeByName(name);
    return found ? found->vRefNum : 0;
  }
};

TEST_F(VolumeList, NamesLockAndTheMountMessagesNames) {
  TempDir a;
  ASSERT_EQ(mkdir((a.path() + "/Backup").c_str(), 0755), 0);
  mount({{a.path() + "/Backup", true}});
  ASSERT_EQ(buildvolumelist(), 0);
  EXPECT_EQ(names(), "Disk\rBackup");
  const SInt16 backup = volumenamed("Backup");
  ASSERT_NE(backup, 0);
  EXPECT_EQ(isvolocked(backup), 1);
  EXPECT_EQ(isvolocked(kBootVolumeRefNum), 0);
  EXPECT_EQ(isvolocked(-300), 1);
  Str255 name;
  // Unmounted and listed: its name; not listed: "Unknown", and the list stays.
  EXPECT_EQ(removeVolumeFromList(backup, name), 1);
  EXPECT_EQ(PascalView(name), "Backup");
  EXPECT_EQ(names(), "Disk");
  EXPECT_EQ(removeVolumeFromList(backup, name), 0);
  EXPECT_EQ(PascalView(name), "Unknown");
  EXPECT_EQ(names(), "Disk");
  EXPECT_EQ(addVolumeToList(backup, name), 1);
  EXPECT_EQ(PascalView(name), "Backup");
  EXPECT_EQ(names(), "Disk\rBackup");
  EXPECT_EQ(addVolumeToList(-300, name), 0);
  EXPECT_EQ(PascalView(name), "Unknown");
  reset();
  EXPECT_EQ(names(), "");
}

TEST_F(VolumeList, AVolumeListedTwiceAnswersByItsFirstEntry) {
  TempDir a;
  ASSERT_EQ(mkdir((a.path() + "/Photos").c_str(), 0755), 0);
  mount({{a.path() + "/Photos", false}});
  ASSERT_EQ(buildvolumelist(), 0);
  const SInt16 photos = volumenamed("Photos");
  Str255 name;
  ASSERT_EQ(addVolumeToList(photos, name), 1);
  EXPECT_EQ(names(), "Disk\rPhotos\rPhotos");
  EXPECT_EQ(removeVolumeFromList(photos, name), 1);
  EXPECT_EQ(names(), "Disk\rPhotos");
}

// A process whose output is read line by line; ended when it goes.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::string& folder = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    close(out[1]);
    output_ = fdopen(out[0], "r");
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ != nullptr) fclose(output_);
  }
  std::string line() {
    std::array<char, 512> text{};
    if (output_ == nullptr || std::fgets(text.data(), int(text.size()), output_) == nullptr) return {};
    std::string got = text.data();
    if (!got.empty() && got.back() == '\n') got.pop_back();
    return got;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
};

TEST_F(VolumeList, EjectingThroughUDisks) {
  ASSERT_TRUE(StartGuiApplication());
  // A bus of our own stands in for the system bus. The toolkit keeps its first connection to the
  // system bus for the whole process, so the bus is started once and outlives a repeated run.
  static Child bus({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"});
  static const std::string address = bus.line();
  ASSERT_FALSE(address.empty());
  setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
  TempDir dir;
  const std::string root = dir.path() + "/Stick";
  ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
  mount({{root, false}});
  const SInt16 stick = volumenamed("Stick");
  ASSERT_NE(stick, 0);
  mainglobals.resulttext = NewHandle(0);
  const auto result = [] { return std::string(*mainglobals.resulttext, size_t(GetHandleSize(mainglobals.resulttext))); };
  EXPECT_EQ(UnmountAndEject(stick), -5000);  // nobody serves UDisks2 yet
  EXPECT_EQ(UnmountAndEject(-300), nsvErr);
  {
    Child udisks({KV_FAKE_UDISKS, root, "busy"});
    ASSERT_EQ(udisks.line(), "ready");
    EXPECT_EQ(UnmountAndEject(stick), fBsyErr);
    {
      Child sleeper({"sleep", "30"}, root);
      // The sleeper has its working folder in the volume once it runs.
      for (int i = 0; i < 100 && UnmountAndEject(stick) != noErr; ++i) usleep(20000);
      EXPECT_EQ(UnmountAndEject(stick), noErr);
      EXPECT_EQ(result(), "Process sleep is currently using that volume");
    }
  }
  {
    Child udisks({KV_FAKE_UDISKS, root, "ok"});
    ASSERT_EQ(udisks.line(), "ready");
    EXPECT_EQ(UnmountAndEject(stick), noErr);
    EXPECT_EQ(udisks.line(), "unmount");
    EXPECT_EQ(udisks.line(), "eject");
  }
  DisposeHandle(mainglobals.resulttext);
  mainglobals.resulttext = nullptr;
}

}  // namespace
