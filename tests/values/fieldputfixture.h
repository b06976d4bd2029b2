// Test base of puts into fields: a written project whose card 1 is shown in a real (hidden)
// window, with the text engine, the field module and the object references installed, and
// helpers that put into and read containers named by script phrases.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/mactypes.h"
#include "tests/script/shownproject.h"
#include "tests/support/fixtureproject.h"

struct spot;

class FieldPutTest : public testing::Test {
 protected:
  // Card 1 of window "Main": "Plain" (plain text "one two"), "Styled" (the elements of
  // kStyledRuns over "bold and plain"), "Locked" (plain, locked), the list field "Rows" ("a",
  // "b") and the bitmap graphic "Dots" (200,250,232,282); card 2: "Other" ("two three") and
  // "Rich" (as "Styled"); background "Paper" with field "Notes" ("notes one" on card 1, "notes
  // two" on card 2) and the bitmap graphic "Dots" (240,10,256,26). Fields of the shown card get
  // records of their own when drawn.
  static fixtureproject putproject();

  void SetUp() override;
  void TearDown() override;

  // put <value> <preposition> <container>: the command's result.
  short put(const std::string& value, SInt16 preposition, const std::string& container);
  // The container's text as a script reads it (a failed read is empty and fails the test).
  std::string read(const std::string& container);
  // A spot of card 1, by its place in the card's list.
  spot& cardspot(SInt16 index);
  // The packed text of a field of card 2, read from its card record.
  std::string packedoncard2(SInt16 index);

  std::unique_ptr<shownproject> project_;
  Handle vars_ = nullptr;
};
