// A fixture project on disk, open through the object cache.
#include "tests/support/fixturefile.h"

#include <gtest/gtest.h>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/objectcache.h"

// Writes a fixture project into a temporary folder and opens it through the object cache. The
// constructor turns the folder path into the volume and folder numbers that reopen uses again;
// errors become test failures and leave the project null. The cache scan stops at the first entry
// still in use.
bool allreleased(file* f) {
  for (SInt32 i = 0; i < f->cachecount; ++i)
    if (virentries(f)[i].usecount != 0) return false;
  return true;
}

FixtureFile::FixtureFile(const fixtureproject& p) {
  FSRef ref{};
  Boolean isfolder = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &ref, &isfolder) != noErr) {
    ADD_FAILURE() << "no reference to " << dir_.path();
    return;
  }
  volume_ = ref.volume;
  folder_ = SInt32(ref.node);
  SetPascal(name_, "Project");
  if (const OSErr err = writefixtureproject(p, volume_, folder_, name_, &ids_); err != noErr) {
    ADD_FAILURE() << "writing the fixture project: " << err;
    return;
  }
  reopen();
}

FixtureFile::~FixtureFile() { close(); }

void FixtureFile::reopen() {
  close();
  f_ = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (const OSErr err = openvir(volume_, folder_, name_, f_); err != noErr) {
    ADD_FAILURE() << "opening the fixture project: " << err;
    DisposePtr(reinterpret_cast<Ptr>(f_));
    f_ = nullptr;
  }
}

void FixtureFile::close() {
  if (f_ != nullptr) {
    EXPECT_EQ(closevir(f_), noErr);
  }
  // Cleared even when closevir reports an error, so that the destructor does not close the same
  // project twice.
  f_ = nullptr;
}
