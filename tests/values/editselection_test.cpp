// The edited field's selection in character positions, single- and two-byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "textengine/editing/txedit.h"
#include "textengine/txrecord.h"
#include "tests/support/guiapplication.h"
#include "values/editselection.h"

namespace {

class EditSelection : public ::testing::Test {
 protected:
  // The text engine lays text out in the current port.
  static void SetUpTestSuite() {
    EnsureGuiApplication();
    const Rect bounds{0, 0, 64, 256};
    ASSERT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
    SetPort(world_);
  }
  static void TearDownTestSuite() { DisposeGWorld(world_); }
  void SetUp() override {
    const LongRect area{0, 0, 100, 300};
    ASSERT_EQ(TXNew(&area, &area, 0, &rec_), noErr);
    mainglobals.openfield = 0;
    mainglobals.openfieldrec = rec_;
    mainglobals.settings = NewHandleClear(8);
  }
  void TearDown() override {
    mainglobals.openfield = -1;
    mainglobals.openfieldrec = nullptr;
    DisposeHandle(mainglobals.settings);
    mainglobals.settings = nullptr;
    TXDispose(rec_);
  }
  void settext(const std::string& text, bool twobyte) {
    ASSERT_EQ(TXInsert(text.data(), SInt32(text.size()), nullptr, nullptr, rec_), noErr);
    (*mainglobals.settings)[3] = twobyte ? 1 : 0;
  }
  std::pair<SInt32, SInt32> selection() {
    SInt32 start = 0, end = 0;
    TXGetSelection(&start, &end, rec_);
    return {start, end};
  }
  TXHandle rec_ = nullptr;
  static inline GWorldPtr world_ = nullptr;
};

TEST_F(EditSelection, SingleByteSelectsBytesAndNamesThem) {
  settext("one two", false);
  selectext(4, 7, 0);
  EXPECT_EQ(selection(), std::make_pair(4, 7));
  EXPECT_EQ(selectedchunkstr(), "char 5 to 7 of ");
  selectext(4, 7, tkafter);
  EXPECT_EQ(selection(), std::make_pair(7, 7));
  EXPECT_EQ(selectedchunkstr(), "char 8 to 7 of ");
  selectext(4, 7, tkbefore);
  EXPECT_EQ(selection(), std::make_pair(4, 4));
}

TEST_F(EditSelection, TwoByteCharactersBecomeTwoBytesEachWay) {
  // a, a two-byte character, b, another two-byte character, c.
  settext("a\x82\xA0" "b\x88\x9F" "c", true);
  // Characters 3 through 4 (b and the second two-byte character) are bytes 3 through 6.
  selectext(2, 4, 0);
  EXPECT_EQ(selection(), std::make_pair(3, 6));
  EXPECT_EQ(selectedchunkstr(), "char 3 to 4 of ");
  selectext(1, 2, 0);
  EXPECT_EQ(selection(), std::make_pair(1, 3));
  EXPECT_EQ(selectedchunkstr(), "char 2 to 2 of ");
  // Positions past the text stop at its end.
  selectext(4, 40, 0);
  EXPECT_EQ(selection(), std::make_pair(6, 7));
  // The caret at the start is left as it stands.
  selectext(0, 0, 0);
  EXPECT_EQ(selection(), std::make_pair(0, 0));
}

TEST_F(EditSelection, NothingHappensWithNoFieldBeingEdited) {
  settext("one", false);
  selectext(0, 3, 0);
  mainglobals.openfield = -1;
  selectext(1, 1, 0);
  EXPECT_EQ(selection(), std::make_pair(0, 3));
  EXPECT_EQ(selectedchunkstr(), "");
}

}  // namespace
