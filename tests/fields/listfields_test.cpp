// List fields: rows from the packed text, cell fitting with the ellipsis, clicks below the rows
// and double clicks, clicks externals take, the reset when the card changes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fields/fieldgeometry.h"
#include "externals/xrtnevents.h"
#include "externals/xrtneventroutes.h"
#include "fields/listfields.h"
#include "platform/core/bigendian.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/events.h"
#include "properties/listcells.h"
#include "shell/fieldflags.h"
#include "render/renderers/drawspot.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "values/fred.h"
#include "tests/fields/fieldtesting.h"
#include "tests/fields/messagedoubles.h"
#include "tests/support/pictureworld.h"

namespace {

// Loads a list field's rows from its packed text and checks selection, fitting, clicks and
// drawing. The fixture holds one spot of style 302, whose liverecord is a list here and not a text
// record. Most tests begin with rowsof, which replaces the text and reloads the list, and then
// work on that list through the List Manager calls. The teardown disposes the list before
// releaselist, which frees live records for the text styles alone.
class ListFields : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    spots_ = spotlist({fieldspot(302, Rect{20, 20, 120, 220})});
    openwindow(spots_);
  }
  void TearDown() override {
    spot& s = field();
    disposefieldlist(&s);
    FieldTest::TearDown();
    releaselist(spots_);
  }
  spot& field() { return recordsof<spot>(spots_)[0]; }
  // The new text is built in a throwaway spot, whose data handle then passes to the field. An
  // existing list stays in place for the reload to reuse. The result is -1 when there is no list,
  // which keeps that apart from an empty list.
  SInt16 rowsof(const std::string& text) {
    spot& s = field();
    DisposeHandle(s.data);
    spot fresh = fieldspot(302, s.rect, text);
    s.data = fresh.data;
    EXPECT_EQ(forcelistload(&s, 1), noErr);
    auto l = static_cast<ListHandle>(s.liverecord);
    return l ? SInt16((*l)->dataBounds.bottom - (*l)->dataBounds.top) : -1;
  }

  Handle spots_ = nullptr;
};

// A return at the end adds no row, an empty line between two returns counts as one, and empty text
// has none.
TEST_F(ListFields, OneRowPerLine) {
  EXPECT_EQ(rowsof("a\rb\rc\r"), 3);
  EXPECT_EQ(rowsof("a\rb\rc"), 3);
  EXPECT_EQ(rowsof("a\r\rc"), 3);
  EXPECT_EQ(rowsof(""), 0);
  auto l = static_cast<ListHandle>(field().liverecord);
  EXPECT_EQ(rowsof("one\rtwo"), 2);
  EXPECT_EQ(static_cast<ListHandle>(field().liverecord), l) << "reuse keeps the list";
  char cell[8];
  // Goes in as the buffer's size and comes back as the cell's length, which is needed because the
  // cell has no terminating zero.
  SInt16 length = sizeof cell;
  LGetCell(cell, &length, Cell{1, 0}, l);
  EXPECT_EQ(std::string(cell, size_t(length)), "two");
}

// What lowcells answers, as text, or its error.
std::string cells(spot* s) {
  fred value{};
  // On an error the value is not read or disposed, and the number becomes the answer.
  if (const short err = lowcells(s, &value)) return "error " + std::to_string(err);
  const std::string text(fredaddr(&value), size_t(getfredsize(&value)));
  disposfred(&value);
  return text;
}

// Cells count from 0 but the answer counts from 1, so rows 1 and 3 read "2,4". A field of style
// 300 is refused with error 43.
TEST_F(ListFields, TheSelectedLinesAreTheirRowNumbers) {
  ASSERT_EQ(rowsof("a\rb\rc\rd"), 4);
  spot& s = field();
  auto l = static_cast<ListHandle>(s.liverecord);
  EXPECT_EQ(cells(&s), "");
  LSetSelect(true, Cell{1, 0}, l);
  LSetSelect(true, Cell{3, 0}, l);
  EXPECT_EQ(cells(&s), "2,4");
  disposefieldlist(&s);
  EXPECT_EQ(cells(&s), "") << "a temporary list holds no selection";
  EXPECT_EQ(s.liverecord, nullptr) << "and is not kept";
  spot text = fieldspot(300, s.rect, "a");
  EXPECT_EQ(cells(&text), "error 43");
  DisposeHandle(text.data);
}

TEST_F(ListFields, AStyleCountBeyondTheTextLoadsNoRows) {
  EXPECT_EQ(rowsof("a\rb"), 2);
  spot& s = field();
  // Overwrites the style count at the start of the packed text with one far larger than the data.
  // The load still answers noErr, and the two earlier rows must be gone.
  putbe16(reinterpret_cast<UInt8*>(*s.data), 30000);
  ASSERT_EQ(forcelistload(&s, 1), noErr);
  auto l = static_cast<ListHandle>(s.liverecord);
  EXPECT_EQ((*l)->dataBounds.bottom - (*l)->dataBounds.top, 0);
}

TEST_F(ListFields, CellsFitWithTheEllipsis) {
  // The fitting and the expected widths both measure in the port's font, so it is fixed first.
  TextFont(3);
  TextSize(12);
  const std::string line = "Wide line";
  const SInt16 ellipsis = CharWidth(0xC9);
  const SInt16 width = TextWidth(line.data(), 0, SInt16(line.size()));
  SInt16 drawn = -1;
  EXPECT_EQ(listcellfit(line.data(), SInt16(line.size()), SInt16(ellipsis - 1), &drawn), 0);
  EXPECT_EQ(drawn, 0) << "narrower than the ellipsis: nothing";
  EXPECT_EQ(listcellfit(line.data(), SInt16(line.size()), width, &drawn), 0);
  EXPECT_EQ(drawn, SInt16(line.size()));
  // One pixel too few is enough to cut the line: the result 1 asks for an ellipsis, and the
  // shortened text must leave room for it. The result is 0 both when the whole line fits and when
  // not even the ellipsis does.
  EXPECT_EQ(listcellfit(line.data(), SInt16(line.size()), SInt16(width - 1), &drawn), 1);
  EXPECT_LT(drawn, SInt16(line.size()));
  EXPECT_LE(TextWidth(line.data(), 0, drawn) + ellipsis, width - 1);
  EXPECT_EQ(listcellfit(line.data(), SInt16(line.size()), ellipsis, &drawn), 1);
  EXPECT_EQ(drawn, 0) << "only the ellipsis";
}

TEST_F(ListFields, AClickBelowTheRowsDeselectsAndASecondClickIsADoubleClick) {
  ASSERT_EQ(rowsof("a\rb"), 2);
  auto l = static_cast<ListHandle>(field().liverecord);
  const SInt16 h = (*l)->cellSize.v;
  mainglobals.allowdoubleclick = 1;
  // The first click stands alone, whenever an earlier test clicked last.
  mainglobals.lastclicktime = TickCount() - GetDblTime() - 1;
  // The first row starts at 22, so half a cell height further down is its middle.
  const Point row0{SInt16(22 + h / 2), 60};
  EXPECT_EQ(activatethelist(&field(), row0, nullptr, 0), 0);
  Cell first{0, 0};
  EXPECT_TRUE(LGetSelect(false, &first, l));
  EXPECT_EQ(activatethelist(&field(), row0, nullptr, 0), 1);
  const Point below{110, 60};
  activatethelist(&field(), below, nullptr, 0);
  Cell any{0, 0};
  // With true the call searches onward from the given cell, so starting at the first cell it
  // covers the whole list.
  EXPECT_FALSE(LGetSelect(true, &any, l));
}

TEST_F(ListFields, AClickIsOfferedToExternalsWithItsListAndOneTakenSelectsNothing) {
  ASSERT_EQ(rowsof("a\rb"), 2);
  auto l = static_cast<ListHandle>(field().liverecord);
  const Point row0{SInt16(22 + (*l)->cellSize.v / 2), 60};
  // The taken click comes first, because a click that is not taken leaves the row selected and
  // would spoil the other check.
  for (const SInt16 answer : {SInt16(1), SInt16(0)}) {
    SCOPED_TRACE(answer ? "taken" : "not taken");
    messages.offered.clear();
    messages.xrtnanswers[kXrtnListClick] = answer;
    activatethelist(&field(), row0, nullptr, 0);
    EXPECT_EQ(messages.offered, (std::vector<std::pair<SInt16, const void*>>{{kXrtnListClick, l}}));
    Cell first{0, 0};
    EXPECT_EQ(LGetSelect(false, &first, l), !answer);
  }
  messages.xrtnanswers.clear();
}

TEST_F(ListFields, CleaningScrollsBackAndDeselects) {
  ASSERT_EQ(rowsof("a\rb\rc"), 3);
  auto l = static_cast<ListHandle>(field().liverecord);
  LSetSelect(true, Cell{2, 0}, l);
  // cleanlist takes no argument and finds its lists through the current card's spots.
  mainglobals.current.cardspots = spots_;
  cleanlist();
  Cell any{0, 0};
  EXPECT_FALSE(LGetSelect(true, &any, l));
  EXPECT_EQ(getfieldscroll(&field()), 0);
}

TEST_F(ListFields, ListModeOffDisposesTheListAndItsClickRegistrations) {
  ASSERT_EQ(rowsof("a"), 1);
  // Static, so that the hook's lambda can reach it without a capture.
  static std::vector<std::pair<UInt32, const void*>> unregistered;
  unregistered.clear();
  xrtneventhooks.unregister = [](UInt32 code, const void* target) -> SInt32 {
    unregistered.emplace_back(code, target);
    return 1;
  };
  // Noted beforehand, because the field has lost its list by the time the two are compared.
  const void* list = field().liverecord;
  setlistmode(&field(), 0, 302);
  xrtneventhooks.unregister = nullptr;
  EXPECT_EQ(field().liverecord, nullptr);
  EXPECT_EQ(unregistered, (std::vector<std::pair<UInt32, const void*>>{{2033, list}}));
}

TEST_F(ListFields, AScrollingListRecordedAsAPictureKeepsItsScrollBar) {
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "line " + std::to_string(i) + "\r";
  ASSERT_GT(rowsof(lines), 20);
  // Switched after loading, so the rows are already there when the field becomes the scrolling
  // kind.
  field().type = 303;
  setfieldscroll(&field(), 3);
  Rect bar{};
  controlrect(&field(), &bar);
  const Rect frame{0, 0, 150, 250};
  PicHandle picture = OpenPicture(&frame);
  ASSERT_NE(picture, nullptr);
  drawspot(spots_);
  ClosePicture();
  // The recorded picture is drawn again into pixels, so the bar is seen only if it went into the
  // recording.
  const pictureworld world(picture, frame);
  ASSERT_TRUE(world.drawn());
  int ink = 0;
  for (SInt16 v = bar.top; v < bar.bottom; ++v)
    for (SInt16 h = bar.left; h < bar.right; ++h) ink += world.pixel(h, v) != 0xFFFFFF;
  // The bar covers 15 by 100 pixels, so more than 375 of its 1500 must differ from white.
  EXPECT_GT(ink, (bar.bottom - bar.top) * (bar.right - bar.left) / 4);  // the bar, as pixels
  KillPicture(picture);
}

}  // namespace
