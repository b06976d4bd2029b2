// Test base of message paths: a shown project (tests/script/shownproject.h) and a built-in
// command that records the path each command statement travelled.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"
#include "store/objread.h"
#include "tests/script/shownproject.h"
#include "tests/support/fixtureproject.h"

// What reached the built-in commands: the word, the kinds of the path's entries up to its
// shared-file level, the reference texts of its non-empty levels, and the target.
struct hier;
struct atom;

struct builtincall {
  std::string word;
  std::vector<int> kinds;
  std::vector<std::string> levels;
  std::string target;
};

class PathFixture : public testing::Test {
 protected:
  // Card 1 of window "Main": seven card buttons "B1".."B7" (B1's script handles mouseUp with
  // `clicked`), background "Paper" with button "Shared", scripts at the card, background, window
  // and project; menu "File" with items Open and Close.
  static fixtureproject pathproject();

  void SetUp() override;
  void TearDown() override;

  // Reads a reference into a descriptor kept until TearDown.
  objread* reference(const std::string& phrase);
  // The text of a handle, empty for none.
  static std::string text(Handle h);

  std::unique_ptr<shownproject> project_;

 public:
  std::string folder_;   // the project's path as reference texts hold it
  objread shown_{};      // card 1 of window 1, whose entry is in the window list
  WindowRef window_ = nullptr;
  std::vector<objread*> held_;
  static std::vector<builtincall> calls;
  // Commands the test handles itself (the word, then the call); true when it took the word.
  static bool (*extra)(const std::string& word, hier* path, atom* atoms, const char* text, Handle vars);
};
