// Detached program start: a short-lived child opens a session of its own and spawns the program
// there, tells us its process id through a pipe and exits at once, so the program outlives us
// and, reparented, leaves no zombie.
#include "platform/core/launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

bool LaunchDetached(const std::string& program, const std::vector<std::string>& arguments, pid_t* pid) {
  if (program.empty()) return false;
  // Everything the child needs is made before the fork, so that it only calls setsid,
  // posix_spawnp, write and _exit. The program starts with SIGPIPE at its default and no signal
  // blocked.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    posix_spawnattr_destroy(&attributes);
    return false;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    setsid();
    pid_t started = 0;
    const bool ok = posix_spawnp(&started, program.c_str(), nullptr, &attributes, argv.data(), environ) == 0;
    if (ok) (void)!write(report[1], &started, sizeof started);
    _exit(ok ? 0 : 1);
  }
  close(report[1]);
  posix_spawnattr_destroy(&attributes);
  if (child < 0) {
    close(report[0]);
    return false;
  }
  pid_t started = 0;
  ssize_t got = 0;
  while ((got = read(report[0], &started, sizeof started)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == sizeof started;
  if (ok && pid != nullptr) *pid = started;
  return ok;
}
