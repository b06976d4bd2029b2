// A resource file of one test's own, the current file of the resource chain while the test holds it.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"
#include "tests/support/tempdir.h"

class ScratchResourceFile {
 public:
  // Made and opened in a fresh folder, and made the current resource file.
  ScratchResourceFile();
  // Closed; the file that was current before is current again.
  ~ScratchResourceFile();
  ScratchResourceFile(const ScratchResourceFile&) = delete;
  ScratchResourceFile& operator=(const ScratchResourceFile&) = delete;

  // The bytes as the resource of that type and id, written out at once so that every reader
  // detaches a copy of its own.
  void add(OSType type, SInt16 id, std::string_view bytes);

 private:
  TempDir dir_;
  short saved_ = 0;
  short file_ = -1;
};
