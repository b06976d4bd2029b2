// Embedded objects in edited text: inserting with undo, a failed creation, frames, undoable size
// changes, hits on an object, and the cursor over text, objects and a draggable selection.
#include "editsupport.h"

#include "platform/core/memory.h"
#include "platform/core/draw/region.h"
#include "shell/textrecordflags.h"
#include "platform/gui/cursors.h"
#include "textengine/editing/txcursor.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objectgeometry.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"

#include "textsupport.h"

#include <gtest/gtest.h>

namespace {

// Stands in for a creation routine that runs out of memory.
OSErr refuseToCreate(Point*, TXObjectHandle) { return memFullErr; }

class ObjectEditing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  // TXInsertObject takes no offset and inserts at the selection, so the caret is set first. Point
  // is height then width. If the lookup fails, the result stays null.
  static TXObjectHandle insertBox(EditRecord& rec, SInt32 at, SInt16 height, SInt16 width) {
    TXSetSelection(at, at, rec);
    EXPECT_EQ(TXInsertObject(fourcc("BOXX"), NewHandle(4), Point{height, width}, rec), noErr);
    TXObjectHandle object = nullptr;
    EXPECT_EQ(TXGetObjectAtOffset(at, &object, rec), noErr);
    return object;
  }
};

TEST_F(ObjectEditing, InsertingAnObjectUndoesAndAFailedCreationLeavesNothing) {
  EditRecord rec("ab", kUndoFeatures);
  insertBox(rec, 1, 20, 30);
  // An object is the single byte 1 in the text. The literal is split because "\x01b" would be read
  // as one hexadecimal escape.
  EXPECT_EQ(rec.text(), "a\x01" "b");
  EXPECT_EQ(rec.selection(), std::make_pair(2, 2));
  EXPECT_EQ(TXUndo(rec), noErr);
  EXPECT_EQ(rec.text(), "ab");
  EXPECT_EQ(RecordProblems(rec), "");

  ASSERT_EQ(TXInstallObjectHandler(fourcc("FAIL"), kTXObjectNew, TXHandlerValue(refuseToCreate), rec), noErr);
  Handle data = NewHandle(4);
  EXPECT_EQ(TXInsertObject(fourcc("FAIL"), data, Point{0, 0}, rec), memFullErr);
  // A failed insertion leaves the data with the caller, who must dispose it; after a successful
  // one the object has it.
  DisposeHandle(data);
  EXPECT_EQ(rec.text(), "ab");
  EXPECT_EQ(RecordProblems(rec), "");
  EXPECT_EQ(TXUndo(rec), noErr);  // the recorded action removes nothing
  EXPECT_EQ(rec.text(), "ab");
}

TEST_F(ObjectEditing, FramesFollowSizeAndBaselineChangesThatUndo) {
  EditRecord rec("ab", kUndoFeatures);
  TXObjectHandle box = insertBox(rec, 1, 20, 30);
  LongRect frame{};
  ASSERT_EQ(TXGetObjectFrame(box, &frame), noErr);
  // The ascent without its paragraph-start flag is the baseline of the first line, where an object
  // with baseline 0 has its bottom edge.
  const SInt32 ascent = TXLines(rec)[0].lineAscent & ~kTXParagraphStartBit;
  EXPECT_EQ(frame.bottom, ascent);
  EXPECT_EQ(frame.bottom - frame.top, 20);
  EXPECT_EQ(frame.right - frame.left, 30);
  const UInt32 count = TXGetModCount(rec);
  EXPECT_EQ(TXSetObjectSize(box, Point{20, 30}), noErr);
  EXPECT_EQ(TXGetModCount(rec), count);  // unchanged: nothing recorded
  // 12 is the new width and 4 the baseline, which lifts the frame that far above the line's own.
  // The ascent is read again below because the line is laid out anew.
  const TXObjectPlacement placement{10, 12, 4};
  EXPECT_EQ(TXSetObjectPlacement(box, &placement), noErr);
  ASSERT_EQ(TXGetObjectFrame(box, &frame), noErr);
  EXPECT_EQ(frame.bottom, (TXLines(rec)[0].lineAscent & ~kTXParagraphStartBit) - 4);
  EXPECT_EQ(frame.right - frame.left, 12);
  EXPECT_EQ(TXGetUndoInfo(nullptr, rec), actionKindObjectPlacement);
  // The placement is one action: a single undo brings back both the size and the baseline.
  EXPECT_EQ(TXUndo(rec), noErr);
  EXPECT_EQ(TXGetObjectSize(box).h, 30);
  EXPECT_EQ(TXGetObjectBaseline(box), 0);
}

TEST_F(ObjectEditing, HitsOnAnObjectAndJustRightOfIt) {
  EditRecord rec("ab", kUndoFeatures);
  TXObjectHandle box = insertBox(rec, 1, 20, 30);
  LongRect frame{};
  ASSERT_EQ(TXGetObjectFrame(box, &frame), noErr);
  SInt8 edge = 0;
  // The middle of the 30-pixel width. A hit on the body gives the object's own offset, and edge 2
  // marks it as an object hit.
  const LongPoint body{frame.top + 5, frame.left + 15};
  EXPECT_EQ(TXGetOffset(&body, &edge, rec), 1);
  EXPECT_EQ(edge, 2);
  // One pixel past the right side already counts as the position after the object, offset 2.
  const LongPoint right{frame.top + 5, frame.right + 1};
  EXPECT_EQ(TXGetOffset(&right, &edge, rec), 2);
}

TEST_F(ObjectEditing, TheCursorIsAnIBeamOverTextAndAnArrowOverADraggableSelection) {
  EditRecord rec("hello world", 1u << featureDragAndDrop);
  RgnHandle mouseRgn = NewRgn();
  // Much larger than the view, so that the narrowing done by TXAdjustCursor can be seen.
  SetRectRgn(mouseRgn, -1000, -1000, 1000, 1000);
  // InitCursor sets the arrow, so the I-beam found next must come from TXAdjustCursor.
  InitCursor();
  EXPECT_TRUE(TXAdjustCursor(Point{5, 5}, mouseRgn, rec));
  EXPECT_EQ(CurrentCursorShape(), SInt32(kThemeIBeamCursor));
  Rect bounds;
  GetRegionBounds(mouseRgn, &bounds);
  EXPECT_EQ(bounds.bottom, 100);  // narrowed to the view
  // At 150 the point lies below the view, whose bottom is 100, so the cursor is left to others.
  // The region may be null.
  EXPECT_FALSE(TXAdjustCursor(Point{150, 5}, nullptr, rec));

  TXSetSelection(0, 5, rec);
  (*TXHandle(rec))->clickEdge = 2;  // the last click hit an object: no waiting for a double click
  LongPoint p{};
  // Offset 2 lies inside the selection 0-5, so the point found here is over text that can be
  // dragged.
  TXGetPoint(2, 1, &p, nullptr, rec);
  EXPECT_TRUE(TXAdjustCursor(Point{SInt16(p.v + 2), SInt16(p.h)}, nullptr, rec));
  EXPECT_EQ(CurrentCursorShape(), SInt32(kThemeArrowCursor));
  DisposeRgn(mouseRgn);
}

}  // namespace
