// Detached program starts: found along PATH without a shell, true only when the program started,
// and no child left behind to reap.
#include "platform/core/launch.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

// True once the file exists; gives up after some seconds.
bool appears(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    if (access(path.c_str(), F_OK) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(LaunchDetached, StartsAProgramFoundAlongThePath) {
  TempDir dir;
  const std::string probe = dir.file("kvlaunchprobe");
  std::ofstream(probe) << "#!/bin/sh\ntouch '" << dir.file("started") << "'\n";
  chmod(probe.c_str(), 0755);
  std::ofstream(dir.file("notrunnable")) << "#!/bin/sh\n";
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path() + ":" + path).c_str(), 1);

  EXPECT_TRUE(LaunchDetached("kvlaunchprobe"));
  EXPECT_TRUE(appears(dir.file("started")));
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // the program is not our child: nothing to reap
  EXPECT_EQ(errno, ECHILD);

  EXPECT_FALSE(LaunchDetached(""));
  EXPECT_FALSE(LaunchDetached("kvlaunchprobe-missing"));
  EXPECT_FALSE(LaunchDetached("kvlaunchprobe ; true"));  // no shell reads the name
  EXPECT_FALSE(LaunchDetached(dir.file("notrunnable")));
  EXPECT_FALSE(LaunchDetached(dir.path()));
  setenv("PATH", path.c_str(), 1);
}

TEST(LaunchDetached, HandsOverItsArgumentsAsTheyStandAndGivesTheProcessId) {
  TempDir dir;
  const std::string probe = dir.file("probe");
  const std::string seen = dir.file("seen");
  std::ofstream(probe) << "#!/bin/sh\nprintf '%s|' \"$$\" \"$@\" > '" << seen << ".part'\nmv '" << seen << ".part' '"
                       << seen << "'\n";
  chmod(probe.c_str(), 0755);
  pid_t pid = 0;
  ASSERT_TRUE(LaunchDetached(probe, {"two words", "$HOME", "-x"}, &pid));
  ASSERT_TRUE(appears(seen));
  std::ifstream in(seen);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, std::to_string(pid) + "|two words|$HOME|-x|");
}

}  // namespace
