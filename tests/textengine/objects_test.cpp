// Embedded objects: handler tables, the defaults of unregistered types, insertion and search.
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "formatsupport.h"
#include "tests/platformgui/drawsupport.h"
#include "textsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr OSType kTest = fourcc("TEST"), kOther = fourcc("OTHR");

int drawCalls = 0;
// Returns the running count as its result. Since _TXDrawObject passes that result on, a 1 proves
// both that this routine ran and that it ran once.
OSErr countDraw(const Rect*, TXObjectHandle) { return OSErr(++drawCalls); }
OSErr otherDraw(const Rect*, TXObjectHandle) { return noErr; }
// An unusual result, so the test can tell that it comes back unchanged.
OSErr refuseNew(Point*, TXObjectHandle) { return -4; }
// Sets the size through the pointer, as a creation routine may when the caller asks for 0 by 0.
OSErr growNew(Point* size, TXObjectHandle) {
  *size = Point{10, 20};
  return noErr;
}
// Fills in neither type nor data; the result alone tells the caller to use the handle the object
// already has.
OSErr ownData(SInt16, FlavorType*, Handle*, TXObjectHandle) { return kTXErrUseOwnData; }

class Objects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  // The global table lives for the process; each test starts without one.
  void TearDown() override {
    if (_txGlobalObjectHandlerTable) DisposeHandle(_txGlobalObjectHandlerTable);
    _txGlobalObjectHandlerTable = nullptr;
  }
  // Inserts with a size of 0 by 0, which leaves the choice to the type's creation routine or the
  // defaults. The new data handle belongs to the object once the insertion succeeds.
  TXObjectHandle insert(SInt32 offset, OSType type, const char* data = "dat") {
    EXPECT_EQ(_TXInsertObjectAtOffset(offset, type, BytesHandle(data), Point{0, 0}, rec_), noErr);
    TXObjectHandle object = nullptr;
    EXPECT_EQ(TXGetObjectAtOffset(offset, &object, rec_), noErr);
    return object;
  }
  CurrentWorld world_;
  // Members are destroyed after TearDown has run, so the record outlives the global handler table.
  TestRecord rec_;
};

TEST_F(Objects, AnUnregisteredTypeUsesTheDefaults) {
  rec_.setText("ab");
  TXObjectHandle object = insert(1, kTest);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(rec_.text(), "a\x01" "b");
  // The size asked for was 0 by 0; without a creation routine it becomes 32 by 32.
  EXPECT_EQ(TXGetObjectSize(object).v, 32);
  EXPECT_EQ(TXGetObjectSize(object).h, 32);
  EXPECT_EQ(TXGetObjectRefCon(object), 0u);
  EXPECT_EQ(TXGetObjectOffset(object), 1);
  EXPECT_FALSE(_TXClickObject(Point{1, 1}, 0, 0, object));
  EXPECT_FALSE(_TXHoverObject(0, Point{1, 1}, nullptr, object));
  FlavorType type = 0;
  Handle data = NewHandle(0);
  // Starts as true so that the false below must have been written. The data is the object's own
  // handle, and a caller that disposed it would leave the object with a dead one.
  Boolean dispose = true;
  ASSERT_EQ(_TXStreamObject(2, &type, &data, &dispose, object), noErr);
  EXPECT_EQ(type, kTest);
  EXPECT_EQ(data, TXGetObjectDataHandle(object));
  EXPECT_FALSE(dispose);
  // Drawn as a framed box standing on the pen's baseline (2 above it here); the pen moves on
  // by the width.
  (**object).size = Point{4, 5};
  (**object).baseline = 2;
  {
    TestWorld world(32, 8, 8);
    MoveTo(1, 7);
    ASSERT_EQ(_TXDrawObject(object), noErr);
    Point pen{};
    GetPen(&pen);
    // The pen started at 1 and the object is 5 wide.
    EXPECT_EQ(pen.h, 6);
    EXPECT_EQ(pen.v, 7);
    // The pen is at row 7 and the baseline is 2, so the box ends above row 5. With height 4 it
    // fills rows 1 to 4, and with width 5 columns 1 to 5.
    const std::vector<std::string> expected = {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"};
    EXPECT_EQ(world.rows(Rect{0, 0, 6, 8}), expected);
  }
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Objects, HandlersOfTheRecordComeBeforeGlobalOnes) {
  ASSERT_EQ(TXInstallObjectHandler(kTest, kTXObjectDraw, TXHandlerValue(otherDraw), nullptr), noErr);
  ASSERT_EQ(TXInstallObjectHandler(kTest, kTXObjectDraw, TXHandlerValue(countDraw), rec_), noErr);
  ASSERT_EQ(TXInstallObjectHandler(kTest, kTXObjectRefCon, 77, rec_), noErr);
  ASSERT_EQ(TXInstallObjectHandler(kOther, kTXObjectNew, TXHandlerValue(growNew), nullptr), noErr);
  OSType type = 0;
  // The record's types come first, then the global ones. A type in both tables is listed twice;
  // duplicates are not merged.
  const OSType listed[] = {kTest, kTest, kOther};
  for (SInt32 i = 0; i < 3; ++i) {
    EXPECT_EQ(_TXGetIndObjectType(i, &type, rec_), noErr);
    EXPECT_EQ(type, listed[i]);
  }
  EXPECT_EQ(_TXGetIndObjectType(3, &type, rec_), kTXErrUnknownObjectType);
  // A failed lookup clears the type instead of leaving the last one found.
  EXPECT_EQ(type, 0u);
  EXPECT_EQ(_TXGetIndObjectType(-1, &type, rec_), kTXErrUnknownObjectType);

  rec_.setText("xy");
  TXObjectHandle object = insert(0, kTest);
  // The value installed under kTXObjectRefCon is no routine: it becomes the reference constant of
  // new objects.
  EXPECT_EQ(TXGetObjectRefCon(object), 77u);
  drawCalls = 0;
  // The first call of countDraw returns 1. The global otherDraw would have given 0.
  EXPECT_EQ(_TXDrawObject(object), 1);
  TXObjectHandle other = insert(2, kOther);
  EXPECT_EQ(TXGetObjectSize(other).v, 10);
  EXPECT_EQ(TXGetObjectSize(other).h, 20);
  // This differs from an unregistered type, which gets the framed box: once a type has an entry, a
  // missing draw routine means no drawing.
  EXPECT_EQ(_TXDrawObject(other), noErr);  // a table without a draw routine draws nothing
}

TEST_F(Objects, HandlerTableErrors) {
  // Any value but 0 will do; it shows that a failed lookup clears the result.
  TXObjectHandlerValue value = 5;
  EXPECT_EQ(TXGetObjectHandler(kTest, kTXObjectDraw, &value, rec_), kTXErrUnknownObjectType);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(TXRemoveObjectHandler(kTest, kTXObjectDraw, 0, rec_), kTXErrUnknownObjectType);
  ASSERT_EQ(TXInstallObjectHandler(kTest, kTXObjectDraw, TXHandlerValue(countDraw), rec_), noErr);
  // Now that the type is known, a selector that does not exist gives paramErr, while a valid one
  // without a routine gives kTXErrHandlerNotFound.
  EXPECT_EQ(TXInstallObjectHandler(kTest, fourcc("nope"), 1, rec_), paramErr);
  EXPECT_EQ(TXGetObjectHandler(kTest, fourcc("nope"), &value, rec_), paramErr);
  EXPECT_EQ(TXGetObjectHandler(kTest, kTXObjectClick, &value, rec_), kTXErrHandlerNotFound);
  // Removal names the routine it expects to find. With another one installed it is refused, and
  // the next lookup shows that countDraw is still there.
  EXPECT_EQ(TXRemoveObjectHandler(kTest, kTXObjectDraw, TXHandlerValue(otherDraw), rec_), kTXErrHandlerNotFound);
  EXPECT_EQ(TXGetObjectHandler(kTest, kTXObjectDraw, &value, rec_), noErr);
  EXPECT_EQ(value, TXHandlerValue(countDraw));
  EXPECT_EQ(TXRemoveObjectHandler(kTest, kTXObjectDraw, TXHandlerValue(countDraw), rec_), noErr);
  EXPECT_EQ(TXGetObjectHandler(kTest, kTXObjectDraw, &value, rec_), kTXErrHandlerNotFound);
  EXPECT_EQ(_TXLookupObjectType((*rec_.rec())->hObjectHandlers, kTest), 0);  // the entry stays
}

TEST_F(Objects, AFailingNewRoutineLeavesNothingBehind) {
  rec_.setText("ab");
  ASSERT_EQ(TXInstallObjectHandler(kTest, kTXObjectNew, TXHandlerValue(refuseNew), rec_), noErr);
  Handle data = BytesHandle("data");
  // The routine's own result comes back unchanged, and the byte for the object is not left in the
  // text.
  EXPECT_EQ(_TXInsertObjectAtOffset(1, kTest, data, Point{0, 0}, rec_), -4);
  EXPECT_EQ(rec_.text(), "ab");
  EXPECT_EQ(TXFindNextObject(-1, nullptr, rec_), -1);
  EXPECT_EQ(RecordProblems(rec_), "");
  EXPECT_TRUE(IsHandleValid(data));  // still the caller's
  DisposeHandle(data);
}

TEST_F(Objects, AStreamRoutineMayHandOutTheObjectsOwnData) {
  rec_.setText("a");
  ASSERT_EQ(TXInstallObjectHandler(kTest, kTXObjectStream, TXHandlerValue(ownData), rec_), noErr);
  TXObjectHandle object = insert(1, kTest);
  TXStreamedObject streamed{};
  // The routine asked for the object's own data, so the handle is passed on with dispose false.
  ASSERT_EQ(_TXGetStreamedObject(0, object, &streamed), noErr);
  EXPECT_EQ(streamed.data, TXGetObjectDataHandle(object));
  EXPECT_FALSE(streamed.dispose);
  // Because dispose is false, the release must leave the handle alone; the object still uses it.
  _TXReleaseStreamedObject(&streamed);
  EXPECT_TRUE(IsHandleValid(TXGetObjectDataHandle(object)));
}

TEST_F(Objects, SearchesFindObjectsAroundAnOffset) {
  rec_.setText("abc");
  // The first object makes the text 4 bytes long, so offset 4 is then its end.
  TXObjectHandle first = insert(0, kTest), last = insert(4, kTest);  // text: ^abc^
  TXObjectHandle found = nullptr;
  // For a backward search -1 means from the end of the text; for a forward one it means from
  // before the first byte, so an object at 0 is found.
  EXPECT_EQ(TXFindPreviousObject(-1, &found, rec_), 4);
  EXPECT_EQ(found, last);
  // The search is strictly before the given offset, so the object at 0 does not find itself, and
  // the result is set to null.
  EXPECT_EQ(TXFindPreviousObject(0, &found, rec_), -1);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(TXFindNextObject(-1, &found, rec_), 0);
  EXPECT_EQ(found, first);
  EXPECT_EQ(TXFindNextObject(4, &found, rec_), -1);  // never the sentinel
  EXPECT_EQ(TXGetObjectAtOffset(1, &found, rec_), kTXErrNoObject);
  EXPECT_EQ(TXGetObjectAtOffset(0, &found, nullptr), kTXErrNoObject);
  (*rec_.rec())->selStart = 4;
  (*rec_.rec())->selEnd = 5;
  // The selection 4-5 covers exactly the object's byte. Widened to 3-5 it takes in the "c" as well
  // and no longer counts as a selected object.
  EXPECT_EQ(TXGetSelectedObject(&found, rec_), noErr);
  EXPECT_EQ(found, last);
  (*rec_.rec())->selStart = 3;
  EXPECT_EQ(TXGetSelectedObject(&found, rec_), kTXErrNoObject);
  EXPECT_EQ(found, nullptr);
}

// Positions count from 1 in text order; the closing entry is the last one.
TEST_F(Objects, ObjectsAreFoundByTheirPlaceAndTheirDataByItsPlace) {
  rec_.setText("abc");
  TXObjectHandle first = insert(0, kTest), last = insert(4, kOther);  // text: ^abc^
  EXPECT_EQ(TXGetObjectIndex(TXGetObjectDataHandle(first), rec_), 1);
  EXPECT_EQ(TXGetObjectIndex(TXGetObjectDataHandle(last), rec_), 2);
  Handle stranger = NewHandle(1);
  // Positions start at 1, which leaves 0 free to mean that no object has this data. A null handle
  // gives the same answer.
  EXPECT_EQ(TXGetObjectIndex(stranger, rec_), 0);
  DisposeHandle(stranger);
  EXPECT_EQ(TXGetObjectIndex(nullptr, rec_), 0);
  TXObjectHandle found = nullptr;
  EXPECT_TRUE(TXGetObjectByIndex(rec_, 2, &found));
  EXPECT_EQ(found, last);
  // With two objects, place 3 is the closing entry. The call succeeds for it, so a caller that
  // wants real objects must check hNext.
  EXPECT_TRUE(TXGetObjectByIndex(rec_, 3, &found));
  EXPECT_EQ((**found).hNext, nullptr);
  for (const SInt32 outside : {0, 4, -1}) {
    EXPECT_FALSE(TXGetObjectByIndex(rec_, outside, &found));
    EXPECT_EQ(found, nullptr);
  }
}

// Objects come into the list in text order wherever they are inserted, and text put before,
// between and after them moves just those after it.
TEST_F(Objects, TheListStaysInTextOrderAsObjectsAndTextGoIn) {
  rec_.setText("abc");
  // The insertions run from left to right and use the offsets of the moment: abc^, then ^abc^,
  // then ^a^bc^. The objects end up at 0, 2 and 5.
  TXObjectHandle end = insert(3, kTest), start = insert(0, kTest), middle = insert(2, kOther);  // ^a^bc^
  // Text put in at an object's own offset goes before it, so the last object moves from 5 to 7.
  ASSERT_EQ(_TXInsertText(5, "xy", 2, rec_), noErr);  // ^a^bcxy^
  // This moves all three by one more, to 1, 3 and 8.
  ASSERT_EQ(_TXInsertText(0, "z", 1, rec_), noErr);   // z^a^bcxy^
  std::vector<std::pair<TXObjectHandle, SInt32>> listed;
  TXObjectHandle o = (*rec_.rec())->hObjectList;
  // The loop stops with o on the closing entry, which the check after it relies on.
  for (; (**o).hNext; o = (**o).hNext) listed.emplace_back(o, (**o).offset);
  EXPECT_EQ(listed, (std::vector<std::pair<TXObjectHandle, SInt32>>{{start, 1}, {middle, 3}, {end, 8}}));
  EXPECT_EQ((**o).offset, TXGetTextLength(rec_) + 1) << "the sentinel stays past the end";
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Objects, PropertiesAreKeptPerObject) {
  rec_.setText("a");
  TXObjectHandle object = insert(0, kTest);
  SInt32 size = 0;
  EXPECT_EQ(TXGetObjectPropertySize(object, kTest, kOther, &size), kTXErrCollectionItemNotFound);
  EXPECT_EQ(TXRemoveObjectProperty(object, kTest, kOther), kTXErrCollectionItemNotFound);
  ASSERT_EQ(TXSetObjectProperty(object, kTest, kOther, 3, "abc"), noErr);
  // Setting the same property again replaces it, length included: 2 bytes remain, not 3.
  ASSERT_EQ(TXSetObjectProperty(object, kTest, kOther, 2, "xy"), noErr);
  char buffer[4] = {};
  // The buffer has room for 4 bytes, and size reports the 2 that are stored.
  EXPECT_EQ(TXGetObjectProperty(object, kTest, kOther, 4, &size, buffer), noErr);
  EXPECT_EQ(size, 2);
  EXPECT_EQ(std::string(buffer, 2), "xy");
  EXPECT_EQ(TXRemoveObjectProperty(object, kTest, kOther), noErr);
  EXPECT_EQ(TXGetObjectPropertySize(object, kTest, kOther, &size), kTXErrCollectionItemNotFound);
}

}  // namespace
