// The user-pane text control over a real window: its view of whole lines and scrolling by lines,
// keys only while focused, focus and activation, the parts under a point, editing through the
// clipboard, filling from resources and disposal.
#include <gtest/gtest.h>

#include <string>

#include "fields/userpanetext.h"
#include "platform/core/memory.h"
#include "platform/gui/controlparts.h"
#include "tests/fields/fieldtesting.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"

namespace {

class UserPaneText : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    window_ = std::make_unique<TestWindow>(Rect{100, 100, 400, 500});
    // 104 tall: a text view of 100 pixels.
    const Rect bounds{20, 20, 124, 220};
    ASSERT_EQ(MUUPCreateControl(*window_, &bounds, &pane), noErr);
    ASSERT_NE(pane, nullptr);
  }
  void TearDown() override {
    if (IsValidControlHandle(pane)) MUUPDisposeControl(pane);
    window_.reset();
    FieldTest::TearDown();
  }
  userpanetext& record() const { return **reinterpret_cast<userpanetexthandle>(GetControlReference(pane)); }
  TXHandle text() const { return record().text; }
  ControlRef bar() const { return record().scrollbar; }
  std::string contents() const {
    Handle h = NewHandle(0);
    MUUPGetText(pane, h);
    std::string s(*h, size_t(GetHandleSize(h)));
    DisposeHandle(h);
    return s;
  }
  SInt32 viewheight() const {
    LongRect view{};
    TXGetViewRect(&view, text());
    return view.bottom - view.top;
  }
  SInt32 scrolled() const {
    LongRect view{}, dest{};
    TXGetViewRect(&view, text());
    TXGetDestRect(&dest, text());
    return view.top - dest.top;
  }
  std::unique_ptr<TestWindow> window_;
  ControlRef pane = nullptr;
};

TEST_F(UserPaneText, TheViewHoldsWholeLinesAndTheScrollBarMovesByLinesAndPages) {
  const std::string lines = longtext(30);
  MUUPSetText(pane, lines.data(), SInt32(lines.size()));
  MUUPSetFont(pane, 0, 11, 0);
  const SInt32 height = TXGetHeight(0, 1, text());
  ASSERT_GT(height, 0);
  // The view of 100 pixels is cut to whole lines (with 12-pixel lines: 96, a page of 8 lines).
  const SInt32 page = 100 / height;
  EXPECT_EQ(viewheight(), page * height);
  EXPECT_EQ(GetControl32BitMaximum(bar()), 29);
  EXPECT_EQ(GetControlViewSize(bar()), page);

  TPScrollActionProc(bar(), kControlUpButtonPart);
  EXPECT_EQ(GetControl32BitValue(bar()), 0) << "nothing above the first line";
  TPScrollActionProc(bar(), kControlPageDownPart);
  EXPECT_EQ(GetControl32BitValue(bar()), page);
  EXPECT_EQ(scrolled(), page * height);
  TPScrollActionProc(bar(), kControlDownButtonPart);
  EXPECT_EQ(GetControl32BitValue(bar()), page + 1);
  EXPECT_EQ(scrolled(), (page + 1) * height);
  for (int i = 0; i < 10; ++i) TPScrollActionProc(bar(), kControlPageDownPart);
  EXPECT_EQ(GetControl32BitValue(bar()), 29) << "a page past the end stops at the last line";
  const SInt32 atend = scrolled();
  TPScrollActionProc(bar(), kControlDownButtonPart);
  EXPECT_EQ(GetControl32BitValue(bar()), 29);
  EXPECT_EQ(scrolled(), atend) << "at the maximum a step down does nothing";
  TPScrollActionProc(bar(), kControlPageUpPart);
  EXPECT_EQ(GetControl32BitValue(bar()), 29 - page);
  EXPECT_EQ(scrolled(), (29 - page) * height);
}

TEST_F(UserPaneText, KeysTypeOnlyWhileThePaneHasTheFocus) {
  EXPECT_EQ(HandleControlKey(pane, 0, 'a', 0), kControlNoPart);
  EXPECT_EQ(contents(), "") << "unfocused, a key is ignored";
  EXPECT_FALSE(record().textactive);

  ASSERT_EQ(SetKeyboardFocus(*window_, pane, kMUUPFocusPart), noErr);
  EXPECT_TRUE(record().focused);
  EXPECT_TRUE(record().textactive);
  ControlRef focused = nullptr;
  GetKeyboardFocus(*window_, &focused);
  EXPECT_EQ(focused, pane);
  HandleControlKey(pane, 0, 'a', 0);
  HandleControlKey(pane, 0, 'b', 0);
  EXPECT_EQ(contents(), "ab");

  ClearKeyboardFocus(*window_);
  EXPECT_FALSE(record().focused);
  EXPECT_FALSE(record().textactive);
  HandleControlKey(pane, 0, 'c', 0);
  EXPECT_EQ(contents(), "ab");
}

TEST_F(UserPaneText, FocusActionsAndActivationDecideWhetherTheTextIsActive) {
  struct step {
    ControlFocusPart action;
    ControlPartCode answer;
  };
  for (const step& s : {step{kMUUPFocusPart, 1}, step{kControlFocusNextPart, 0}, step{kControlFocusPrevPart, 1},
                        step{5, 0}, step{kControlFocusPrevPart, 1}}) {
    EXPECT_EQ(TPPaneFocusProc(pane, s.action), s.answer) << s.action;
    EXPECT_EQ(record().textactive, s.answer);
  }
  DeactivateControl(pane);
  EXPECT_FALSE(record().active);
  EXPECT_FALSE(record().textactive) << "focused in an inactive window";
  EXPECT_FALSE(TXIsActive(text()));
  ActivateControl(pane);
  EXPECT_TRUE(record().textactive);
  EXPECT_TRUE(TXIsActive(text()));
}

TEST_F(UserPaneText, TheTextAndTheScrollBarAreThePartsUnderAPoint) {
  EXPECT_EQ(TestControl(pane, Point{60, 100}), 1);
  EXPECT_EQ(TestControl(pane, Point{60, 210}), 2);
  EXPECT_EQ(TestControl(pane, Point{60, 203}), 2);
  EXPECT_EQ(TestControl(pane, Point{60, 218}), 0) << "right of the bar";
  EXPECT_EQ(TestControl(pane, Point{10, 100}), 0);
  EXPECT_TRUE(IsMUUPControl(pane));
  EXPECT_FALSE(IsMUUPControl(bar()));
  EXPECT_FALSE(IsMUUPControl(nullptr));
}

TEST_F(UserPaneText, EditCommandsGoThroughTheClipboard) {
  MUUPSetText(pane, "hello world", 11);
  MUUPSetSelection(pane, 0, 5);
  MUUPDoEditCommand(pane, kMUUPCut);
  EXPECT_EQ(contents(), " world");
  MUUPSetSelection(pane, 6, 6);
  MUUPDoEditCommand(pane, kMUUPPaste);
  EXPECT_EQ(contents(), " worldhello");
  MUUPSetSelection(pane, 0, 6);
  MUUPDoEditCommand(pane, kMUUPClear);
  EXPECT_EQ(contents(), "hello");
}

TEST_F(UserPaneText, FillingFromMissingResourcesChangesNothing) {
  MUUPSetText(pane, "kept", 4);
  EXPECT_EQ(MUUPFillControl(pane, 32000), kMUUPResourceMissing);
  EXPECT_EQ(contents(), "kept");
}

TEST_F(UserPaneText, DisposingTakesThePaneItsBarAndTheFocus) {
  SetKeyboardFocus(*window_, pane, kMUUPFocusPart);
  ControlRef scrollbar = bar();
  ASSERT_EQ(MUUPDisposeControl(pane), noErr);
  EXPECT_FALSE(IsValidControlHandle(pane));
  EXPECT_FALSE(IsValidControlHandle(scrollbar));
  ControlRef focused = pane;
  GetKeyboardFocus(*window_, &focused);
  EXPECT_EQ(focused, nullptr);
  // The procedures of a pane without its record do nothing.
  EXPECT_EQ(TPPaneHitTestProc(scrollbar, Point{60, 100}), 0);
}

}  // namespace
