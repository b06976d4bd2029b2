// A project written by the fixture writer and opened with the externals' project hooks, for the
// tests of external code, and the example externals' libraries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/mactypes.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

struct file;

// The bytes of a built example external's library.
std::string examplelibrary(const std::string& name);

class ExternalsProject : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void write(const fixtureproject& p, fixtureids* ids = nullptr);
  // Opens the written project as the current one.
  void open();
  void close();
  std::string result() const;
  // The statement's first word called as a command external: what it put into the result, or
  // "not found" when no external takes it.
  std::string run(std::string_view statement);

  TempDir dir_;
  SInt16 volume_ = 0;
  SInt32 folder_ = 0;
  Str255 name_{};
  file* project_ = nullptr;
};
