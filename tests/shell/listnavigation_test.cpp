// Keys in a list chooser: the navigation keys and type-to-select over a real list in a window.
#include "shell/listnavigation.h"

#include "tests/platformgui/windowsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ListKeys : public ::testing::Test {
 protected:
  // Rows of 10 pixels, five of them in view.
  void make(const std::vector<std::string>& rows) {
    const Rect view{0, 0, 50, 100}, none{0, 0, 0, 1};
    list_ = LNew(&view, &none, Point{10, 100}, 0, window_.ref(), false, false, false, false);
    ASSERT_NE(list_, nullptr);
    LAddRow(SInt16(rows.size()), 0, list_);
    for (SInt16 i = 0; i < SInt16(rows.size()); ++i)
      LSetCell(rows[size_t(i)].data(), SInt16(rows[size_t(i)].size()), Cell{i, 0}, list_);
  }
  void TearDown() override { LDispose(list_); }

  static EventRecord key(UInt8 c, UInt32 when = 0, EventModifiers modifiers = 0) {
    return EventRecord{keyDown, c, when, Point{0, 0}, modifiers};
  }
  std::vector<SInt16> selected() const {
    std::vector<SInt16> rows;
    for (Cell c{0, 0}; LGetSelect(true, &c, list_); ++c.v) rows.push_back(c.v);
    return rows;
  }
  SInt16 top() const { return (*list_)->visible.top; }

  TestWindow window_{Rect{50, 50, 150, 250}, false};
  ListHandle list_ = nullptr;
};

std::vector<std::string> numbered(int count) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) rows.push_back("row " + std::to_string(i));
  return rows;
}

TEST_F(ListKeys, NavigationKeysScrollAndMoveTheSelection) {
  make(numbered(12));
  struct step {
    UInt8 key;
    EventModifiers modifiers;
    SInt16 top;
    std::vector<SInt16> selected;
  };
  const step steps[] = {
      {4, 0, 7, {}},         // End: the last rows in view, no selection made
      {1, 0, 0, {}},         // Home
      {12, 0, 4, {}},        // Page Down: one row less than the view
      {11, 0, 0, {}},        // Page Up
      {31, 0, 0, {0}},       // down with nothing selected: the first row
      {30, 0, 0, {0}},       // up stops at the first row
      {30, cmdKey, 0, {0}},  // command-up: the first row
      {31, cmdKey, 7, {11}}, // command-down: the last row, scrolled into view
      {31, 0, 7, {11}},      // down stops at the last row
      {30, 0, 7, {10}},
  };
  for (const step& s : steps) {
    EventRecord e = key(s.key, 0, s.modifiers);
    EXPECT_EQ(navigatelist(&e, list_), 1) << int(s.key);
    EXPECT_EQ(e.what, nullEvent);
    EXPECT_EQ(top(), s.top) << int(s.key);
    EXPECT_EQ(selected(), s.selected) << int(s.key);
  }
  EventRecord letter = key('a');
  EXPECT_EQ(navigatelist(&letter, list_), 0);
  EXPECT_EQ(letter.what, keyDown);
}

TEST_F(ListKeys, UpWithNothingSelectedTakesTheLastRow) {
  make(numbered(3));
  EventRecord e = key(30);
  navigatelist(&e, list_);
  EXPECT_EQ(selected(), std::vector<SInt16>{2});
}

TEST_F(ListKeys, TypedTextSelectsTheFirstRowItBeginsUntilAPause) {
  make({"Apple", "abacus", "Abbot", "cedar", "Cobalt", "zinc", "zebra"});
  struct step {
    UInt8 key;
    UInt32 when;
    short used;
    std::vector<SInt16> selected;
  };
  const step steps[] = {
      {'a', 100, 1, {0}},
      {'B', 130, 1, {1}},  // "aB" within the pause: "abacus", apart from case
      {'b', 150, 1, {2}},  // "aBb": "Abbot"
      {8, 160, 1, {1}},    // backspace: "aB" again
      {'c', 300, 1, {3}},  // after a pause "c" alone
      {'o', 320, 1, {4}},
      {'z', 500, 1, {5}},
      {'q', 520, 1, {}},   // "zq" begins no row: nothing selected
      {27, 530, 0, {}},    // escape is no text
  };
  for (const step& s : steps) {
    EventRecord e = key(s.key, s.when);
    EXPECT_EQ(searchlist(list_, &e), s.used) << s.key;
    EXPECT_EQ(selected(), s.selected) << s.key;
  }
  EventRecord late = key('e', 540);
  searchlist(list_, &late);
  EXPECT_EQ(selected(), std::vector<SInt16>{}) << "\"zqe\" still one text";
  EventRecord z = key('z', 540 + kTypeSelectTicks);
  searchlist(list_, &z);
  EXPECT_EQ(selected(), std::vector<SInt16>{5});
  EXPECT_EQ(top(), 1) << "the found row scrolled into view";
}

// The match routine of the search: a non-empty cell that begins with the typed text, apart from case.
TEST(ListMatch, ACellMatchesWhenItBeginsWithTheTypedText) {
  struct {
    const char* cell;
    const char* typed;
    short answer;
  } cases[] = {{"Apple", "ap", 0}, {"Apple", "Apple", 0}, {"Ap", "App", 1}, {"Banana", "ap", 1}, {"", "", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(PlistRTasklistmatchproc(c.cell, c.typed, SInt16(strlen(c.cell)), SInt16(strlen(c.typed))), c.answer)
        << c.cell << "/" << c.typed;
}

}  // namespace
