// Child programs: output read to the end, fixed arguments without a shell, and an abort that
// reaches everything the command started.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "platform/core/shellcommand.h"
#include "tests/support/tempdir.h"

namespace {

TEST(ShellCommand, ReadsTheWholeOutputOrNone) {
  std::string out;
  // More than one read buffer's worth, written after a pause.
  ASSERT_EQ(RunShellCommand("sleep 0.1; head -c 40000 /dev/zero | tr '\\0' x", true, &out, nullptr), 0);
  EXPECT_EQ(out, std::string(40000, 'x'));
  out.clear();
  ASSERT_EQ(RunShellCommand("echo lost", false, &out, nullptr), 0);
  EXPECT_EQ(out, "");
  // A command the shell cannot find is the shell's answer, not a missing shell.
  EXPECT_EQ(RunShellCommand("no-such-command-anywhere 2>/dev/null", true, &out, nullptr), 0);
}

TEST(ShellCommand, AnAbortKillsTheCommandAndWhatItStarted) {
  TempDir dir;
  const std::string marker = dir.file("survivor");
  int polls = 0;
  const auto start = std::chrono::steady_clock::now();
  std::string out;
  // The background child would write the marker after a second if it outlived the abort.
  const OSErr result = RunShellCommand("(sleep 1; touch '" + marker + "') & sleep 30", true, &out,
                                       [&] { return short(++polls > 3 ? 48 : 0); });
  EXPECT_EQ(result, 48);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  std::string check;
  RunShellCommand("sleep 1.5; test -e '" + marker + "' && echo survived", true, &check, nullptr);
  EXPECT_EQ(check, "");
}

TEST(ShellCommand, AProgramGetsItsArgumentsAsTheyAre) {
  std::string out;
  ASSERT_EQ(RunProgram("/bin/echo", {"a;b", "$HOME", "'q'"}, &out), 0);
  EXPECT_EQ(out, "a;b $HOME 'q'\n");
  EXPECT_EQ(RunProgram("/no/such/program", {}, &out), kShellUnavailable);
}

}  // namespace

namespace {

TEST(FedProgram, ReadsBothOutputsAndTheExitStatus) {
  ProgramRun run;
  const std::string script = "read a; echo \"got $a\"; echo bad >&2; exit 3\n";
  ASSERT_EQ(RunProgramWithInput("/bin/sh", {"sh", "-c", script}, "line one\n", 1 << 20, nullptr, &run), 0);
  EXPECT_EQ(run.output, "got line one\n");
  EXPECT_EQ(run.errors, "bad\n");
  EXPECT_EQ(run.status, 3);
  // More input than a pipe holds, to a child that reads none of it and ends: we live on.
  ProgramRun early;
  ASSERT_EQ(RunProgramWithInput("/bin/sh", {"sh", "-c", "exit 0"}, std::string(1 << 20, 'x'), 1 << 20, nullptr, &early), 0);
  EXPECT_EQ(early.status, 0);
  // All of a large input reaches a child that reads it.
  ProgramRun counted;
  ASSERT_EQ(RunProgramWithInput("/bin/sh", {"sh", "-c", "wc -c"}, std::string(300000, 'x'), 1 << 20, nullptr, &counted), 0);
  EXPECT_EQ(std::stol(counted.output), 300000);
  ProgramRun missing;
  EXPECT_EQ(RunProgramWithInput("/no/such/program", {"x"}, "", 100, nullptr, &missing), kShellUnavailable);
}

TEST(FedProgram, OutputBeyondTheLimitOrAnAbortEndsIt) {
  const auto start = std::chrono::steady_clock::now();
  ProgramRun run;
  EXPECT_EQ(RunProgramWithInput("/bin/sh", {"sh", "-c", "yes"}, "", 100000, nullptr, &run), memFullErr);
  EXPECT_GT(run.output.size(), 100000u);
  EXPECT_EQ(run.status, 128 + SIGKILL);
  int polls = 0;
  ProgramRun aborted;
  EXPECT_EQ(RunProgramWithInput("/bin/sh", {"sh", "-c", "sleep 30"}, "", 100, [&] { return short(++polls > 3 ? -128 : 0); },
                                &aborted),
            -128);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
