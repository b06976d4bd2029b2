// Clicks in text records: caret, word and paragraph clicks, shift extension, dragging out a
// selection, a click loop that stops tracking, clicks on embedded objects, and the standard click
// loop's scrolling toward the mouse.
#include "editsupport.h"

#include "platform/core/memory.h"
#include "platform/gui/events.h"
#include "shell/globals.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/objects/objectgeometry.h"
#include "textengine/objects/textclicks.h"
#include "textengine/txarrays.h"
#include "textengine/txhooks.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "tools/simulatedmouse.h"

#include "textsupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr UInt32 kLater = 1000;  // ticks: well past any double-click time

// A point just inside the character at the offset, so that it hits that offset.
Point pointAt(SInt32 offset, TXHandle rec) {
  LongPoint p{};
  SInt16 height = 0;
  TXGetPoint(offset, 1, &p, &height, rec);
  return Point{SInt16(p.v + height / 2), SInt16(p.h + 1)};
}

class Clicks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override { mainglobals.dragspeed = 0; }

  // A press and release at the offset: the button is up at once.
  static void click(TXHandle rec, SInt32 offset, UInt32 when, UInt16 modifiers = 0) {
    const Point p = pointAt(offset, rec);
    startmouse(senderclick, p, p);
    TXClick(p, modifiers, when, rec);
  }
  // A press at one offset, the button held while the mouse goes to the other.
  static void drag(TXHandle rec, SInt32 from, SInt32 to, UInt32 when, UInt16 modifiers = 0) {
    const Point start = pointAt(from, rec);
    startmouse(senderdrag, start, pointAt(to, rec));
    TXClick(start, modifiers, when, rec);
  }
};

// "one two three\r" is the first paragraph (0-14), "four five" the second; "two" is 4-7, "five"
// 19-23.
TEST_F(Clicks, CountsOfClicksSelectCaretWordAndParagraph) {
  struct Press {
    SInt32 offset;
    UInt32 when;
    UInt16 modifiers;
    bool drags = false;
    SInt32 to = 0;
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;
    std::pair<SInt32, SInt32> selection;
    UInt16 clickCount;
  };
  const std::vector<Case> cases = {
      {"one click places the caret", {{5, 100, 0}}, {5, 5}, 0},
      {"a double click selects the word", {{5, 100, 0}, {5, 110, 0}}, {4, 7}, 1},
      {"a third click the paragraph", {{5, 100, 0}, {5, 110, 0}, {5, 120, 0}}, {0, 14}, 2},
      {"a fourth click still the paragraph", {{5, 100, 0}, {5, 110, 0}, {5, 120, 0}, {5, 130, 0}}, {0, 14}, 3},
      {"a second click elsewhere is a first click", {{5, 100, 0}, {9, 110, 0}}, {9, 9}, 0},
      {"a second click too late is a first click", {{5, 100, 0}, {5, 100 + kLater, 0}}, {5, 5}, 0},
      {"shift extends from the caret", {{5, 100, 0}, {10, 100 + kLater, kTXShiftKey}}, {5, 10}, 0},
      {"shift after a double click extends by words", {{5, 100, 0}, {5, 110, 0}, {20, 100 + kLater, kTXShiftKey}},
       {4, 23}, 1},
      {"shift before a double-clicked word keeps the word", {{20, 100, 0}, {20, 110, 0}, {5, 100 + kLater, kTXShiftKey}},
       {4, 23}, 1},
      {"a drag selects from the press to the release", {{4, 100, 0, true, 13}}, {4, 13}, 0},
      {"a drag backwards selects the same", {{13, 100, 0, true, 4}}, {4, 13}, 0},
      {"a double click held and dragged selects whole words", {{5, 100, 0}, {5, 110, 0, true, 20}}, {4, 23}, 1},
      {"a press in the selection without moving places the caret", {{4, 100, 0, true, 13}, {8, 100 + kLater, 0}},
       {8, 8}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditRecord rec("one two three\rfour five", 1u << featureDragAndDrop);
    for (const Press& p : c.presses) {
      if (p.drags)
        drag(rec, p.offset, p.to, p.when, p.modifiers);
      else
        click(rec, p.offset, p.when, p.modifiers);
    }
    EXPECT_EQ(rec.selection(), c.selection);
    EXPECT_EQ(TXGetClickCount(rec), c.clickCount);
    EXPECT_FALSE((*TXHandle(rec))->flags & flagTracking);
  }
}

TEST_F(Clicks, AClickLoopThatSaysStopEndsTrackingWhereTheMouseWas) {
  EditRecord rec("one two three");
  const TXClickLoopProcPtr stop = [](TXHandle) -> Boolean { return false; };
  ASSERT_EQ(TXSetInfo(fourcc("clik"), &stop, rec), noErr);
  drag(rec, 4, 13, 100);
  EXPECT_EQ(rec.selection(), (std::pair<SInt32, SInt32>{4, 4}));
}

// A real press whose moves and release already wait in the queue: each step hands the click loop
// the point it went to, and the selection ends where the button went up.
TEST_F(Clicks, ARealPressFollowsItsQueuedMovesToWhereTheButtonWentUp) {
  EditRecord rec("one two three");
  static std::vector<std::pair<SInt16, SInt16>> seen;
  seen.clear();
  const TXClickLoopProcPtr record = [](TXHandle) -> Boolean {
    seen.emplace_back(_txTrackedMouse.v, _txTrackedMouse.h);
    return true;
  };
  ASSERT_EQ(TXSetInfo(fourcc("clik"), &record, rec), noErr);
  const Point press = pointAt(2, rec), first = pointAt(5, rec), second = pointAt(9, rec), release = pointAt(12, rec);
  FlushEvents(everyEvent, 0);
  PostEventRecord(EventRecord{mouseDown, 0, 100, press, 0});
  EventRecord down{};
  ASSERT_TRUE(GetNextEvent(mDownMask, &down));
  PostMouseMove(first, 101);
  PostMouseMove(second, 102);
  PostEventRecord(EventRecord{mouseUp, 0, 103, release, 0});
  startmouse(senderreal, press, press);
  TXClick(press, 0, 100, rec);
  FlushEvents(everyEvent, 0);
  EXPECT_EQ(rec.selection(), (std::pair<SInt32, SInt32>{2, 12}));
  EXPECT_EQ(seen, (std::vector<std::pair<SInt16, SInt16>>{{press.v, press.h}, {first.v, first.h}, {second.v, second.h}}));
}

TEST_F(Clicks, AnObjectsBodySelectsItAndAHandlerThatTakesTheClickKeepsTheSelection) {
  // The handler is a plain function: it answers and counts through statics, set for each run.
  static bool takes;
  static int offered;
  takes = false;
  offered = 0;
  const TXClickObjectProcPtr handler = [](Point, UInt16, UInt32, TXObjectHandle) -> Boolean {
    ++offered;
    return takes;
  };
  EditRecord rec("ab");
  ASSERT_EQ(TXInstallObjectHandler(fourcc("BOXX"), kTXObjectClick, TXHandlerValue(handler), rec), noErr);
  TXSetSelection(2, 2, rec);
  ASSERT_EQ(TXInsertObject(fourcc("BOXX"), NewHandle(4), Point{20, 30}, rec), noErr);
  TXObjectHandle box = nullptr;
  ASSERT_EQ(TXGetObjectAtOffset(2, &box, rec), noErr);
  LongRect frame{};
  ASSERT_EQ(TXGetObjectFrame(box, &frame), noErr);
  const Point body{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  const auto clickBody = [&](UInt32 when) {
    startmouse(senderclick, body, body);
    TXClick(body, 0, when, rec);
  };

  click(rec, 0, 100);
  clickBody(100 + kLater);
  EXPECT_EQ(rec.selection(), (std::pair<SInt32, SInt32>{2, 3}));
  EXPECT_GT(offered, 0);

  takes = true;
  click(rec, 0, 100 + 2 * kLater);
  clickBody(100 + 3 * kLater);
  EXPECT_EQ(rec.selection(), (std::pair<SInt32, SInt32>{0, 0}));
  // The click the object took never starts a double click.
  clickBody(100 + 3 * kLater + 1);
  EXPECT_EQ(TXGetClickCount(rec), 0);
  EXPECT_EQ(rec.selection(), (std::pair<SInt32, SInt32>{0, 0}));
}

// The view is the top 30 pixels of a 100 by 100 record whose text runs far below it.
TEST_F(Clicks, TheStandardClickLoopScrollsTowardTheMouseByHalfItsDistance) {
  struct Case {
    const char* name;
    SInt16 mouseV;
    SInt32 scrolledFirst;  // how far the text is scrolled up before
    bool autoScroll;
    SInt32 shift;  // the destination's move
  };
  const std::vector<Case> cases = {
      {"9 pixels below scrolls up by 4", 39, 0, true, -4},
      {"200 pixels below by at most 50", 230, 0, true, -50},
      {"9 pixels above scrolls down by 5", -9, 40, true, 5},
      {"above never past the text's top", -100, 3, true, 3},
      {"inside the view nothing", 15, 40, true, 0},
      {"above with nothing hidden nothing", -9, 0, true, 0},
      {"without auto-scroll nothing", 230, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditRecord rec("1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12", c.autoScroll ? 1u << featureAutoScroll : 0);
    const LongRect view{0, 0, 30, 100};
    TXSetViewRect(&view, rec);
    TXScroll(0, -c.scrolledFirst, rec);
    const SInt32 top = (*TXHandle(rec))->destRect.top;
    _txTrackedMouse = Point{c.mouseV, 50};
    EXPECT_TRUE(_TXStdClickLoop(rec));
    EXPECT_EQ((*TXHandle(rec))->destRect.top - top, c.shift);
  }
}

TEST_F(Clicks, TheStandardClickLoopStopsAtTheTextsEnd) {
  EditRecord rec("1\r2\r3\r4\r5\r6", 1u << featureAutoScroll);
  const LongRect view{0, 0, 30, 100};
  TXSetViewRect(&view, rec);
  const LongRect dest = (*TXHandle(rec))->destRect;
  TXScroll(0, -((dest.bottom - dest.top) - 30), rec);
  const SInt32 top = (*TXHandle(rec))->destRect.top;
  _txTrackedMouse = Point{100, 50};
  _TXStdClickLoop(rec);
  EXPECT_EQ((*TXHandle(rec))->destRect.top, top);
}

}  // namespace

// Wrapped script lines indented 2 × 4 spaces of 3 pixels: "alpha beta " is the first line,
// "gamma delta " (11-23) the second, "epsilon" (23-30) begins the third. A point left of the
// indentation's end lands on the line's first character, so a double click there takes the line's
// first word and not the previous line's last one, also where the held mouse goes.
TEST_F(Clicks, APointInTheAutomaticIndentationCountsAsOnTheLinesFirstCharacter) {
  EditRecord rec("alpha beta gamma delta epsilon zeta eta theta", 0, 80);
  (*TXHandle(rec))->refCon |= kTXRefConAutoIndent;
  ASSERT_EQ(TXSetUserInfo(fourcc("TSIZ"), 2, rec), noErr);
  ASSERT_EQ(TXSetUserInfo(fourcc("EMSP"), 3, rec), noErr);
  ASSERT_EQ(TXCalText(rec), noErr);
  ASSERT_EQ(TXLines(rec)[1].lineStart, 11);
  ASSERT_EQ(TXLines(rec)[2].lineStart, 23);
  for (SInt32 line = 1; line < 3; ++line) TXLines(rec)[line].lineIndentLevel = 4;
  const SInt16 left = SInt16((*TXHandle(rec))->destRect.left), indentEnd = SInt16(left + 2 * 4 * 3);
  const auto onLine = [&](SInt32 line, SInt16 h) {
    LongPoint p{};
    SInt16 height = 0;
    TXGetPoint(TXLines(rec)[line].lineStart, 1, &p, &height, rec);
    return Point{SInt16(p.v + height / 2), h};
  };
  const struct {
    const char* name;
    Point press, release;
    std::pair<SInt32, SInt32> selection;
  } cases[] = {
      {"at the left edge", onLine(1, left), onLine(1, left), {11, 16}},
      {"just inside the indentation", onLine(1, SInt16(indentEnd - 1)), onLine(1, SInt16(indentEnd - 1)), {11, 16}},
      {"held into the next line's indentation", onLine(1, SInt16(indentEnd + 2)), onLine(2, left), {11, 30}},
  };
  UInt32 when = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    when += kLater;
    startmouse(senderclick, c.press, c.press);
    TXClick(c.press, 0, when, rec);
    startmouse(senderdrag, c.press, c.release);
    TXClick(c.press, 0, when + 1, rec);
    EXPECT_EQ(rec.selection(), c.selection);
  }
}
