// A test's own resource file.
#include "tests/support/scratchresources.h"

#include <gtest/gtest.h>

#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"

ScratchResourceFile::ScratchResourceFile() : saved_(CurResFile()) {
  FSCreateResFile(dir_.file("resources"));
  file_ = FSOpenResFile(dir_.file("resources"), fsRdWrPerm);
  EXPECT_GT(file_, 0) << "the scratch resource file could not be opened";
  if (file_ > 0) UseResFile(file_);
}

ScratchResourceFile::~ScratchResourceFile() {
  if (file_ > 0) CloseResFile(file_);
  UseResFile(saved_);
}

void ScratchResourceFile::add(OSType type, SInt16 id, std::string_view bytes) {
  Handle data = nullptr;
  PtrToHand(bytes.data(), &data, Size(bytes.size()));
  AddResource(data, type, id, nullptr);
  UpdateResFile(file_);
}
