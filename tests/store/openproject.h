// A test fixture with a project written by the fixture writer and opened through the object cache.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "shell/globals.h"
#include "store/objectcache.h"
#include "tests/support/fixturefile.h"

class OpenProject : public testing::Test {
 protected:
  void TearDown() override { closeproject(); }

  // Writes the project (an empty one by default) and opens it.
  void openproject(const fixtureproject& p = {}) {
    fixture_ = std::make_unique<FixtureFile>(p);
    ids_ = fixture_->ids();
    f_ = fixture_->project();
    ASSERT_NE(f_, nullptr);
  }
  void reopen() {
    fixture_->reopen();
    f_ = fixture_->project();
    ASSERT_NE(f_, nullptr);
  }
  // A test that closed the project itself sets f_ to null first.
  void closeproject() {
    if (fixture_ && f_ == nullptr) fixture_->closedelsewhere();
    if (fixture_) fixture_->close();
    f_ = nullptr;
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
};
