// Tests that run another program (poppler's readers, pandoc) skip, naming the program and its
// package, where it is not installed (scripts/install-deps installs every one).
#pragma once

bool ProgramInstalled(const char* program);

// In a test body or SetUp.
#define KV_REQUIRE_PROGRAM(program, package)                                                               \
  if (!ProgramInstalled(program))                                                                          \
  GTEST_SKIP() << (program) << " is not installed (the package " << (package) << " installs it)"
