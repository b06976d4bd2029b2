// Window layers, activation and updates over real card windows: the order orderwindows restores,
// who looks active, and what each kind of window does with an update.
#include "platform/core/draw/pixmap.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/shell/cardwindows.h"

namespace {

// Opens real card windows by style, in these tests 0 for a document, 3 for a modal window and 6
// for a floating one, and adds plain windows of a given kind. The tests disturb the window list or
// the globals, call one window management function, and read the outcome from order(), the
// highlighting or the doubles.
class WindowLayers : public CardWindows {
 protected:
  void SetUp() override {
    CardWindows::SetUp();
    // The values go in by position, so their order must match the members of saved_.
    saved_ = {mainglobals.allowmodal, mainglobals.inbackground, mainglobals.msgwindow};
    mainglobals.allowmodal = 1;
    mainglobals.inbackground = 0;
  }
  void TearDown() override {
    // Put back ahead of the base class's teardown, so that the global no longer names this test's
    // message box by then.
    mainglobals.msgwindow = saved_.msgwindow;
    mainglobals.allowmodal = saved_.allowmodal;
    mainglobals.inbackground = saved_.inbackground;
    CardWindows::TearDown();
  }
  WindowRef messagebox() {
    // The kind alone is not enough: msgwindow must name the window too, as it does for the real
    // message box.
    mainglobals.msgwindow = plain(windkindmessagebox, {400, 20, 460, 420}, kFloatingWindowClass);
    return mainglobals.msgwindow;
  }
  // The visible windows, front to back.
  static std::vector<WindowRef> order() {
    std::vector<WindowRef> list;
    // Walks the system's window list from the front and leaves out hidden windows, so a test that
    // hides one sees it drop out of the order.
    for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
      if (IsWindowVisible(w)) list.push_back(w);
    return list;
  }
  struct {
    SInt16 allowmodal, inbackground;
    WindowRef msgwindow;
  } saved_{};
};

TEST_F(WindowLayers, TheMessageBoxThenTheFloatingWindowsInTheirOrderThenTheDocuments) {
  WindowRef first = open(6, {100, 600, 200, 700});
  WindowRef document = open(0, {100, 100, 300, 400});
  WindowRef second = open(6, {300, 600, 400, 700});
  WindowRef box = messagebox();
  ASSERT_TRUE(first && document && second && box);
  // Scatter them: the second floating window last, a document in front.
  SendBehind(second, nullptr);
  BringToFront(document);
  SendBehind(box, document);
  orderwindows();
  EXPECT_EQ(order(), (std::vector<WindowRef>{box, first, second, document}));
  // The front place and the focus are separate things: the box leads the order, yet the focus
  // belongs to a floating window.
  EXPECT_EQ(GetUserFocusWindow(), second);
}

TEST_F(WindowLayers, AModalCardWindowInFrontKeepsTheOrder) {
  WindowRef palette = open(6, {100, 600, 200, 700});
  WindowRef modal = open(3, {150, 100, 350, 400});
  ASSERT_TRUE(palette && modal);
  BringToFront(modal);
  const std::vector<WindowRef> before = order();
  orderwindows();
  EXPECT_EQ(order(), before);
  // SetUp allows modal windows. Once that is off, the modal window loses its privilege and the
  // palette goes back in front of it.
  mainglobals.allowmodal = 0;
  orderwindows();
  EXPECT_EQ(order().front(), palette);
}

TEST_F(WindowLayers, TopwindowPrefersVisibleCardWindowsThenFloatingOnesThenHiddenOnes) {
  WindowRef top = nullptr;
  topwindow(&top);
  EXPECT_EQ(top, nullptr);
  WindowRef palette = open(6, {100, 600, 200, 700});
  WindowRef card = open(0, {100, 100, 300, 400});
  // The palette is truly frontmost here, so the answer card comes from the preference for card
  // windows and not from the order.
  BringToFront(palette);
  topwindow(&top);
  EXPECT_EQ(top, card);
  HideWindow(card);
  topwindow(&top);
  EXPECT_EQ(top, palette);
  // With both hidden there is still an answer, and the card window comes before the floating one
  // again.
  HideWindow(palette);
  topwindow(&top);
  EXPECT_EQ(top, card);
}

TEST_F(WindowLayers, SelectingBringsAWindowForwardWithinItsLayerAndOnlyItLooksActive) {
  WindowRef palette = open(6, {100, 600, 200, 700});
  WindowRef back = open(0, {100, 100, 300, 400});
  WindowRef front = open(0, {120, 120, 320, 420});
  WindowRef box = messagebox();
  orderwindows();
  selectwindow(back);
  EXPECT_EQ(order(), (std::vector<WindowRef>{box, palette, back, front}));
  EXPECT_TRUE(IsWindowHilited(back));
  EXPECT_FALSE(IsWindowHilited(front));
  EXPECT_TRUE(IsWindowHilited(palette));
  EXPECT_TRUE(IsWindowHilited(box));
  EXPECT_NE(NextWindowToUpdate(), nullptr);  // the new looks are repainted by the update that follows
}

TEST_F(WindowLayers, NothingLooksActiveBehindAForeignDialogOrInTheBackground) {
  WindowRef palette = open(6, {100, 600, 200, 700});
  WindowRef card = open(0, {100, 100, 300, 400});
  WindowRef box = messagebox();
  WindowRef dialog = plain(0, {50, 50, 150, 150}, kMovableModalWindowClass);
  BringToFront(dialog);
  hilitewindows();
  for (WindowRef w : {palette, card, box}) EXPECT_FALSE(IsWindowHilited(w));
  DisposeWindow(dialog);
  // The window was disposed of by hand, so it must leave the fixture's list as well or it would be
  // disposed of twice. Dropping the last entry is right because the dialog was the last window
  // added.
  windows_.pop_back();
  hilitewindows();
  EXPECT_TRUE(IsWindowHilited(card));
  mainglobals.inbackground = 1;
  hilitewindows();
  for (WindowRef w : {palette, card, box}) EXPECT_FALSE(IsWindowHilited(w));
}

TEST_F(WindowLayers, AnUpdateInFrontSaysUpdateWindowInTheBackgroundNothing) {
  WindowRef card = open(0, {100, 100, 300, 400});
  WindowRef box = messagebox();
  for (SInt16 background : {0, 1}) {
    doubles.sent.clear();
    doubles.edits.clear();
    mainglobals.inbackground = background;
    // An update event carries its window in the message field, which is why the reference is cast
    // to an integer.
    mainglobals.theevent = EventRecord{updateEvt, reinterpret_cast<std::uintptr_t>(card), 0, {0, 0}, 0};
    oldHandleUpdate();
    ASSERT_EQ(doubles.edits.size(), 1u);
    EXPECT_EQ(doubles.edits[0].action, 0);
    EXPECT_EQ(doubles.sent, background ? std::vector<std::string>{} : std::vector<std::string>{"updateWindow"});
    EXPECT_EQ(mainglobals.resuming, 0);
    // The externals are offered two codes per update, in this order and in the background too. The
    // list is emptied after each pass so that the next one is compared on its own.
    EXPECT_EQ(doubles.offers, (std::vector<SInt16>{2008, 2035}));
    doubles.offers.clear();
  }
  // The message box is redrawn by its own step and says nothing.
  mainglobals.inbackground = 0;
  doubles.sent.clear();
  mainglobals.theevent.message = reinterpret_cast<std::uintptr_t>(box);
  oldHandleUpdate();
  EXPECT_EQ(doubles.messagesteps, std::vector<SInt16>{0});
  EXPECT_TRUE(doubles.sent.empty());
  // An external that takes the update leaves nothing to do.
  doubles.consumed = 2008;
  doubles.messagesteps.clear();
  EXPECT_EQ(oldHandleUpdate(), 1);
  EXPECT_TRUE(doubles.messagesteps.empty());
}

TEST_F(WindowLayers, ABlankingWindowIsBlackForTheWordBlackElseWhite) {
  WindowRef blank = plain(0x85, {100, 100, 140, 160});
  // Black is tried again after white, so the last pass cannot succeed on pixels left over from the
  // first.
  for (const SRefCon refcon : {SRefCon(11020), SRefCon(0), SRefCon(11020)}) {
    SetWRefCon(blank, refcon);
    const Rect whole{0, 0, 40, 60};
    // In the window's own coordinates: the rectangle {100, 100, 140, 160} is 40 high and 60 wide.
    InvalWindowRect(blank, &whole);
    updatewindow(blank, true);
    const PixelView view = ViewOf(GetPortBitMapForCopyBits(GetWindowPort(blank)));
    const RGBColor colour = RGBFromPixel(view, ReadPixel(view, 10, 10));
    EXPECT_EQ(colour.red, refcon == 11020 ? 0 : 0xFFFF) << refcon;
  }
}

}  // namespace

namespace {

TEST_F(WindowLayers, HidepalsTakesDownTheFloatingWindowsAndShowpalsBringsThoseBack) {
  WindowRef palette = open(6, {100, 600, 200, 700});
  WindowRef document = open(0, {100, 100, 300, 400});
  WindowRef hidden = open(6, {300, 600, 400, 700});
  // Hidden before hidepals runs. showpals must bring back what hidepals took down, not every
  // floating window there is.
  HideWindow(hidden);
  hidepals();
  EXPECT_FALSE(IsWindowVisible(palette));
  EXPECT_TRUE(IsWindowVisible(document));
  showpals();
  EXPECT_TRUE(IsWindowVisible(palette));
  EXPECT_FALSE(IsWindowVisible(hidden));  // it was not shown before
}

TEST_F(WindowLayers, RedrawbehindRepaintsEveryCardWindowWholeThenTellsTheExternals) {
  std::vector<WindowRef> windows{open(0, {100, 100, 300, 400}), open(0, {100, 500, 300, 800})};
  const RGBColor red{0xFFFF, 0, 0};
  // Reads one raw pixel from the middle of the 300 by 200 content, which is enough to tell whether
  // the red has been painted over.
  const auto pixel = [](WindowRef w) { return ReadPixel(ViewOf(*GetPortPixMap(GetWindowPort(w))), 150, 100); };
  std::vector<UInt32> painted;
  for (WindowRef w : windows) {
    PaintPortRect(w, Rect{0, 0, 200, 300}, red);
    painted.push_back(pixel(w));
  }
  redrawbehind();
  for (std::size_t i = 0; i < windows.size(); ++i) EXPECT_NE(pixel(windows[i]), painted[i]) << i;
  // One offer for the whole redraw, although two windows were repainted.
  EXPECT_EQ(doubles.offers, std::vector<SInt16>{2008});
}

}  // namespace
