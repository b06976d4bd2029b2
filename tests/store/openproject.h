// A project written by the fixture writer into a fresh folder and opened through the object cache.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

class OpenProject : public testing::Test {
 protected:
  void TearDown() override { closeproject(); }

  // Writes the project (an empty one by default) and opens it.
  void openproject(const fixtureproject& p = {}) {
    FSRef ref{};
    Boolean isfolder = false;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &ref, &isfolder), noErr);
    volume_ = ref.volume;
    folder_ = SInt32(ref.node);
    SetPascal(name_, "Project");
    ASSERT_EQ(writefixtureproject(p, volume_, folder_, name_, &ids_), noErr);
    reopen();
  }
  void reopen() {
    closeproject();
    f_ = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
    ASSERT_EQ(openvir(volume_, folder_, name_, f_), noErr);
  }
  void closeproject() {
    if (f_ != nullptr) {
      EXPECT_EQ(closevir(f_), noErr);
    }
    f_ = nullptr;
  }
  // The entry of the cache table for an id, or null.
  vir* entry(SInt32 id) {
    for (SInt32 i = 0; i < f_->cachecount; ++i)
      if (virentries(f_)[i].id == id) return &virentries(f_)[i];
    return nullptr;
  }

  TempDir dir_;
  SInt16 volume_ = 0;
  SInt32 folder_ = 0;
  Str255 name_{};
  fixtureids ids_;
  file* f_ = nullptr;
};
