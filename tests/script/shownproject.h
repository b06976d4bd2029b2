// A project shown for message paths: the script engine started headless, the project written
// into a fresh default folder as "fixture.kv45", and its first card shown in an open-window entry
// of a real (hidden) window. One at a time: the engine's state is global.
#pragma once

#include <string>

#include "platform/gui/windows.h"
#include "store/objread.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

struct atom;
struct hier;

// The engine state message paths need: levels, loops, the empty script, the reference work handle
// and free script slots; no services but the built-in command given (null: none).
void startpathengine(short (*builtin)(hier*, atom*, const char*, Handle));

class shownproject {
 public:
  explicit shownproject(const fixtureproject& project);
  ~shownproject();
  shownproject(const shownproject&) = delete;
  shownproject& operator=(const shownproject&) = delete;

  bool ok() const { return window_ != nullptr; }
  // Card 1 of window 1, whose entry is in the window list.
  const objread& shown() const { return shown_; }
  WindowRef window() const { return window_; }
  // The project's path as reference texts hold it.
  const std::string& path() const { return path_; }

 private:
  TempDir dir_;
  objread shown_{};
  WindowRef window_ = nullptr;
  std::string path_;
};
