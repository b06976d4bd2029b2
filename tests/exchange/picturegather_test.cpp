// Pictures gathered into objects through their comments, text runs and images: groups, text
// blocks, banded images, commented polygons and picture objects.
#include "exchange/pictures/picturegather.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exchange/clipboard/objectscrap.h"
#include "exchange/pictures/gatherstate.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "render/pictures/pictinfo.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/exchange/clipboardsession.h"
#include "tests/support/fixtureproject.h"

namespace {

constexpr Rect kFrame{0, 0, 100, 100};

// Gathering needs an open window; its card is empty, so no object of the project can be mistaken
// for a gathered one.
fixtureproject plain() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  addcard(w, addbackground(w, "Paper"), "One", {});
  return p;
}

// What the drawing records, gathered; the list is freed with this.
class Gathered {
 public:
  // Runs `draw` while a picture is recording in an offscreen 32-bit world, then turns the picture
  // into a list of objects. The checks are EXPECTs because gtest's ASSERT macros return from the
  // function, which a constructor does not allow.
  explicit Gathered(const std::function<void()>& draw) {
    EXPECT_TRUE(openclipproject(plain()));
    GWorldPtr world = nullptr;
    EXPECT_EQ(NewGWorld(&world, 32, &kFrame, nullptr, nullptr, 0), noErr);
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    PicHandle picture = OpenPicture(&kFrame);
    draw();
    ClosePicture();
    // The old port comes back before the world is disposed, so the current port never points at a
    // freed world.
    SetGWorld(port, device);
    DisposeGWorld(world);
    list_ = pictospot(picture);
    KillPicture(picture);
  }
  ~Gathered() {
    dumpspot(list_, spotsall);
    DisposeHandle(list_);
  }
  // A copy would share the list handle and free it a second time.
  Gathered(const Gathered&) = delete;
  Gathered& operator=(const Gathered&) = delete;
  long count() const { return countof<spot>(list_); }
  const spot& at(long i) const { return recordsof<spot>(list_)[i]; }

 private:
  Handle list_ = nullptr;
};

// Gives the sides as top, left, bottom, right, so a failed comparison prints the whole rectangle.
std::string text(const Rect& r) {
  return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
         std::to_string(r.right);
}

void comment(SInt16 kind, std::string data = {}) {
  Handle h = nullptr;
  // Without data the handle stays null and the size passed on is 0. PicComment records the bytes
  // in the picture, so the handle can be freed straight after.
  if (!data.empty()) PtrToHand(data.data(), &h, Size(data.size()));
  PicComment(kind, SInt16(data.size()), h);
  if (h) DisposeHandle(h);
}

void write(SInt16 h, SInt16 v, std::string_view text) {
  MoveTo(h, v);
  DrawText(text.data(), 0, SInt16(text.size()));
}

TEST(PictureComments, GroupsHoldTheirObjectsNestedGroupsToo) {
  const Rect a{10, 10, 20, 30}, b{40, 40, 60, 70}, c{70, 70, 80, 80};
  const Gathered g([&] {
    // Comment 140 opens a group and 141 closes it. The second 140 comes before the first 141, so
    // the later two shapes belong to a group inside the group.
    comment(140);
    PaintRect(&a);
    comment(140);
    PaintRect(&b);
    PaintOval(&c);
    comment(141);
    comment(141);
    PaintRect(&c);
  });
  ASSERT_EQ(g.count(), 2);
  const spot& group = g.at(0);
  EXPECT_EQ(group.type, 108);
  // The outer rectangle encloses the nested group as well: it runs from the top left of a, 10,10,
  // to the bottom right of c, 80,80.
  EXPECT_EQ(text(group.rect), "10,10,80,80");
  // Two members, not three: the first rectangle and the inner group, which counts as one.
  ASSERT_EQ(countof<spot>(group.data), 2);
  EXPECT_EQ(recordsof<spot>(group.data)[0].type, 100);
  EXPECT_EQ(text(recordsof<spot>(group.data)[0].rect), text(a));
  const spot& inner = recordsof<spot>(group.data)[1];
  EXPECT_EQ(inner.type, 108);
  ASSERT_EQ(countof<spot>(inner.data), 2);
  EXPECT_EQ(recordsof<spot>(inner.data)[1].type, 102);
  EXPECT_EQ(g.at(1).type, 100) << "drawing after the group is gathered as before";
}

TEST(PictureComments, TextRunsInABlockMakeOneGraphicOutsideOneEach) {
  // The packed text starts with a big-endian count of its style runs.
  const auto runs = [](const spot& s) { return getbe16s(*s.data); };
  // The justification lies at a fixed distance from the end, so it can be read without knowing how
  // long the runs and the text are.
  const auto justification = [](const spot& s) {
    return getbe16s(*s.data + GetHandleSize(s.data) - 14);
  };
  {
    const Gathered g([] {
      // The length is given because the data contains zero bytes, at which a plain C string would
      // end.
      comment(150, std::string("\x02\0\0\0\0\0", 6));
      write(10, 20, "one ");
      // The change of face is what separates the runs; the spaces belong to the text that was
      // drawn before it.
      TextFace(bold);
      write(40, 20, "two ");
      TextFace(0);
      write(70, 20, "three");
      comment(151);
    });
    ASSERT_EQ(g.count(), 1);
    const spot& graphic = g.at(0);
    EXPECT_EQ(graphic.type, 106);
    ASSERT_EQ(runs(graphic), 3);
    const std::string packed(*graphic.data, std::size_t(GetHandleSize(graphic.data)));
    // The text follows the two-byte count and three runs of 20 bytes, so it starts at 62. Its
    // length is 4 + 4 + 5 = 13.
    EXPECT_EQ(packed.substr(2 + 3 * 20, 13), "one two three");
    // The second run begins at byte 22, and its first four bytes give the character it starts at:
    // 4, just after "one ".
    EXPECT_EQ(getbe32(packed, 2 + 20), 4u) << "the second run starts at its first character";
    EXPECT_EQ(UInt8(packed[2 + 20 + 10]), bold);
    EXPECT_EQ(justification(graphic), 1) << "a first byte of 2 centres";
  }
  const Gathered loose([] {
    write(10, 20, "one");
    write(10, 40, "two");
    write(10, 60, "three");
  });
  ASSERT_EQ(loose.count(), 3);
  for (long i = 0; i < 3; ++i) {
    EXPECT_EQ(loose.at(i).type, 106);
    EXPECT_EQ(runs(loose.at(i)), 1);
    EXPECT_EQ(justification(loose.at(i)), -2);
  }
}

// A 20 by 20 image of two colours copied in two bands of 10 rows each.
void bands(GWorldPtr source) {
  const BitMap* bits = GetPortBitMapForCopyBits(source);
  // The halves meet at row 10 of the source and land against each other at row 40 of the target,
  // so together they cover 30,30,50,50.
  const Rect top{0, 0, 10, 20}, bottom{10, 0, 20, 20};
  const Rect at1{30, 30, 40, 50}, at2{40, 30, 50, 50};
  CopyBits(bits, GetPortBitMapForCopyBits(CurrentPort()), &top, &at1, srcCopy, nullptr);
  CopyBits(bits, GetPortBitMapForCopyBits(CurrentPort()), &bottom, &at2, srcCopy, nullptr);
}

GWorldPtr twocolours() {
  const Rect r{0, 0, 20, 20};
  GWorldPtr world = nullptr;
  EXPECT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  // Painting goes to the current port, so the new world is made current for this one call and the
  // old port is restored after it. The caller has to dispose the returned world.
  SetGWorld(world, nullptr);
  const Rect lower{10, 0, 20, 20};
  PaintRect(&lower);  // black below, white above
  SetGWorld(port, device);
  return world;
}

TEST(PictureComments, BandsOfAnImageMakeOneBitmapAndPastePictureDataPictureObjects) {
  GWorldPtr source = twocolours();
  {
    const Gathered g([&] {
      comment(142);
      bands(source);
      comment(143);
    });
    ASSERT_EQ(g.count(), 1);
    const spot& bitmap = g.at(0);
    EXPECT_EQ(bitmap.type, 105);
    EXPECT_EQ(text(bitmap.rect), "30,30,50,50");
    ASSERT_NE(bitmap.data, nullptr);
    const UInt8* rows = reinterpret_cast<const UInt8*>(*bitmap.data);
    // The image is 20 rows high, so a twentieth of the data is one row. Each bit is a pixel: a
    // byte of 0 is eight white pixels and 255 is eight black ones.
    const Size rowbytes = GetHandleSize(bitmap.data) / 20;
    EXPECT_EQ(rows[0], 0) << "white above";
    // Row 15 lies in rows 10 to 19, which only the second copy supplied.
    EXPECT_EQ(rows[15 * rowbytes], 255) << "black below, from the second band";
  }
  const Gathered loose([&] { bands(source); });
  EXPECT_EQ(loose.count(), 2) << "without the bracket each band is its own bitmap";
  // With this on, each band becomes an object of type 100 that carries picture data, no longer a
  // bitmap. It is a global, so it is switched off again after the block.
  mainglobals.pastepicturedata = 1;
  {
    const Gathered g([&] { bands(source); });
    ASSERT_EQ(g.count(), 2);
    EXPECT_EQ(g.at(0).type, 100);
    Handle data = GetPictDataHandle(g.at(0).alts);
    ASSERT_NE(data, nullptr);
    // A picture's size word and frame alone take 10 bytes, so more than that means drawing was
    // recorded too.
    EXPECT_GT(GetHandleSize(data), 10);
  }
  mainglobals.pastepicturedata = 0;
  DisposeGWorld(source);
}

TEST(PictureComments, CommentedPolygonsTakeTheirLinesSmoothedOnesKeepNone) {
  // Three lines that end where they began, reaching from 10 to 90 in both directions.
  const auto triangle = [] {
    MoveTo(10, 90);
    LineTo(50, 10);
    LineTo(90, 90);
    LineTo(10, 90);
  };
  {
    const Gathered g([&] {
      // Comments 160 and 161 enclose the lines, which turns them into one polygon instead of three
      // separate lines.
      comment(160);
      triangle();
      comment(161);
    });
    ASSERT_EQ(g.count(), 1);
    EXPECT_EQ(g.at(0).type, 104);
    EXPECT_EQ(text(g.at(0).rect), "10,10,90,90");
    EXPECT_EQ(g.at(0).display[3], 1) << "framed";
  }
  {
    const Gathered g([&] {
      // The same triangle and the same bracket, now with 164 ahead of it and 163 behind it.
      comment(164);
      comment(160);
      triangle();
      comment(161);
      comment(163);
    });
    EXPECT_EQ(g.count(), 0) << "the smoothed drawing's lines are not the polygon's, which encloses nothing";
  }
  const Gathered loose([&] { triangle(); });
  EXPECT_EQ(loose.count(), 3);
  EXPECT_EQ(loose.at(0).type, 103);
}

TEST(PictureComments, PenModeTwentyThreeVanishesAndAnImageWithoutPixelsIsReported) {
  const Rect r{10, 10, 20, 20};
  const Gathered g([&] {
    // Neither the rectangle nor the text drawn in this mode leaves an object. The oval after the
    // change to patCopy does, so the mode affects only what is drawn while it is set.
    PenMode(23);
    PaintRect(&r);
    write(10, 40, "gone");
    PenMode(patCopy);
    FrameOval(&r);
  });
  ASSERT_EQ(g.count(), 1);
  EXPECT_EQ(g.at(0).type, 102);

  // The bits procedure is called directly here, outside pictospot, so the list it adds to has to
  // be set up by hand.
  gathering().list = NewHandle(0);
  ::testing::internal::CaptureStderr();
  const Rect src{0, 0, 4, 4};
  // Zeroed, so the image has no pixel address and an empty bounds rectangle.
  BitMap empty{};
  PscrapRTgatherbits(&empty, &src, &r, srcCopy, nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Ignored malformed PICT found on desk scrap."),
            std::string::npos);
  EXPECT_EQ(countof<spot>(gathering().list), 0);
  DisposeHandle(gathering().list);
  // Resets the shared state, which would otherwise keep pointing at the list just disposed.
  gathering() = gatherstate{};
}

}  // namespace
