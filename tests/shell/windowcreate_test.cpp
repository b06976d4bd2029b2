// setprocid: the system window made from the current entry's window object.
#include "platform/gui/theme/brushes.h"
#include "shell/windowcreate.h"

#include <cstring>

#include "platform/gui/controls.h"
#include "platform/gui/screens.h"
#include "platform/gui/windoworder.h"
#include "shell/windowkinds.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/shell/windowtesting.h"

namespace {

// Checks the window and scroll bars that setprocid makes from the window object and background
// record of mainglobals.current. A test fills both records through make, calls setprocid and then
// reads the result back from the window itself or from the record, whose rectangle setprocid
// rewrites. The settings that steer it are globals, so the fixture saves them before a test and
// puts them back afterwards.
class WindowCreation : public WindowRecords {
 protected:
  void SetUp() override {
    WindowRecords::SetUp();
    EnsureWindowApplication();
    saved_ = {mainglobals.allowmodal, mainglobals.rebuildingwindow, mainglobals.dontlimitwindows,
              mainglobals.scrollbarwidth};
    mainglobals.scrollbarwidth = 15;
  }
  void TearDown() override {
    // The window goes first, while the records it was made from still exist.
    if (mainglobals.current.window) DisposeWindow(mainglobals.current.window);
    for (Handle h : {object_, background_})
      if (h) DisposeHandle(h);
    mainglobals.allowmodal = saved_[0];
    mainglobals.rebuildingwindow = saved_[1];
    mainglobals.dontlimitwindows = saved_[2];
    mainglobals.scrollbarwidth = saved_[3];
    WindowRecords::TearDown();
  }

  // The current entry with a window object of that style, flags and content rectangle.
  windowobject& make(SInt16 style, UInt32 flags, Rect rect, SInt16 appearance = 0) {
    // Cleared, so the fields a test does not set are zero and the window has no name.
    object_ = NewHandleClear(sizeof(windowobject));
    background_ = NewHandleClear(sizeof(back));
    windowobject& o = *recordsof<windowobject>(object_);
    o.style = style;
    o.flags = flags;
    o.rect = rect;
    o.theme = appearance;
    mainglobals.current.windowrecord = object_;
    mainglobals.current.backrecord = background_;
    return o;
  }
  windowobject& object() { return *recordsof<windowobject>(object_); }
  WindowRef created() { return mainglobals.current.window; }
  WindowAttributes attributes() {
    WindowAttributes a = 0;
    GetWindowAttributes(created(), &a);
    return a;
  }

  Handle object_ = nullptr;
  Handle background_ = nullptr;
  std::array<SInt16, 4> saved_{};
};

bool same(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST_F(WindowCreation, ScrollBarsSitAtTheEdgesAndShowOnlyForTheScrollingStyle) {
  // Both styles get their two scroll bars at the same places; only style 1 shows them.
  for (SInt16 style : {1, 0}) {
    make(style, 0, {100, 100, 300, 400});
    setprocid();
    ASSERT_NE(created(), nullptr);
    ControlRef h = mainglobals.current.hscroll, v = mainglobals.current.vscroll;
    ASSERT_TRUE(h && v);
    Rect hb{}, vb{};
    GetControlBounds(h, &hb);
    GetControlBounds(v, &vb);
    // The window is 200 high and 300 wide and a bar is 15 thick. The horizontal bar runs from 200
    // - 15 = 185 to 200 + 1 = 201 and ends at 300 - 15 + 1 = 286. The vertical bar follows the
    // same sums with the sides swapped and starts at -1, so the outer edges overlap the window's
    // border by one pixel.
    EXPECT_TRUE(same(hb, {185, 0, 201, 286})) << hb.top << "," << hb.left << "," << hb.bottom << "," << hb.right;
    EXPECT_TRUE(same(vb, {-1, 285, 186, 301})) << vb.top << "," << vb.left << "," << vb.bottom << "," << vb.right;
    EXPECT_EQ(IsControlVisible(h), style == 1);
    EXPECT_EQ(IsControlVisible(v), style == 1);
    EXPECT_EQ(GetControl32BitMinimum(h), 0);
    EXPECT_EQ(GetWindowKind(created()), windkindcard);
    TearDown();
    SetUp();
  }
}

TEST_F(WindowCreation, CentringFlagCentresOnTheMainScreenAndStoresTheRectangle) {
  make(0, 0x40, {10, 10, 110, 210});
  setprocid();
  ASSERT_NE(created(), nullptr);
  const Rect screen = GetMainScreenBounds();
  // Read from the record after the call, since setprocid stores the centred rectangle there. The
  // size must stay 100 by 200 while the position moves.
  const Rect r = object().rect;
  EXPECT_EQ(r.bottom - r.top, 100);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ((r.top + r.bottom) / 2, (screen.top + screen.bottom) / 2);
  EXPECT_EQ((r.left + r.right) / 2, (screen.left + screen.right) / 2);
}

TEST_F(WindowCreation, RectangleIsLimitedToTheBufferAndWhenRebuiltToTheCard) {
  const Rect offscreen{0, 0, 150, 250};
  SetOffScreenBounds(&offscreen);
  make(0, 0, {100, 100, 400, 600});
  setprocid();
  // The window asks for 300 by 500 but the buffer is 150 by 250. The top left corner stays, so
  // bottom is 100 + 150 = 250 and right is 100 + 250 = 350.
  EXPECT_TRUE(same(object().rect, {100, 100, 250, 350}));
  TearDown();
  SetUp();
  mainglobals.rebuildingwindow = 1;
  mainglobals.dontlimitwindows = 0;
  make(1, 0, {100, 100, 400, 600});
  recordsof<back>(background_)->cardheight = 120;
  recordsof<back>(background_)->cardwidth = 180;
  setprocid();
  // Bottom is 100 + 120 + 15 = 235 and right is 100 + 180 + 15 = 295.
  EXPECT_TRUE(same(object().rect, {100, 100, 235, 295}));  // the card plus the scroll bars
}

TEST_F(WindowCreation, StylesGiveTheirBoxesKindClassAndBrush) {
  mainglobals.allowmodal = 1;
  // All attributes in present must be set and none in absent; an attribute named in neither is not
  // checked.
  struct Case {
    SInt16 style;
    UInt32 flags;
    SInt16 appearance;
    WindowAttributes present, absent;
    SInt16 kind;
    WindowClass windowclass;
    SInt16 brush;
  };
  // The style can overrule the flags: style 0 with 0x7 has its close, zoom and resize boxes, while
  // style 11 with 0x6 has a zoom box but no resize box. With an appearance of 0 the brush follows
  // the style: 5 for styles 0, 7 and 11, 1 for style 3 and 7 for style 6.
  const Case cases[] = {
      {0, 0x7, 0, kWindowCloseBoxAttribute | kWindowFullZoomAttribute | kWindowResizableAttribute, 0, windkindcard,
       kDocumentWindowClass, 5},
      {0, 0x200, 0x0300, 0, kWindowCollapseBoxAttribute | kWindowFullZoomAttribute, windkindcard, kDocumentWindowClass, 3},
      {1, 0, 9, kWindowCollapseBoxAttribute, kWindowCloseBoxAttribute | kWindowFullZoomAttribute, windkindcard,
       kDocumentWindowClass, 15},
      {2, 0x4, 2, 0, kWindowResizableAttribute, windkindcard, kDocumentWindowClass, 1},
      {3, 0x1, 0, 0, kWindowCloseBoxAttribute, windkindcard, kModalWindowClass, 1},
      {6, 0x5, 0, kWindowCloseBoxAttribute | kWindowResizableAttribute, kWindowCollapseBoxAttribute,
       windkindfloating, kToolbarWindowClass, 7},
      {7, 0x2, 0, 0, kWindowFullZoomAttribute | kWindowCollapseBoxAttribute, windkindcard, kMovableModalWindowClass, 5},
      {11, 0x6, 0, kWindowMetalAttribute | kWindowFullZoomAttribute, kWindowResizableAttribute, windkindcard,
       kDocumentWindowClass, 5},
  };
  for (const Case& c : cases) {
    make(c.style, c.flags, {100, 100, 200, 300}, c.appearance);
    setprocid();
    ASSERT_NE(created(), nullptr) << c.style;
    EXPECT_EQ(attributes() & c.present, c.present) << "style " << c.style;
    EXPECT_EQ(attributes() & c.absent, 0u) << "style " << c.style;
    EXPECT_EQ(GetWindowKind(created()), c.kind) << "style " << c.style;
    WindowClass windowclass = 0;
    GetWindowClass(created(), &windowclass);
    EXPECT_EQ(windowclass, c.windowclass) << "style " << c.style;
    EXPECT_EQ(GetThemeWindowBackground(created()), c.brush) << "style " << c.style;
    // Only styles 3 and 7 may begin a modal state, which the double records as one entry.
    const bool modal = c.style == 3 || c.style == 7;
    EXPECT_EQ(doubles.modality.size(), modal ? 1u : 0u) << "style " << c.style;
    TearDown();
    SetUp();
    // TearDown has put back the saved value, so it has to be set again for the next style.
    mainglobals.allowmodal = 1;
  }
}

TEST_F(WindowCreation, EmptyNamesBecomeTheDefaultNameExceptForPalettes) {
  make(6, 0, {100, 100, 200, 300});
  setprocid();
  Str255 title;
  GetWTitle(created(), title);
  EXPECT_EQ(title[0], 0);
  DisposeWindow(created());
  // Cleared by hand, so that the second setprocid starts without a window and TearDown does not
  // meet the disposed one.
  mainglobals.current.window = nullptr;
  Handle name = NewHandle(4);
  std::memcpy(*name, "Deck", 4);
  object().style = 0;
  object().name = name;
  setprocid();
  GetWTitle(created(), title);
  // A Str255 keeps its length in byte 0 and its text from byte 1 on.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Deck");
  // The test owns the name, so the record lets go of it before it is disposed of.
  object().name = nullptr;
  DisposeHandle(name);
}

TEST_F(WindowCreation, FloatingWindowGoesRightBehindAVisibleMessageBox) {
  TestWindow box({50, 50, 100, 200}, true, kFloatingWindowClass);
  SetWindowKind(box, windkindmessagebox);
  // setprocid finds the message box through this global, which is cleared again before box goes
  // out of scope.
  mainglobals.msgwindow = box;
  make(6, 0, {100, 100, 200, 300});
  setprocid();
  mainglobals.msgwindow = nullptr;
  // GetNextWindow gives the window directly behind, so nothing may stand between the box and the
  // new palette.
  EXPECT_EQ(GetNextWindow(box), created());
  DisposeWindow(created());  // before the box it stands behind
  mainglobals.current.window = nullptr;
}

}  // namespace
