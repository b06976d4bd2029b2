// Detached program start: a short-lived child opens a session of its own and spawns the program
// there, then exits at once, so the program outlives us and, reparented, leaves no zombie.
#include "platform/core/launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

bool LaunchDetached(const std::string& program) {
  if (program.empty()) return false;
  // Everything the child needs is made before the fork, so that it only calls setsid,
  // posix_spawnp and _exit. The program starts with SIGPIPE at its default and no signal blocked.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    pid_t started = 0;
    _exit(posix_spawnp(&started, program.c_str(), nullptr, &attributes, arguments, environ) == 0 ? 0 : 1);
  }
  posix_spawnattr_destroy(&attributes);
  if (child < 0) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
