// A test fixture with a project written by the fixture writer and opened through the object cache.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "shell/windowentry.h"
#include "store/cardindex.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "platform/core/files/catalog.h"
#include "platform/core/pstring.h"
#include "tests/support/fixturefile.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

class OpenProject : public testing::Test {
 protected:
  // The GUI application and the engine's resources, loaded once for the process.
  static void loadapplicationonce() {
    EnsureGuiApplication();
    static const bool loaded = [] {
      std::string problem;
      return loadapplication(&problem) == 0;
    }();
    ASSERT_TRUE(loaded);
  }
  void TearDown() override { closeproject(); }

  // Writes the project (an empty one by default) and opens it; the test owns the open file.
  void openproject(const fixtureproject& p = {}) {
    fixture_ = std::make_unique<FixtureFile>(p);
    ids_ = fixture_->ids();
    volume_ = fixture_->volume();
    folder_ = fixture_->folder();
    BlockMove(fixture_->name(), name_, fixture_->name()[0] + 1);
    f_ = fixture_->project();
    fixture_->closedelsewhere();
    ASSERT_NE(f_, nullptr);
  }
  void reopen() {
    closeproject();
    f_ = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
    ASSERT_EQ(openvir(volume_, folder_, name_, f_), noErr);
  }
  // A test that closed the project itself sets f_ to null first.
  void closeproject() {
    if (f_ != nullptr) {
      EXPECT_EQ(closevir(f_), noErr);
    }
    f_ = nullptr;
  }
  // An entry for the open project's first card of its first window, its records fetched from the
  // cache (the test hands them back or closes the project).
  void firstcardentry(wind* w) {
    *w = wind{};
    w->project = f_;
    ASSERT_EQ(getvir(f_, storeproject, &w->projectrecord), noErr);
    ASSERT_EQ(getvir(f_, storewindows, &w->windowbook), noErr);
    w->windownumber = 1;
    w->windowstoreid = ids_.windows[0];
    ASSERT_EQ(getvir(f_, w->windowstoreid, &w->windowrecord), noErr);
    w->cardnumber = 1;
    w->cardstoreid = ids_.cards[0][0];
    ASSERT_EQ(getvir(f_, w->cardstoreid, &w->cardrecord), noErr);
    w->cardspots = recordsof<card>(w->cardrecord)->spots;
    w->backstoreid = ids_.backgrounds[0][0];
    ASSERT_EQ(getvir(f_, w->backstoreid, &w->backrecord), noErr);
    w->backspots = recordsof<back>(w->backrecord)->spots;
  }
  // The entry of the cache table for an id, or null.
  vir* entry(SInt32 id) {
    for (SInt32 i = 0; i < f_->cachecount; ++i)
      if (virentries(f_)[i].id == id) return &virentries(f_)[i];
    return nullptr;
  }

  std::unique_ptr<FixtureFile> fixture_;
  fixtureids ids_;
  file* f_ = nullptr;
  // Where the project is, or a folder of the test's own for the project files it writes itself.
  TempDir dir_;
  SInt16 volume_ = 0;
  SInt32 folder_ = 0;
  Str255 name_{};
};
