// Test base of object references: the reference fixture written as "fixture.kv45" into a fresh
// default folder, phrases read with readobj, and the open-file list checked unchanged at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/files/catalog.h"
#include "platform/core/pstring.h"
#include "properties/propertyget.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/objref.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"
#include "values/handlearrays.h"

class ReferenceFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(resetevaluatorstate(), 0);
    installpropertyhooks();  // constants: quote and return in concatenated names
    FSRef ref{};
    Boolean isfolder = false;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &ref, &isfolder), noErr);
    saved_ = {mainglobals.defaultvolume, mainglobals.defaultfolder};
    mainglobals.defaultvolume = ref.volume;
    mainglobals.defaultfolder = SInt32(ref.node);
    addir(mainglobals.defaultvolume, mainglobals.defaultfolder);  // as start-up remembers it
    Str255 name;
    SetPascal(name, "fixture.kv45");
    ASSERT_EQ(writefixtureproject(referencefixture(), ref.volume, SInt32(ref.node), name, nullptr), noErr);
    openfiles_ = mainglobals.openfiles;
  }
  void TearDown() override {
    EXPECT_EQ(mainglobals.openfiles, openfiles_) << "a project opened for a reference stayed open";
    mainglobals.defaultvolume = saved_.first;
    mainglobals.defaultfolder = saved_.second;
  }

  // Reads the phrase; *count gets the atoms used.
  short read(const std::string& phrase, objread* d, long* count = nullptr) {
    tokenizedscript script(phrase);
    long used = 0;
    const short err = readobj(nullptr, script.token(0), script.chars(), nullptr, &used, d);
    if (count != nullptr) *count = used;
    return err;
  }

  TempDir dir_;
  std::pair<SInt16, SInt32> saved_;
  file* openfiles_ = nullptr;
};
