// Custom window frames over real windows: the shape, holes, parts and hit tests that the window
// definition gives from a background's frame graphics, and the grip of a metal window.
#include "shell/customframes.h"

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

spot graphicnamed(SInt16 style, Rect rect, const std::string& name) {
  spot s{};
  s.type = style;
  s.spotclass = classgraphic;
  s.rect = rect;
  s.flags = spotflagvisible;
  if (!name.empty()) PtrToHand(name.data(), &s.name, Size(name.size()));
  return s;
}

Handle listof(const std::vector<spot>& spots) {
  Handle h = nullptr;
  PtrToHand(spots.data(), &h, Size(spots.size() * sizeof(spot)));
  return h;
}

void disposelist(Handle list) {
  if (list == nullptr) return;
  for (long i = 0; i < countof<spot>(list); ++i) {
    spot& s = recordsof<spot>(list)[i];
    if (s.name) DisposeHandle(s.name);
    if (s.type == stylegroup) disposelist(s.data);
    else if (s.data) DisposeHandle(s.data);
  }
  DisposeHandle(list);
}

// The frame of the desktop check: a 200 by 150 outline with an oval hole, a drag strip named in
// capitals with the close box at its right end, and a line named as a drag area.
std::vector<spot> standardframe() {
  return {graphicnamed(stylerectangle, Rect{0, 0, 150, 200}, "structureRgn"),
          graphicnamed(styleoval, Rect{40, 50, 110, 150}, "knockoutRgn"),
          graphicnamed(stylerectangle, Rect{0, 0, 20, 200}, "DRAGRGN"),
          graphicnamed(stylerectangle, Rect{0, 180, 20, 200}, "closeRgn"),
          graphicnamed(styleline, Rect{130, 0, 140, 200}, "dragRgn")};
}

class CustomFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWindowApplication();
    mainglobals.current = wind{};
  }
  void TearDown() override {
    if (window_) DisposeWindow(window_);
    if (mainglobals.windlist) DisposeHandle(mainglobals.windlist);
    mainglobals.windlist = nullptr;
    mainglobals.windcount = 0;
    mainglobals.current = wind{};
    disposelist(spots_);
    DrainEvents();
  }
  // A window at global (100, 100), 300 by 200 when not told, framed by the definition.
  WindowRef open(std::vector<spot> spots, Rect content = Rect{100, 100, 300, 400}) {
    spots_ = listof(spots);
    WindowDefSpec def{kWindowDefProcPtr, {}};
    def.u.defProc = reinterpret_cast<void*>(&widget);
    EXPECT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &content, &window_), noErr);
    wind entry{};
    entry.window = window_;
    entry.backspots = spots_;
    entry.keyserial = ++mainglobals.serialclock;
    EXPECT_EQ(addwind(&entry), 0);
    ShowWindow(window_);
    HiliteWindow(window_, true);
    return window_;
  }
  WindowPartCode partat(SInt16 h, SInt16 v) {
    WindowRef found = nullptr;
    const WindowPartCode part = FindWindow(Point{SInt16(100 + v), SInt16(100 + h)}, &found);
    return found == window_ ? part : WindowPartCode(-1);
  }
  Rect region(WindowRegionCode code, OSStatus* answer = nullptr) {
    RgnHandle rgn = NewRgn();
    const OSStatus err = GetWindowRegion(window_, code, rgn);
    if (answer) *answer = err;
    Rect bounds{};
    GetRegionBounds(rgn, &bounds);
    DisposeRgn(rgn);
    return bounds;
  }

  WindowRef window_ = nullptr;
  Handle spots_ = nullptr;
};

TEST_F(CustomFrames, TheFrameGraphicsGiveShapeHolesAndParts) {
  open(standardframe());
  struct probe {
    SInt16 h, v;
    WindowPartCode part;
  } const probes[] = {
      {100, 75, WindowPartCode(-1)},  // in the oval hole: what lies behind
      {250, 75, WindowPartCode(-1)},  // outside the outline, though within the port
      {10, 10, inDrag},               // "DRAGRGN": names apart from case
      {190, 10, inGoAway},
      {100, 135, inContent},          // a line named "dragRgn" takes no part
      {10, 60, inContent},
  };
  for (const probe& p : probes) EXPECT_EQ(partat(p.h, p.v), p.part) << p.h << "," << p.v;
  HiliteWindow(window_, false);
  EXPECT_EQ(partat(190, 10), inDrag) << "an inactive window's close box is none";
  const Rect structure = region(kWindowStructureRgn);
  EXPECT_EQ(structure.left, 100);
  EXPECT_EQ(structure.right, 300);
  EXPECT_EQ(structure.bottom, 250);
  EXPECT_EQ(region(2).left, 280);
  OSStatus answer = noErr;
  region(4, &answer);
  EXPECT_EQ(answer, errWindowRegionCodeInvalid);
  region(kWindowUpdateRgn, &answer);
  EXPECT_EQ(answer, noErr);
  const Rect update = region(kWindowUpdateRgn);
  EXPECT_TRUE(EmptyRect(&update));
}

TEST_F(CustomFrames, WithoutAnOutlineTheWindowIsItsPort) {
  open({graphicnamed(stylerectangle, Rect{0, 0, 20, 300}, "dragRgn")});
  const Rect structure = region(kWindowStructureRgn);
  EXPECT_EQ(structure.top, 100);
  EXPECT_EQ(structure.left, 100);
  EXPECT_EQ(structure.bottom, 300);
  EXPECT_EQ(structure.right, 400);
  EXPECT_EQ(partat(250, 150), inContent);
}

TEST_F(CustomFrames, GroupsBitmapsAndPolygonsFromTheProjectAreChecked) {
  // A group named as the outline whose members are unnamed; a bitmap whose bits are short; a
  // polygon whose point count runs past its handle; a group nested deeper than any frame needs.
  spot inner = graphicnamed(stylerectangle, Rect{0, 0, 50, 50}, "");
  spot group = graphicnamed(stylegroup, Rect{0, 0, 50, 50}, "structureRgn");
  group.data = listof({inner});
  spot bitmap = graphicnamed(stylebitmap, Rect{60, 0, 100, 160}, "structureRgn");
  PtrToHand("\xFF\xFF", &bitmap.data, 2);
  spot polygon = graphicnamed(stylepolygon, Rect{0, 100, 50, 150}, "structureRgn");
  const UInt8 lying[] = {0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 5};
  PtrToHand(lying, &polygon.data, sizeof lying);
  spot deep = graphicnamed(stylegroup, Rect{0, 200, 50, 250}, "structureRgn");
  deep.data = listof({graphicnamed(stylerectangle, Rect{0, 200, 50, 250}, "")});
  for (int i = 0; i < kFrameGroupDepth + 4; ++i) {
    spot outer = graphicnamed(stylegroup, Rect{0, 200, 50, 250}, "structureRgn");
    outer.data = listof({deep});
    deep = outer;
  }
  open({group, bitmap, polygon, deep});
  const Rect structure = region(kWindowStructureRgn);
  EXPECT_EQ(structure.right, 150) << "only the group's member counts";
  EXPECT_EQ(structure.bottom, 150);
  EXPECT_EQ(partat(25, 25), inContent);
  EXPECT_EQ(partat(25, 75), WindowPartCode(-1)) << "the short bitmap gives nothing";
}

TEST_F(CustomFrames, AOneBitBitmapShapesByItsBlackPixels) {
  spot bitmap = graphicnamed(stylebitmap, Rect{0, 0, 2, 16}, "structureRgn");
  const UInt8 bits[] = {0xF0, 0x0F, 0xF0, 0x0F};  // pixels 0-3 and 12-15 of both rows
  PtrToHand(bits, &bitmap.data, sizeof bits);
  open({bitmap});
  EXPECT_EQ(partat(2, 1), inContent);
  EXPECT_EQ(partat(8, 1), WindowPartCode(-1));
  EXPECT_EQ(partat(13, 0), inContent);
}

TEST_F(CustomFrames, TheMetalGripHasItsGreysInTheCorner) {
  const Rect content{100, 100, 300, 400};
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  ASSERT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, kWindowMetalAttribute, &content, &window_), noErr);
  EXPECT_EQ(IsMetalWindow(window_), 1);
  EXPECT_EQ(IsMetalWindow(nullptr), 0);
  myDrawMetalGrow(window_);
  const PixMap& pm = **GetWindowPort(window_)->portPixMap;
  const auto pixel = [&](int h, int v) {
    const auto* row = reinterpret_cast<const UInt32*>(pm.baseAddr + v * (pm.rowBytes & kRowBytesMask));
    return row[h] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(298, 198), 0xD5D5D5u) << "the outermost line";
  EXPECT_EQ(pixel(298, 184), 0x313131u) << "the innermost line";
}

}  // namespace
