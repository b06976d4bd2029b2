// Dialog list records in a real window: the view cut to whole rows, the bar inside the frame,
// sorting with empty texts last, clicks reporting whole 32-bit ids, and selection by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/dialoglists.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/windowports.h"
#include "tests/platformgui/windowsupport.h"

namespace {

// Builds a dialog list in a real window, fills it with texts and ids, and reads back its geometry,
// row order and selection. SetUp measures a row in the window's font and makes the frame ten rows
// and three pixels high, so the tests can work out pixel positions from row_ whatever the font.
class DialogLists : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the measuring, since GetFontInfo reports on the current port's font.
    SetPort(GetWindowPort(window_));
    FontInfo font{};
    GetFontInfo(&font);
    row_ = SInt16(font.ascent + font.descent + font.leading + 2);
    const Rect r{10, 10, SInt16(10 + 10 * row_ + 3), 215};
    list_ = initlist(&r, 15);
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override { dumplist(list_); }
  void add(const char* text, SInt32 id) {
    Str255 t;
    SetPascal(t, text);
    addlist(t, list_, id);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (SInt16 row = 0; row < (*list_)->dataBounds.bottom; ++row) {
      char bytes[255];
      // Goes in as the buffer's size and comes back as the text's length, so it is set anew for
      // each row.
      SInt16 length = sizeof bytes;
      LGetCell(bytes, &length, Cell{row, 0}, list_);
      out.emplace_back(bytes, size_t(length));
    }
    return out;
  }
  TestWindow window_{Rect{40, 40, 340, 340}};
  ListHandle list_ = nullptr;
  SInt16 row_ = 0;
};

TEST_F(DialogLists, TheViewIsCutToWholeRowsLessOnePixelAndTheBarShowsWhenDrawn) {
  // Of the 10 * row_ + 3 pixels given, the three spare ones and one more are cut.
  EXPECT_EQ((*list_)->rView.bottom - (*list_)->rView.top, 10 * row_ - 1);
  // The frame's right edge, 215, less the 15 of the bar.
  EXPECT_EQ((*list_)->rView.right, 200);
  ControlRef bar = GetListVerticalScrollBar(list_);
  ASSERT_NE(bar, nullptr);
  Rect b{};
  GetControlBounds(bar, &b);
  EXPECT_EQ(b.top, (*list_)->rView.top + 1);
  EXPECT_EQ(b.bottom, (*list_)->rView.bottom - 1);
  EXPECT_EQ(b.left, 200);
  EXPECT_EQ(b.right, 215);
  EXPECT_FALSE(IsControlVisible(bar)) << "not drawn while it is filled";
  drawlist(list_);
  EXPECT_TRUE(IsControlVisible(bar));
}

TEST_F(DialogLists, SortingPutsEmptyTextsLastAndTheIdsFollowTheirRows) {
  add("pear", 1);
  add("", 2);
  add("apple", 3);
  add("fig", 4);
  orderlist(list_);
  EXPECT_EQ(texts(), (std::vector<std::string>{"apple", "fig", "pear", ""}));
  // Id 2 was added second with the empty text; it is now found in the last row, 3.
  EXPECT_EQ(selectmem(list_, 2), 1);
  SInt16 row = -1;
  EXPECT_TRUE(getselidx(list_, &row));
  EXPECT_EQ(row, 3);
}

TEST_F(DialogLists, ClicksReportWholeIdsAndAClickOnNoRowLeavesTheIdAlone) {
  add("one", 70000);
  add("two", -5);
  SInt32 id = 42;
  // Five rows down, while only two are filled.
  const Point below{SInt16((*list_)->rView.top + 5 * row_), 20};
  EXPECT_EQ(hitlist(list_, below, &id), 3);
  EXPECT_EQ(id, 42);
  const Point first{SInt16((*list_)->rView.top + row_ / 2), 20};
  EXPECT_EQ(hitlist(list_, first, &id), 2);
  // Cut to 16 bits this id would read 4464.
  EXPECT_EQ(id, 70000);
  EXPECT_EQ(selectmem(list_, 12345), 0);
  // The failed search for 12345 leaves no row selected.
  EXPECT_FALSE(getselid(list_, &id));
  Str255 text;
  EXPECT_EQ(selectmem(list_, -5), 1);
  SetPascal(text, "deux");
  EXPECT_TRUE(setseltext(list_, text));
  Cell cell{};
  EXPECT_TRUE(getseltext(list_, &cell, text));
  EXPECT_EQ(PascalView(text), "deux");
  EXPECT_EQ(cell.v, 1);
}

}  // namespace
