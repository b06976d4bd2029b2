// Child programs over posix_spawn, a pipe and poll.
#include "platform/core/shellcommand.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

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


// A write to the child's input that cannot end the engine: a child that closed its input early
// raises SIGPIPE, which is held back for the write and taken off again.
ssize_t writequietly(int fd, std::string_view bytes) {
  sigset_t pipesignal, before;
  sigemptyset(&pipesignal);
  sigaddset(&pipesignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipesignal, &before);
  const ssize_t put = write(fd, bytes.data(), bytes.size());
  if (put < 0 && errno == EPIPE) {
    const timespec now{};
    sigtimedwait(&pipesignal, nullptr, &now);
    errno = EPIPE;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return put;
}

int waitfor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

struct childio {
  std::string_view input;              // written to its standard input, which is then closed
  bool readoutput = true;              // else its output is read and dropped
  bool readerrors = false;             // else its standard error is the engine's
  size_t limit = SIZE_MAX;             // bytes of both outputs kept before it is ended
};

// Starts `program` with argv, feeding and reading it as `io` says, until its outputs close.
OSErr runchild(const std::string& program, std::vector<std::string> args, const childio& io, ProgramRun* run,
               const std::function<short()>& poll) {
  int out[2], err[2] = {-1, -1}, in[2];
  if (pipe2(out, O_CLOEXEC) != 0) return kShellUnavailable;
  if (io.readerrors && pipe2(err, O_CLOEXEC) != 0) {
    closeboth(out);
    return kShellUnavailable;
  }
  if (pipe2(in, O_CLOEXEC) != 0) {
    closeboth(out);
    if (io.readerrors) closeboth(err);
    return kShellUnavailable;
  }
  spawnsetup setup;
  posix_spawn_file_actions_adddup2(&setup.actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&setup.actions, out[1], 1);
  if (io.readerrors) posix_spawn_file_actions_adddup2(&setup.actions, err[1], 2);
  // A group of its own, so that an abort reaches whatever the child started.
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&setup.attributes, 0);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const bool started = posix_spawn(&child, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ) == 0;
  close(in[0]);
  close(out[1]);
  if (io.readerrors) close(err[1]);
  if (!started) {
    close(in[1]);
    close(out[0]);
    if (io.readerrors) close(err[0]);
    return kShellUnavailable;
  }
  // The input goes without blocking, so that a child that writes before it reads cannot wedge us.
  int feed = in[1];
  fcntl(feed, F_SETFL, O_NONBLOCK);
  std::string_view pending = io.input;
  if (pending.empty()) {
    close(feed);
    feed = -1;
  }
  std::array<int, 2> reading{out[0], err[0]};
  std::array<std::string*, 2> into{&run->output, &run->errors};
  std::array<char, 16384> buffer;
  OSErr answer = 0;
  while (reading[0] >= 0 || reading[1] >= 0) {
    std::array<pollfd, 3> waiting{};
    std::array<int, 3> which{};  // 0 and 1 the outputs, 2 the input
    nfds_t count = 0;
    for (int i = 0; i < 2; ++i) {
      if (reading[size_t(i)] < 0) continue;
      which[count] = i;
      waiting[count++] = pollfd{reading[size_t(i)], POLLIN, 0};
    }
    if (feed >= 0) {
      which[count] = 2;
      waiting[count++] = pollfd{feed, POLLOUT, 0};
    }
    if (::poll(waiting.data(), count, kPollMilliseconds) > 0) {
      for (nfds_t w = 0; w < count; ++w) {
        if (waiting[w].revents == 0) continue;
        if (which[w] == 2) {
          const ssize_t put = writequietly(feed, pending);
          if (put > 0) pending.remove_prefix(size_t(put));
          if (pending.empty() || (put < 0 && errno != EINTR && errno != EAGAIN)) {
            close(feed);
            feed = -1;
          }
          continue;
        }
        const size_t i = size_t(which[w]);
        const ssize_t got = read(reading[i], buffer.data(), buffer.size());
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
          close(reading[i]);
          reading[i] = -1;
        } else if (got > 0 && (i == 1 || io.readoutput)) {
          into[i]->append(buffer.data(), size_t(got));
        }
      }
    }
    if (run->output.size() + run->errors.size() > io.limit) answer = memFullErr;
    else if (poll) answer = poll();
    if (answer != 0) {
      kill(-child, SIGKILL);
      break;
    }
  }
  for (int r : reading)
    if (r >= 0) close(r);
  if (feed >= 0) close(feed);
  run->status = waitfor(child);
  return answer;
}

}  // namespace

OSErr RunShellCommand(std::string_view command, bool readoutput, std::string* output, const std::function<short()>& poll) {
  ProgramRun run;
  childio io;
  io.readoutput = readoutput;
  const OSErr err = runchild("/bin/sh", {"/bin/sh", "-c", std::string(command)}, io, &run, poll);
  output->append(run.output);
  return err;
}

OSErr RunProgram(const std::string& program, const std::vector<std::string>& arguments, std::string* output) {
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  ProgramRun run;
  const OSErr err = runchild(program, std::move(args), childio{}, &run, nullptr);
  output->append(run.output);
  return err;
}

OSErr RunProgramWithInput(const std::string& program, const std::vector<std::string>& argv, std::string_view input,
                          size_t limit, const std::function<short()>& poll, ProgramRun* run) {
  childio io;
  io.input = input;
  io.readerrors = true;
  io.limit = limit;
  return runchild(program, argv, io, run, poll);
}
