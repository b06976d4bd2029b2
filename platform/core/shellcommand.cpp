// Child programs over posix_spawn, a pipe and poll.
#include "platform/core/shellcommand.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace {

constexpr int kPollMilliseconds = 16;  // about one tick

struct spawnsetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  spawnsetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~spawnsetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

void closeboth(const int fds[2]) {
  close(fds[0]);
  close(fds[1]);
}

void waitfor(pid_t child) {
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}


// Starts args[0] with args, reading its output as RunShellCommand describes.
OSErr runchild(std::vector<std::string> args, bool readoutput, std::string* output, const std::function<short()>& poll) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return kShellUnavailable;
  spawnsetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 1);
  // A group of its own, so that an abort reaches whatever the child started.
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&setup.attributes, 0);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &setup.actions, &setup.attributes, argv.data(), environ) != 0) {
    closeboth(fds);
    return kShellUnavailable;
  }
  close(fds[1]);
  std::array<char, 16384> buffer;
  for (;;) {
    pollfd waiting{fds[0], POLLIN, 0};
    const int ready = ::poll(&waiting, 1, kPollMilliseconds);
    if (ready > 0) {
      const ssize_t got = read(fds[0], buffer.data(), buffer.size());
      if (got == 0) break;
      if (got > 0 && readoutput) output->append(buffer.data(), size_t(got));
      if (got < 0 && errno != EINTR && errno != EAGAIN) break;
    }
    if (const short stop = poll ? poll() : 0; stop != 0) {
      kill(-child, SIGKILL);
      close(fds[0]);
      waitfor(child);
      return stop;
    }
  }
  close(fds[0]);
  waitfor(child);
  return 0;
}

}  // namespace

OSErr RunShellCommand(std::string_view command, bool readoutput, std::string* output, const std::function<short()>& poll) {
  return runchild({"/bin/sh", "-c", std::string(command)}, readoutput, output, poll);
}

OSErr RunProgram(const std::string& program, const std::vector<std::string>& arguments, std::string* output) {
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  return runchild(std::move(args), true, output, nullptr);
}
