// A project written by the fixture writer into a fresh folder and opened through the object cache,
// closed (and its folder removed) when it goes.
#pragma once

#include <string>

#include "platform/core/mactypes.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

struct file;

// No object of the open project is in use (every fetch was handed back).
bool allreleased(file* f);

class FixtureFile {
 public:
  // Writes and opens the project; a failure fails the running test and leaves project() null.
  explicit FixtureFile(const fixtureproject& p = {});
  ~FixtureFile();
  FixtureFile(const FixtureFile&) = delete;
  FixtureFile& operator=(const FixtureFile&) = delete;

  void reopen();
  void close();
  // The code under test closed the project itself.
  void closedelsewhere() { f_ = nullptr; }

  file* project() const { return f_; }
  const fixtureids& ids() const { return ids_; }
  SInt16 volume() const { return volume_; }
  SInt32 folder() const { return folder_; }
  ConstStr255Param name() const { return name_; }
  const std::string& folderpath() const { return dir_.path(); }

 private:
  TempDir dir_;
  SInt16 volume_ = 0;
  SInt32 folder_ = 0;
  Str255 name_{};
  fixtureids ids_;
  file* f_ = nullptr;
};
