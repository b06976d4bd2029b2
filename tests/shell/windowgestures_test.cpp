// Grow, zoom and drag of real card windows, the window manager's tracking stood in for by the
// platform's track end: the limits, the messages and their order, and what is stored.
#include "media/movieroutes.h"
#include "platform/gui/controls.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windowrecord.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"
#include "shell/userproptext.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/shell/cardwindows.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstring>
#include <ostream>

// Compares all four edges, which the EXPECT_EQ calls on rectangles need. It stands outside the
// unnamed namespace, beside Rect itself, because the test framework's templates find it by
// argument-dependent lookup, which would not look inside that namespace.
static bool operator==(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
// Lets a failed EXPECT_EQ print both rectangles. The order is top, left, bottom, right, the same
// as in the braces of the tests: {100, 100, 300, 400} is 200 high and 300 wide.
static std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << '(' << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << ')';
}

namespace {

// Window flags that window() hands to open, combined with |. kLimitToCard matters here because
// SetUp turns the general limiting off, so a window is held to its card only when it carries this
// bit.
constexpr UInt32 kGrowBox = 0x4, kMovable = 0x8, kLimitToCard = 0x4000;

// Plays one mouse gesture per call: click() puts the mouse down into mainglobals.theevent,
// SetWindowTrackEnd names the point where the tracking will finish, and the handler then runs the
// whole gesture before it returns. The track end therefore has to be set before the handler is
// called. Results are read from content() for the window itself, from doubles.sent for the
// messages and from doubles.edits for the layout steps.
class WindowGestures : public CardWindows {
 protected:
  void SetUp() override {
    CardWindows::SetUp();
    // The whole record is copied, but TearDown puts back just the four settings written below. A
    // test that changes another global has to restore it itself.
    saved_ = mainglobals;
    mainglobals.growlimit = Rect{20, 20, 1500, 1500};
    mainglobals.dontlimitwindows = 1;
    mainglobals.inbackground = 0;
    // With this width the default card of 400 by 300 plus both bars comes to 415 by 315, the
    // figures the limit tests expect.
    mainglobals.scrollbarwidth = 15;
  }
  void TearDown() override {
    CardWindows::TearDown();
    mainglobals.growlimit = saved_.growlimit;
    mainglobals.dontlimitwindows = saved_.dontlimitwindows;
    mainglobals.inbackground = saved_.inbackground;
    mainglobals.scrollbarwidth = saved_.scrollbarwidth;
  }
  // A window whose entry has no project: nothing is cached to mark as changed.
  WindowRef window(SInt16 style, Rect rect, UInt32 flags, SInt16 cardheight = 300, SInt16 cardwidth = 400) {
    WindowRef w = open(style, rect, flags, cardheight, cardwidth);
    wind entry{};
    getwind(w, &entry);
    entry.project = nullptr;
    putwind(w, &entry);
    // The current entry is a copy of its own, so it needs the cleared project as well as the
    // stored one. The tests reach the window, back and scroll bar records of the newest window
    // through it.
    mainglobals.current = entry;
    return w;
  }
  static Rect content(WindowRef w) {
    Rect r{};
    windtorect(w, &r);
    return r;
  }
  // Writes the event straight into the global the handlers read, with no queue between. A Point is
  // vertical first: {298, 398} lies two pixels inside the bottom right corner of {100, 100, 300,
  // 400}.
  static void click(Point where, EventModifiers modifiers = 0) {
    mainglobals.theevent = EventRecord{mouseDown, 0, 0, where, modifiers};
  }
  static Point offset(Point p, SInt16 dh, SInt16 dv) { return Point{SInt16(p.v + dv), SInt16(p.h + dh)}; }
  // Picks out of the recorded runedit calls those with action 2 and returns their datum in call
  // order. In these tests 1 follows a finished grow, 3 a step of a live resize and 0 a drag.
  std::vector<SInt16> resizesteps() const {
    std::vector<SInt16> steps;
    for (const editcall& c : doubles.edits)
      if (c.action == 2) steps.push_back(SInt16(c.datum));
    return steps;
  }
  globalrecord saved_{};
};

TEST_F(WindowGestures, TheGrowBoxIsTheBottomRightCornerOfAResizableWindow) {
  WindowRef w = window(0, {100, 100, 300, 400}, kGrowBox);
  WindowRef found = nullptr;
  // Five pixels in from both edges is still the grow box; the point 20 above the bottom edge,
  // tried next, is content already.
  EXPECT_EQ(FindWindow(Point{295, 395}, &found), inGrow);
  EXPECT_EQ(found, w);
  EXPECT_EQ(FindWindow(Point{280, 395}, &found), inContent);
  // The same corner of a window without the flag must answer inContent, so the flag decides and
  // not the position alone.
  WindowRef fixed = window(0, {100, 500, 300, 800}, 0);
  EXPECT_EQ(FindWindow(Point{295, 795}, &found), inContent);
  EXPECT_EQ(found, fixed);
}

TEST_F(WindowGestures, AWindowLimitedToItsCardGrowsToTheCardPlusItsScrollBars) {
  WindowRef w = window(1, {100, 100, 300, 400}, kGrowBox | kLimitToCard);
  click(Point{298, 398});
  // From the click at {298, 398} this asks for 902 more pixels down and 802 more across, a window
  // of 1202 by 1102. That is still below the growlimit of 1500, so only the card can be what stops
  // it.
  SetWindowTrackEnd(Point{1200, 1200});
  HandleGrowClick(w);
  const Rect r = content(w);
  EXPECT_EQ(r.right - r.left, 415);
  EXPECT_EQ(r.bottom - r.top, 315);
  // The stored window record has to follow the window on screen, or the two would disagree after a
  // grow.
  EXPECT_EQ(recordsof<windowobject>(mainglobals.current.windowrecord)->rect.right, r.right);
  // The card is laid out first ("presizeWindow" and the anchored objects), then hears of it.
  EXPECT_EQ(resizesteps(), std::vector<SInt16>{1});
  EXPECT_EQ(doubles.sent, std::vector<std::string>{"resizeWindow"});
}

TEST_F(WindowGestures, SizePropertiesBoundTheGrowAndNonsenseOnesAreMended) {
  WindowRef w = window(0, {100, 100, 300, 400}, kGrowBox);
  Handle* props = &recordsof<back>(mainglobals.current.backrecord)->userprops;
  // The property text is width, then height, the reverse of the order in Rect and Point: "250,150"
  // is 250 wide and 150 high.
  ASSERT_TRUE(setuserproptext(props, "minimumSize", "250,150"));
  ASSERT_TRUE(setuserproptext(props, "maximumSize", "320,240"));
  struct Case {
    Point end;
    SInt16 width, height;
  };
  // The second case starts from the 320 by 240 window the first one left, so the grow point is
  // worked out afresh from the present content in each pass.
  for (const Case& c : {Case{{1000, 1000}, 320, 240}, Case{{0, 0}, 250, 150}}) {
    const Rect before = content(w);
    click(Point{SInt16(before.bottom - 2), SInt16(before.right - 2)});
    SetWindowTrackEnd(c.end);
    HandleGrowClick(w);
    EXPECT_EQ(content(w).right - content(w).left, c.width);
    EXPECT_EQ(content(w).bottom - content(w).top, c.height);
  }
  // Crossed and negative limits: minima of 20, maxima no smaller than the minima.
  ASSERT_TRUE(setuserproptext(props, "minimumSize", "-5,-5"));
  // Both maxima lie below the mended minimum of 20 and are raised to it, which leaves 20 by 20 as
  // the one size allowed wherever the drag ends.
  ASSERT_TRUE(setuserproptext(props, "maximumSize", "-90,0"));
  click(Point{SInt16(content(w).bottom - 2), SInt16(content(w).right - 2)});
  SetWindowTrackEnd(Point{0, 0});
  HandleGrowClick(w);
  EXPECT_EQ(content(w).right - content(w).left, 20);
  EXPECT_EQ(content(w).bottom - content(w).top, 20);
  // The list is disposed of while the record still holds its handle, and only then is the field
  // cleared; the other order would lose the handle.
  dumprop(*props);
  *props = nullptr;
}

TEST_F(WindowGestures, AWindowWithoutAGrowBoxOrAnUnchangedGrowStaysAsItIs) {
  WindowRef w = window(0, {100, 100, 300, 400}, 0);
  click(Point{298, 398});
  SetWindowTrackEnd(Point{500, 500});
  HandleGrowClick(w);
  EXPECT_EQ(content(w).right, 400);
  WindowRef growing = window(0, {100, 500, 300, 800}, kGrowBox);
  click(Point{298, 798});
  // The track ends where the click began, so the size asked for is the size the window has. Such a
  // grow must neither send resizeWindow nor reach runedit.
  SetWindowTrackEnd(Point{298, 798});
  HandleGrowClick(growing);
  EXPECT_TRUE(doubles.sent.empty());
  EXPECT_TRUE(doubles.edits.empty());
}

// A scrolling window over a 512 × 342 card zooms to the card plus the bars that show, unless
// windows are left unlimited and it does not ask; the window limit caps it either way.
TEST_F(WindowGestures, TheZoomedSizeIsTheCardPlusItsVisibleScrollBarsWhereWindowsAreLimited) {
  const struct {
    const char* name;
    SInt16 dontlimit;
    UInt32 flags;
    bool horizontalbar;
    // The bottom and right of this rectangle are a greatest height and width, not a place on the
    // screen: {20, 20, 300, 500} caps the window at 500 wide and 300 high.
    Rect limit;
    SInt16 width, height;  // 0: the screen's, larger than the card
  } cases[] = {
      {"limited, vertical bar", 0, 0, false, {20, 20, 1500, 1500}, 527, 342},
      {"limited, both bars", 0, 0, true, {20, 20, 1500, 1500}, 527, 357},
      {"unlimited but asking", 1, kLimitToCard, false, {20, 20, 1500, 1500}, 527, 342},
      {"unlimited", 1, 0, false, {20, 20, 1500, 1500}, 0, 0},
      {"limited below the card", 0, 0, false, {20, 20, 300, 500}, 500, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mainglobals.dontlimitwindows = c.dontlimit;
    mainglobals.growlimit = c.limit;
    WindowRef w = window(1, {100, 100, 300, 400}, kGrowBox | c.flags, 342, 512);
    // The horizontal bar takes its 15 pixels from the height: 342 + 15 = 357 with it, 342 without.
    // The vertical bar stays in every case and makes the width 512 + 15 = 527.
    if (!c.horizontalbar) HideControl(mainglobals.current.hscroll);
    // Takes no window and works on mainglobals.current, which window() has just set. The settings
    // and the hidden bar have to be in place before this call.
    setzoomlimits();
    Rect standard{};
    GetWindowStandardState(w, &standard);
    if (c.width != 0) {
      EXPECT_EQ(standard.right - standard.left, c.width);
      EXPECT_EQ(standard.bottom - standard.top, c.height);
    } else {
      EXPECT_GT(standard.right - standard.left, 527);
      EXPECT_GT(standard.bottom - standard.top, 357);
    }
  }
}

TEST_F(WindowGestures, AMaximumSizeCapsAZoomOutAndAnAbortedZoomChangesNothing) {
  WindowRef w = window(0, {100, 100, 300, 400}, kGrowBox);
  // The limit is set on the window's record here, where the grow test set it on the back's. It
  // equals the size the window already has, 300 by 200, so the zoom out is held to that size
  // however much room the screen offers.
  ASSERT_TRUE(setuserproptext(&recordsof<windowobject>(mainglobals.current.windowrecord)->userprops, "maximumSize",
                              "300,200"));
  // cardsend compares the whole message text and answers -998 for this one. The zoom must then
  // stop before it touches the window, and resizeWindow is not sent.
  doubles.aborted = "zoomWindow zoomout";
  doCustomZoom(w);
  EXPECT_EQ(content(w), (Rect{100, 100, 300, 400}));
  EXPECT_EQ(doubles.sent, std::vector<std::string>{"zoomWindow zoomout"});

  doubles.aborted.clear();
  doubles.sent.clear();
  doCustomZoom(w);
  Rect out = content(w);
  EXPECT_EQ(out.right - out.left, 300);
  EXPECT_EQ(out.bottom - out.top, 200);
  EXPECT_EQ(doubles.sent, (std::vector<std::string>{"zoomWindow zoomout", "resizeWindow"}));
  Rect standard{};
  // The capped rectangle must also be the stored standard state, since that is the state the next
  // zoom starts from.
  GetWindowStandardState(w, &standard);
  EXPECT_EQ(standard, out);

  // Back in to the size the user had.
  doubles.sent.clear();
  doCustomZoom(w);
  EXPECT_EQ(content(w), (Rect{100, 100, 300, 400}));
  EXPECT_EQ(doubles.sent, (std::vector<std::string>{"zoomWindow zoomin", "resizeWindow"}));
  Handle* props = &recordsof<windowobject>(mainglobals.current.windowrecord)->userprops;
  dumprop(*props);
  *props = nullptr;
}

TEST_F(WindowGestures, OnlyAMovableWindowMovesAndSaysDragWindow) {
  WindowRef fixed = window(0, {100, 100, 300, 400}, 0);
  // Five pixels above the content's top edge of 100, so in the title bar. The track end is 20 down
  // and 30 across from here.
  click(Point{95, 200});
  SetWindowTrackEnd(Point{115, 230});
  HandleDragClick(fixed);
  EXPECT_EQ(content(fixed), (Rect{100, 100, 300, 400}));
  EXPECT_TRUE(doubles.sent.empty());

  WindowRef movable = window(0, {100, 500, 300, 800}, kMovable);
  click(Point{95, 600});
  SetWindowTrackEnd(Point{115, 630});
  HandleDragClick(movable);
  EXPECT_EQ(content(movable), (Rect{120, 530, 320, 830}));
  EXPECT_EQ(doubles.sent, std::vector<std::string>{"dragWindow"});
  EXPECT_EQ(resizesteps(), (std::vector<SInt16>{0, 0}));  // the new rectangle is recorded, objects stay
}

TEST_F(WindowGestures, MoviesOfADraggedCardWindowGetTheEventAsItMoves) {
  // Static so that the hook, a lambda without captures, can write to it.
  static WindowRef playing = nullptr;
  // The hooks are global and outlive the test, so the full set is kept and put back at the end.
  const movieroutes saved = moviehooks;
  moviehooks.checkmovies = [](EventRecord*) {
    // Notes which window is current at the moment the hook runs. The drag has to make the moving
    // window current for that time.
    playing = mainglobals.current.window;
    return SInt16(0);
  };
  WindowRef other = window(0, {400, 100, 500, 300}, 0);
  WindowRef movable = window(0, {100, 500, 300, 800}, kMovable);
  // Opening movable made it the current window. Going back to other is what gives the two checks
  // after the drag their meaning: the switch during it and the return afterwards.
  getwind(other, &mainglobals.current);
  click(Point{95, 600}, cmdKey);
  SetWindowTrackEnd(Point{115, 630});
  EXPECT_TRUE(lowdrag(movable, mainglobals.theevent.where, false));
  EXPECT_EQ(playing, movable);
  EXPECT_EQ(mainglobals.current.window, other);  // the current window is put back
  playing = nullptr;
  SetWindowTrackEnd(Point{135, 660});
  DragWindow(movable, Point{115, 630}, nullptr);  // the handler went with the drag
  moviehooks = saved;
  EXPECT_EQ(playing, nullptr);
}

TEST_F(WindowGestures, ADocumentBehindIsOnlySelectedByItsFirstTitleBarClick) {
  WindowRef back = window(0, {100, 100, 300, 400}, kMovable);
  WindowRef front = window(0, {150, 500, 350, 800}, kMovable);
  ASSERT_EQ(FrontWindow(), front);
  // Only the left window is under this point, as the front one begins at 500 across. The same
  // click is made twice: the first brings the window forward and leaves it in place despite the
  // track end, the second moves it 20 down and 30 across.
  click(Point{95, 200});
  SetWindowTrackEnd(Point{115, 230});
  HandleDragClick(back);
  EXPECT_EQ(FrontWindow(), back);
  EXPECT_EQ(content(back), (Rect{100, 100, 300, 400}));
  click(Point{95, 200});
  SetWindowTrackEnd(Point{115, 230});
  HandleDragClick(back);
  EXPECT_EQ(content(back), (Rect{120, 130, 320, 430}));
}

TEST(WindowGeometry, LocalptIsAHalfOpenSquareAndSwaphandleExchangesContents) {
  // With a size of 3, a point 3 pixels away is already outside and one 2 pixels away is inside.
  EXPECT_FALSE(localpt(3, Point{10, 13}, Point{10, 10}));
  EXPECT_TRUE(localpt(3, Point{12, 12}, Point{10, 10}));
  Handle a = NewHandle(3), b = NewHandle(5);
  std::memcpy(*a, "abc", 3);
  std::memcpy(*b, "vwxyz", 5);
  swaphandle(a, b);
  // The sizes must have changed places along with the bytes. These are assertions that stop the
  // test, because the strings below read five and three bytes on the strength of them.
  ASSERT_EQ(GetHandleSize(a), 5);
  ASSERT_EQ(GetHandleSize(b), 3);
  EXPECT_EQ(std::string(*a, 5), "vwxyz");
  EXPECT_EQ(std::string(*b, 3), "abc");
  DisposeHandle(a);
  DisposeHandle(b);
}

}  // namespace

// The user's frame: the window manager stood in for by PlaceWindowFrame; the gesture it makes is
// taken as the main loop takes it, through FindWindow.
class FrameGestures : public WindowGestures {
 protected:
  // The part the queued gesture answers for, and its window.
  static WindowPartCode gesture(WindowRef* window) {
    // Takes the mouse down off the queue into a record of its own and leaves mainglobals.theevent
    // alone. An empty queue answers inDesk without touching *window, so a second call that gives
    // inDesk proves that one gesture was queued and no more.
    EventRecord down{};
    if (!GetNextEvent(mDownMask, &down)) return inDesk;
    return FindWindow(down.where, window);
  }
  // With this flag each placing of the frame adds a layout step 3 before the closing step 1.
  static constexpr UInt32 kLiveResize = 0x2000;
};

TEST_F(FrameGestures, AResizedFrameEndsAsAGrowAndLaysOutEachStepOnlyWhenLive) {
  struct Case {
    UInt32 flags;
    std::vector<SInt16> steps;
  };
  for (const Case& c : {Case{kGrowBox, {1}}, Case{kGrowBox | kLiveResize, {3, 3, 1}}}) {
    // The checks below compare complete lists, so what the previous pass recorded has to go first.
    doubles.edits.clear();
    doubles.sent.clear();
    WindowRef w = window(0, {100, 100, 300, 400}, c.flags);
    const Rect step1{100, 100, 320, 420}, step2{100, 100, 350, 500};
    PlaceWindowFrame(w, &step1);
    PlaceWindowFrame(w, &step2);
    EXPECT_EQ(content(w), step2);  // the port follows the frame at once
    WindowRef found = nullptr;
    ASSERT_EQ(gesture(&found), inGrow);
    EXPECT_EQ(found, w);
    EXPECT_EQ(gesture(&found), inDesk);  // one gesture for every step
    // The window already has its last size and no track end is set; this call ends the gesture
    // with layout step 1 and a single resizeWindow.
    HandleGrowClick(w);
    EXPECT_EQ(content(w), step2);
    EXPECT_EQ(resizesteps(), c.steps) << c.flags;
    EXPECT_EQ(doubles.sent, std::vector<std::string>{"resizeWindow"});
  }
}

TEST_F(FrameGestures, TheFrameCannotPassTheLimitsOfAWindowLimitedToItsCard) {
  WindowRef w = window(1, {100, 100, 300, 400}, kGrowBox | kLimitToCard);
  // Has to come before the placing, which asks for 1000 by 1000 and is to be held at 415 by 315 as
  // it happens, not corrected later.
  setframelimits(w);
  const Rect huge{100, 100, 1100, 1100};
  PlaceWindowFrame(w, &huge);
  const Rect r = content(w);
  EXPECT_EQ(r.right - r.left, 415);
  EXPECT_EQ(r.bottom - r.top, 315);
  WindowRef found = nullptr;
  ASSERT_EQ(gesture(&found), inGrow);
  HandleGrowClick(w);
  EXPECT_EQ(recordsof<windowobject>(mainglobals.current.windowrecord)->rect, r);
}

TEST_F(FrameGestures, AMovedFrameStaysOnlyWithAMovableWindow) {
  WindowRef fixed = window(0, {100, 100, 300, 400}, 0);
  // The same 200 by 300 rectangle shifted 30 down and 40 across; with the size unchanged the
  // gesture counts as a drag and not as a grow.
  const Rect moved{130, 140, 330, 440};
  PlaceWindowFrame(fixed, &moved);
  EXPECT_EQ(content(fixed), (Rect{100, 100, 300, 400}));  // until the drag takes it
  WindowRef found = nullptr;
  ASSERT_EQ(gesture(&found), inDrag);
  HandleDragClick(found);
  EXPECT_EQ(content(fixed), (Rect{100, 100, 300, 400}));
  // The widget itself must be back too, not only the port's rectangle. QPoint is horizontal first,
  // unlike Point.
  EXPECT_EQ(fixed->widget->geometry().topLeft(), QPoint(100, 100));
  EXPECT_TRUE(doubles.sent.empty());

  WindowRef movable = window(0, {100, 500, 300, 800}, kMovable);
  const Rect there{150, 520, 350, 820};
  PlaceWindowFrame(movable, &there);
  ASSERT_EQ(gesture(&found), inDrag);
  HandleDragClick(found);
  EXPECT_EQ(content(movable), there);
  EXPECT_EQ(doubles.sent, std::vector<std::string>{"dragWindow"});
}

// The window system's maximise and its restore: a zoom out, kept maximised so that the restore
// comes back, and a zoom in to the size the user had; the window system's own placing on the way
// is no grow or drag.
TEST_F(FrameGestures, AMaximisedFrameZoomsOutAndItsRestoreZoomsBackIn) {
  const Rect user{100, 100, 300, 400};
  WindowRef w = window(0, user, kGrowBox | kMovable);
  QWidget* widget = w->widget;
  widget->setWindowState(Qt::WindowMaximized);
  // Lets Qt deliver the pending events of the state change before the queue is asked for the
  // gesture.
  QCoreApplication::processEvents();
  WindowRef found = nullptr;
  ASSERT_EQ(gesture(&found), inZoomOut);
  EXPECT_EQ(found, w);
  EXPECT_EQ(gesture(&found), inDesk);
  doCustomZoom(w);
  const Rect out = content(w);
  EXPECT_GT(out.right - out.left, user.right - user.left);
  EXPECT_GT(out.bottom - out.top, user.bottom - user.top);
  EXPECT_TRUE(widget->isMaximized());

  widget->setWindowState(Qt::WindowNoState);
  QCoreApplication::processEvents();
  ASSERT_EQ(gesture(&found), inZoomIn);
  EXPECT_EQ(gesture(&found), inDesk);
  doCustomZoom(w);
  EXPECT_EQ(content(w), user);
  EXPECT_FALSE(widget->isMaximized());
  // Never cleared in between, so this list also shows that neither the maximise nor the restore
  // sent a dragWindow or a resizeWindow too many.
  EXPECT_EQ(doubles.sent,
            (std::vector<std::string>{"zoomWindow zoomout", "resizeWindow", "zoomWindow zoomin", "resizeWindow"}));
}
