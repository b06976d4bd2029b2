// The open field's scroll bar in pixels: arrow and page presses through the window's input, the
// navigation keys, and the bar drawn for fields that are not open.
#include <gtest/gtest.h>

#include "fields/fielddrawing.h"
#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/fieldscroll.h"
#include "platform/core/memory.h"
#include "platform/gui/controls.h"
#include "platform/gui/events.h"
#include "platform/gui/windoworder.h"
#include "render/offscreen.h"
#include "shell/browseinput.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/fields/fielddoubles.h"
#include "tests/fields/fieldtesting.h"
#include "tests/fields/messagedoubles.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"

// After the engine's headers: Qt's keyword macros would rename their fields.
#include <QTest>
#include <QWindow>

namespace {

using Sent = std::vector<std::string>;

// Scrolls a field of 40 lines by mouse and keyboard and compares the record's destination top, the
// scroll stored in the spot and the messages sent. The fixture opens the field through putupfield,
// so the presses go through the same runedit entry as a click in the program. With the scroll at 0
// the text's top is 22, and a stored scroll of n puts it at 22 - n. The last tests do without an
// open field and work on a spot, or on a record whose bar wefakecontrol draws.
class FieldScroll : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    messages = messagedoubles{};
    fielddouble = fielddoubles{};
    makeoffscreenworld();
    mainglobals.changecount = 0;
    mainglobals.contextclick = 0;
    spots_ = spotlist({fieldspot(301, Rect{20, 20, 120, 220}, longtext(40))});
    window_ = openwindow(spots_);
    ASSERT_EQ(putupfield(window_, spots_, 0), 0);
    rec_ = mainglobals.openfieldrec;
    ASSERT_NE(rec_, nullptr);
    // Opening the field may send messages of its own, which the tests must not count.
    messages.sent.clear();
  }
  void TearDown() override {
    // The field is put down while the globals still name it, because the base teardown resets
    // them. The list is released after that, since the window refers to it until then.
    putdownfieldutil();
    mainglobals.textarrows = 0;
    FieldTest::TearDown();
    releaselist(spots_);
    DisposeOffScreen();
  }

  // Takes v before h like all Points here, while QPoint wants x first. The mouse-down is fetched
  // from the queue before runedit is called, so the press is known to have reached the window.
  void press(Point p) {
    QTest::mouseClick(nativewindow(), Qt::LeftButton, {}, QPoint(p.h, p.v));
    EventRecord down{};
    ASSERT_TRUE(GetNextEvent(mDownMask, &down));
    runedit(stepclick, pointdatum(p), window_);
  }
  SInt32 stored() const { return getfieldscroll(&recordsof<spot>(spots_)[0]); }

  Handle spots_ = nullptr;
  WindowRef window_ = nullptr;
  TXHandle rec_ = nullptr;
};

// The bar runs from 205 to 220 across and from 20 to 120 down, so (115, 212) is in its bottom
// arrow. One step of 10 moves the top from 22 to 12.
TEST_F(FieldScroll, TheDownArrowScrollsOneStepAndSendsScrollFieldOnce) {
  EXPECT_EQ((*rec_)->destRect.top, 22);
  press(Point{115, 212});
  EXPECT_EQ((*rec_)->destRect.top, 12);
  EXPECT_EQ(stored(), 10);
  EXPECT_EQ(messages.sent, (Sent{"scrollField f0"}));
  EXPECT_NE(fieldscrollbar(rec_), nullptr);
}

TEST_F(FieldScroll, TheUpArrowAtTheTopDoesNothing) {
  press(Point{25, 212});
  EXPECT_EQ((*rec_)->destRect.top, 22);
  EXPECT_EQ(stored(), 0);
  EXPECT_TRUE(messages.sent.empty());
}

// The point lies in the bar above the down arrow. The page is 118 - 22 = 96, so the top ends at
// -74.
TEST_F(FieldScroll, APageClickMovesByTheTextAreaHeight) {
  press(Point{100, 212});
  EXPECT_EQ(stored(), pinbot() - pintop());
  EXPECT_EQ(stored(), 96);
  EXPECT_EQ((*rec_)->destRect.top, 22 - 96);
}

TEST_F(FieldScroll, NavigationKeysScrollOnlyWithTextArrows) {
  EXPECT_EQ(handlenavkeys(4), 0);
  mainglobals.textarrows = 1;
  const SInt32 height = TXGetHeight(0, (*rec_)->nLines, rec_);
  // Keys page by the view's height, 119 - 21 = 98, less an overlap of 15, and not by the 96 of a
  // page click. Any text at least 181 high therefore scrolls by 83.
  const SInt32 page = 98;
  EXPECT_EQ(handlenavkeys(12), 1);
  EXPECT_EQ(stored(), std::min(page - 15, height - page));
  EXPECT_EQ(handlenavkeys(4), 1);
  SInt32 maximum = 0;
  recalcfldscroll(spots_, 0, rec_, 0, 0, nullptr, nullptr, &maximum, nullptr);
  EXPECT_EQ(stored(), maximum);
  EXPECT_EQ(handlenavkeys(1), 1);
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(handlenavkeys('a'), 0);
  // Scrolling by key sends no scrollField, unlike the arrow press.
  EXPECT_TRUE(messages.sent.empty());
}

TEST_F(FieldScroll, InAnInactiveWindowTheBarIsInactiveAndTheScrollStays) {
  press(Point{115, 212});
  ASSERT_EQ(stored(), 10);
  // A range in view (the open field scrolls a selection out of view into it): the bar does not
  // follow a caret.
  LongPoint inview{(*rec_)->viewRect.top + 20, (*rec_)->viewRect.left + 5};
  SInt8 edge = 0;
  const SInt32 at = TXGetOffset(&inview, &edge, rec_);
  TXSetSelection(at, at + 3, rec_);
  HiliteWindow(window_, false);
  calfieldrect(spots_);
  EXPECT_EQ(stored(), 10);
  EXPECT_EQ((*rec_)->destRect.top, 12);
  ControlRef bar = fieldscrollbar(rec_);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(IsControlActive(bar));
  // The same bar comes back to life here: the control fetched while the window was inactive is
  // still the record's bar.
  HiliteWindow(window_, true);
  calfieldrect(spots_);
  EXPECT_EQ(stored(), 10);
  EXPECT_TRUE(IsControlActive(bar));
}

TEST_F(FieldScroll, AClickInTheTextGoesToTheTextEngineWithTheScrollCallback) {
  press(Point{40, 60});
  ASSERT_EQ(fielddouble.textclicks.size(), 1u);
  EXPECT_EQ((*rec_)->scrollProc, PobjRTwescrollcallbackproc);
}

class FieldBars : public FieldTest {};

// A list's scroll stops at 32000, and a negative scroll is stored as 0.
TEST_F(FieldBars, StoredScrollsArePinnedByKind) {
  spot list = fieldspot(303, Rect{0, 0, 50, 50});
  setfieldscroll(&list, 40000);
  EXPECT_EQ(getfieldscroll(&list), 32000);
  spot text = fieldspot(300, Rect{0, 0, 50, 50});
  setfieldscroll(&text, -5);
  EXPECT_EQ(getfieldscroll(&text), 0);
  DisposeHandle(list.data);
  DisposeHandle(text.data);
}

TEST_F(FieldBars, AFieldWhoseTextFitsDrawsABarOfNoRangeAndScrollsToTheTop) {
  Handle spots = spotlist({fieldspot(301, Rect{20, 20, 120, 220})});
  openwindow(spots);
  TXHandle rec = textrecord(spots, 0, "short");
  spot& s = recordsof<spot>(spots)[0];
  // A scroll of 30 is left over for a text that fits, and drawing the bar must bring both the spot
  // and the record back to the top.
  setfieldscroll(&s, 30);
  wefakecontrol(&s, rec);
  ControlRef bar = fieldscrollbar(rec);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetControl32BitMaximum(bar), 0);
  EXPECT_EQ(getfieldscroll(&s), 0);
  EXPECT_EQ((*rec)->destRect.top, 22);
  wefakecontrol(&s, rec);
  EXPECT_EQ(fieldscrollbar(rec), bar);
  Rect parked{};
  // Between drawings the bar is kept far above the window, so its bounds do not tell where it
  // appears.
  GetControlBounds(bar, &parked);
  EXPECT_EQ(parked.top, -32016);
  releaselist(spots);
  EXPECT_FALSE(IsValidControlHandle(bar)) << "the bar goes with its record";
}

}  // namespace
