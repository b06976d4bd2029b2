// Window kinds and their queries, pixel-image sizes, and keeping windows on their screen.
#include "shell/windowkinds.h"

#include "platform/gui/screens.h"
#include "shell/globals.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/shell/windowtesting.h"

namespace {

using WindowKinds = WindowRecords;

// Each case names the queries a kind answers with 1, and every other query in the list must give
// 0. A new kind or query therefore needs its full row here, not just its positive answers.
TEST_F(WindowKinds, QueriesAnswerByKindAndDeadWindowsAnswerNothing) {
  struct Case {
    SInt16 kind;
    std::vector<SInt16> yes;
  };
  // The last two, 99 and 135, stand in no row below, so they must give 0 for every kind.
  const std::vector<SInt16> queries{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                    111, 112, 120, 121, 122, 123, 131, 134, 99,  135};
  const std::vector<Case> cases{
      {windkindcard, {100, 101, 106, 109}},
      {windkindfloating, {100, 102, 107, 109}},
      {windkindexternal, {103, 104, 106, 109}},
      {windkindfloatingexternal, {103, 105, 107, 109}},
      {windkindmessagebox, {100, 107, 109, 110}},
      {windkindtooltip, {107, 109, 112}},
      {windkindabout, {106, 109, 131}},
      {0x7e, {109, 121}},
      {0x85, {108, 111}},
      {20001, {108, 134}},
      {8, {108}},
  };
  TestWindow window({100, 100, 200, 300});
  for (const Case& c : cases) {
    SetWindowKind(window, c.kind);
    for (SInt16 q : queries) {
      const bool expected = std::find(c.yes.begin(), c.yes.end(), q) != c.yes.end();
      EXPECT_EQ(windowkind(window, q), expected ? 1 : 0) << "kind " << c.kind << " query " << q;
    }
  }
  // The inner scope destroys the window and leaves gone as a stale reference. Kind 8 answers 1 to
  // query 108 while its window lives, so the 0 found afterwards comes from the window being dead
  // and not from its kind.
  WindowRef gone = nullptr;
  {
    TestWindow shortlived({100, 100, 200, 300});
    SetWindowKind(shortlived, 8);
    gone = shortlived;
  }
  for (SInt16 q : queries) EXPECT_EQ(windowkind(gone, q), 0) << q;
  EXPECT_EQ(windowkind(nullptr, 108), 0);
}

TEST_F(WindowKinds, DialogWindowsAreKnownByTheirKindPropertyWhateverTheirKind) {
  mainglobals.ownersignature = fourcc("JOVr");
  TestWindow window({100, 100, 200, 300});
  SetWindowKind(window, 8);
  EXPECT_EQ(windowkind(window, 120), 0);
  const SInt32 dialog = 0x7c;
  // The window's kind stays 8 throughout; this property alone turns the answer to query 120 from 0
  // to 1. It is stored under the same code as ownersignature.
  SetWindowProperty(window, fourcc("JOVr"), fourcc("kind"), sizeof dialog, &dialog);
  EXPECT_EQ(windowkind(window, 120), 1);
}

TEST_F(WindowKinds, RowBytesFitThePixelsOfEveryDepth) {
  struct Case {
    SInt16 depth, width, rowbytes;
  };
  // At depth 8 a row is padded to a multiple of four bytes, at the other depths to an even number.
  // Five pixels at depth 8 are 5 bytes and become 8; 17 pixels at depth 2 are 34 bits, hence 5
  // bytes, and become 6.
  const Case cases[] = {{8, 5, 8}, {8, 4, 4}, {1, 17, 4}, {1, 16, 2}, {16, 5, 10}, {32, 5, 20},
                        {2, 17, 6}, {4, 17, 10}, {4, 4, 2}, {2, 8, 2}};
  for (const Case& c : cases) {
    // Three rows high and starting at 3, not 0, so the width has to come from right minus left.
    // The size expected is three times the row bytes.
    const Rect r{10, 3, 13, SInt16(3 + c.width)};
    UInt32 size = 0;
    SInt16 rowbytes = 0;
    calcsizewidth(c.depth, &r, &size, &rowbytes);
    EXPECT_EQ(rowbytes, c.rowbytes) << "depth " << c.depth << " width " << c.width;
    EXPECT_EQ(size, UInt32(c.rowbytes * 3)) << "depth " << c.depth;
    EXPECT_GE(rowbytes * 8, c.width * c.depth);
  }
}

TEST_F(WindowKinds, WindowRectangleIsZeroForDeadWindows) {
  // Starts with values other than zero, so that a zero afterwards must have been written by the
  // call.
  Rect r{1, 2, 3, 4};
  GetWindowRect(nullptr, &r, kWindowContentRgn);
  EXPECT_EQ(r.bottom, 0);
  TestWindow window({100, 100, 200, 300});
  GetWindowRect(window, &r, kWindowContentRgn);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right, 300);
}

TEST_F(WindowKinds, WindowsAreKeptOnTheirScreenUnlessOnNoScreenAtAll) {
  TestWindow window({100, 100, 200, 300});
  Rect usable{};
  GetAvailableWindowPositioningBounds(GetMainDevice(), &usable);
  // Wholly beyond the bottom right of the usable area. Such a rectangle is ignored, and the window
  // keeps the place it was created with.
  const Rect outside{SInt16(usable.bottom + 500), SInt16(usable.right + 500), SInt16(usable.bottom + 600),
                     SInt16(usable.right + 700)};
  limitwindowrect(&outside, window);
  Rect content{};
  GetWindowBounds(window, kWindowContentRgn, &content);
  EXPECT_EQ(content.top, 100);
  EXPECT_EQ(content.left, 100);

  // Sticks out 30 pixels above and 150 to the right but still touches the screen. The window is to
  // be shifted inside and keep its size of 200 by 100, not be cut down to fit.
  const Rect overhanging{SInt16(usable.top - 30), SInt16(usable.right - 50), SInt16(usable.top + 70),
                         SInt16(usable.right + 150)};
  limitwindowrect(&overhanging, window);
  GetWindowBounds(window, kWindowContentRgn, &content);
  EXPECT_GE(content.top, usable.top);
  EXPECT_LE(content.right, usable.right);
  EXPECT_EQ(content.bottom - content.top, 100);
  EXPECT_EQ(content.right - content.left, 200);
}

}  // namespace
