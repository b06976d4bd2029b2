// Drags arriving at a text record in a real window: the drag caret while tracking, drops of
// another drag's text, and the record's own selection moved or copied within it, with undo.
#include "editsupport.h"

#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/core/textencoding.h"
#include "platform/gui/drag.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "tests/platformgui/windowsupport.h"
#include "textengine/editing/txdrag.h"
#include "textengine/editing/txdragreceive.h"
#include "textengine/editing/txdrop.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/txarrays.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr Rect kContent{40, 40, 140, 240};  // the window's content, global

struct Tracked {
  DragTrackingMessage message;
  SInt32 caret;  // the drag caret's offset when it is shown, else -1
};

// A record over the whole content of a shown window, receiving every drag over it.
class DropTarget {
 public:
  explicit DropTarget(const char* text, UInt32 features = kUndoFeatures) : window_(kContent) {
    DrainEvents();
    rec_ = NewRecordOverWindow(window_, kContent, text, features);
    EXPECT_NE(rec_, nullptr);
    current_ = this;
    EXPECT_EQ(InstallTrackingHandler(track, window_, nullptr), noErr);
    EXPECT_EQ(InstallReceiveHandler(receive, window_, nullptr), noErr);
  }
  ~DropTarget() {
    RemoveTrackingHandler(track, window_);
    RemoveReceiveHandler(receive, window_);
    TXDispose(rec_);
    current_ = nullptr;
  }
  DropTarget(const DropTarget&) = delete;
  DropTarget& operator=(const DropTarget&) = delete;

  operator TXHandle() const { return rec_; }
  std::string text() const { return std::string(TXTextPtr(rec_), size_t((*rec_)->textLength)); }
  std::pair<SInt32, SInt32> selection() const { return {(*rec_)->selStart, (*rec_)->selEnd}; }

  // The global point just inside the character at the offset.
  Point globalAt(SInt32 offset) const {
    LongPoint p{};
    SInt16 height = 0;
    TXGetPoint(offset, 1, &p, &height, rec_);
    return Point{SInt16(kContent.top + p.v + height / 2), SInt16(kContent.left + p.h + 1)};
  }

  std::vector<Tracked> tracked;
  OSErr received = 1;

 private:
  static OSErr track(DragTrackingMessage message, WindowRef, void*, DragRef drag) {
    const OSErr err = TXTrackDrag(message, drag, current_->rec_);
    const TXRec& r = **current_->rec_;
    if (message == kDragTrackingInWindow || message == kDragTrackingLeaveWindow)
      current_->tracked.push_back({message, (r.flags & flagDragCaretShown) ? r.dragCaretOffset : -1});
    return err;
  }
  static OSErr receive(WindowRef, void*, DragRef drag) { return current_->received = TXReceiveDrag(drag, current_->rec_); }

  static inline DropTarget* current_ = nullptr;
  TestWindow window_;
  TXHandle rec_ = nullptr;
};

class DragReceive : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureWindowApplication(); }
  void TearDown() override { SetDragRouteForTesting({}, false); }
};

// Another program's drag of text through the points, dropped at the last when drop is set.
bool dragtext(const char* text, std::vector<DragRouteStep> route, bool drop) {
  DragRef drag = nullptr;
  EXPECT_EQ(NewDrag(&drag), noErr);
  AddDragItemFlavor(drag, 1, fourcc("TEXT"), text, Size(std::strlen(text)), 0);
  SetDragRouteForTesting(std::move(route), drop);
  const EventRecord down{mouseDown, 0, 0, Point{5, 5}, 0};
  const OSErr err = TrackDrag(drag, &down, nullptr);
  DisposeDrag(drag);
  return err == noErr;
}

// The record's own selection dragged from its middle to the offset; option held at the drop
// when copying.
bool dragselection(DropTarget& target, SInt32 start, SInt32 end, SInt32 to, UInt16 dropKeys) {
  TXSetSelection(start, end, target);
  const Point from = target.globalAt((start + end) / 2);
  SetDragRouteForTesting({{Point{SInt16(from.v), SInt16(from.h + 20)}, dropKeys}, {target.globalAt(to), dropKeys}},
                         true);
  const Point local{SInt16(from.v - kContent.top), SInt16(from.h - kContent.left)};
  return _TXDrag(local, 0, TickCount(), target) == noErr;
}

}  // namespace

TEST_F(DragReceive, AcceptanceNeedsTextUnicodeOrAnObjectTypeInEveryItem) {
  DropTarget target("one");
  const struct Case {
    const char* name;
    std::vector<FlavorType> itemFlavors;  // one item each
    bool accepted;
  } cases[] = {
      {"no items", {}, true},
      {"text", {fourcc("TEXT")}, true},
      {"unicode text", {fourcc("utxt")}, true},
      {"an unknown flavor", {fourcc("zzzz")}, false},
      {"one good item, one not", {fourcc("TEXT"), fourcc("zzzz")}, false},
  };
  for (const Case& c : cases) {
    DragRef drag = nullptr;
    ASSERT_EQ(NewDrag(&drag), noErr);
    DragItemRef item = 1;
    for (FlavorType f : c.itemFlavors) AddDragItemFlavor(drag, item++, f, "x", 1, 0);
    EXPECT_EQ(bool(TXCanAcceptDrag(drag, target)), c.accepted) << c.name;
    DisposeDrag(drag);
  }
  TXFeatureFlag(featureReadOnly, 1, target);
  DragRef drag = nullptr;
  ASSERT_EQ(NewDrag(&drag), noErr);
  EXPECT_FALSE(TXCanAcceptDrag(drag, target));
  DisposeDrag(drag);
}

// Another program's text comes as utxt and as TEXT, "?" in the TEXT for what Mac Roman lacks: the
// Japanese drops from the Unicode in the Japanese script, text Mac Roman holds from the TEXT.
TEST_F(DragReceive, AnotherProgramsTextOfAScriptDropsInThatScript) {
  const struct {
    const char* what;
    std::string utxt, text, dropped;
    ScriptCode script;
  } cases[] = {
      {"Japanese", std::string("\x30\x42\x30\x44", 4), "??", "ab\x82\xA0\x82\xA2", smJapanese},
      {"accented Latin", std::string("\0d\0\xE9", 4), "d\x8E", "abd\x8E", smRoman},
  };
  for (const auto& c : cases) {
    EditRecord rec("ab");
    DragRef drag = nullptr;
    ASSERT_EQ(NewDrag(&drag), noErr);
    AddDragItemFlavor(drag, 1, fourcc("utxt"), c.utxt.data(), Size(c.utxt.size()), 0);
    AddDragItemFlavor(drag, 1, fourcc("TEXT"), c.text.data(), Size(c.text.size()), 0);
    EXPECT_EQ(_TXReceiveDragItem(drag, 1, 2, rec), noErr) << c.what;
    DisposeDrag(drag);
    EXPECT_EQ(rec.text(), c.dropped) << c.what;
    TXRunInfo run{};
    TXGetRunInfo(2, &run, rec);
    EXPECT_EQ(ScriptOfFontFamily(run.runStyle.tsFont), c.script) << c.what;
  }
}

TEST_F(DragReceive, ForeignTextIsDroppedAtTheMouseAndSelectedWithOneUndoableAction) {
  DropTarget target("one two three");
  ASSERT_TRUE(dragtext("XY", {{target.globalAt(2), 0}, {target.globalAt(4), 0}}, true));
  EXPECT_EQ(target.received, noErr);
  EXPECT_EQ(target.text(), "one XYtwo three");
  EXPECT_EQ(target.selection(), std::make_pair(SInt32(4), SInt32(6)));
  Boolean redo = true;
  EXPECT_EQ(TXGetUndoInfo(&redo, target), actionKindDrag);
  ASSERT_EQ(TXUndo(target), noErr);
  EXPECT_EQ(target.text(), "one two three");
  // The caret followed the mouse and was gone once the drag left.
  ASSERT_GE(target.tracked.size(), 2u);
  EXPECT_EQ(target.tracked.front().caret, 2);
  EXPECT_EQ(target.tracked.back().message, kDragTrackingLeaveWindow);
  EXPECT_EQ(target.tracked.back().caret, -1);
}

TEST_F(DragReceive, ADragTakenAwayLeavesTheTextAndNoCaret) {
  DropTarget target("one two three");
  EXPECT_FALSE(dragtext("XY", {{target.globalAt(3), 0}}, false));
  EXPECT_EQ(target.received, 1);  // never asked
  EXPECT_EQ(target.text(), "one two three");
  EXPECT_FALSE((*TXHandle(target))->flags & flagDragCaretShown);
}

// "one two three": "two" is 4-7, "three" 8-13.
TEST_F(DragReceive, TheOwnSelectionMovesOrCopiesAndIsNeverDroppedOntoItself) {
  const struct Case {
    const char* name;
    SInt32 start, end, to;
    UInt16 keys;
    OSErr received;
    const char* text;
    std::pair<SInt32, SInt32> selection;
  } cases[] = {
      {"moved after itself", 4, 7, 13, 0, noErr, "one  threetwo", {10, 13}},
      {"moved before itself", 8, 13, 0, 0, noErr, "threeone two ", {0, 5}},
      {"copied with option", 4, 7, 13, optionKey, noErr, "one two threetwo", {13, 16}},
      {"dropped onto itself", 4, 7, 5, 0, dragNotAcceptedErr, "one two three", {4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropTarget target("one two three");
    dragselection(target, c.start, c.end, c.to, c.keys);
    EXPECT_EQ(target.received, c.received);
    EXPECT_EQ(target.text(), c.text);
    EXPECT_EQ(target.selection(), c.selection);
    if (c.received != noErr) continue;
    // One action undoes the whole drop, the move's deletion with it.
    Boolean redo = true;
    EXPECT_EQ(TXGetUndoInfo(&redo, target), actionKindDrag);
    ASSERT_EQ(TXUndo(target), noErr);
    EXPECT_EQ(target.text(), "one two three");
  }
}

TEST_F(DragReceive, OverItsOwnSelectionTheDragShowsNoCaret) {
  DropTarget target("one two three");
  TXSetSelection(4, 7, target);
  const Point from = target.globalAt(5);
  SetDragRouteForTesting({{Point{SInt16(from.v), SInt16(from.h + 20)}, 0}, {target.globalAt(6), 0},
                          {target.globalAt(10), 0}},
                         false);
  const Point local{SInt16(from.v - kContent.top), SInt16(from.h - kContent.left)};
  EXPECT_NE(_TXDrag(local, 0, TickCount(), target), noErr);
  std::vector<SInt32> carets;
  for (const Tracked& t : target.tracked)
    if (t.message == kDragTrackingInWindow) carets.push_back(t.caret);
  ASSERT_GE(carets.size(), 2u);
  EXPECT_EQ(carets[carets.size() - 2], -1);
  EXPECT_EQ(carets.back(), 10);
  EXPECT_EQ(target.text(), "one two three");
}
