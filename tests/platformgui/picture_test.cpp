// Pictures: recorded bytes, recording then playing against drawing directly, the reader's limits,
// regions and PackBits in their packed forms, matrices and transformed drawing with alpha.
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/core/draw/pictformat.h"
#include "platform/gui/draw/pictreader.h"
#include "platform/core/draw/pictwriter.h"

#include "drawsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks pictures from both ends: recorded through drawing calls and compared as bytes or pixels,
// and built by hand from opcodes so that old, reserved and damaged forms reach the reader. A
// recording runs between OpenPicture and ClosePicture on the current port, is played by
// DrawPicture and is freed by KillPicture. The widest test draws one list of cases directly and
// again through a recording, at three depths, and wants equal pixels. The tests of packing and
// matrices work on plain values and need no port.
class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
};

std::string bytesOf(PicHandle pic) {
  Handle h = reinterpret_cast<Handle>(pic);
  return std::string(*h, std::size_t(GetHandleSize(h)));
}

// Shows the bytes as big-endian words, so 00 3E 00 0A reads "003E 000A". An odd last byte is left
// out, so compare only pictures and regions of even length this way.
std::string hex(const std::string& bytes) {
  std::string out;
  char word[8];
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::snprintf(word, sizeof word, "%s%04X", i ? " " : "", getbe16(bytes.data() + i));
    out += word;
  }
  return out;
}

// Makes a new handle with its own copy of the bytes, which the caller frees with KillPicture.
PicHandle handleOf(const std::string& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, Size(bytes.size()));
  return reinterpret_cast<PicHandle>(h);
}

TEST_F(Pictures, RecordingWritesVersionTwoWithStateOnlyOnChange) {
  TestWorld world(8, 40, 40);
  const Rect frame{0, 0, 10, 20};
  PicHandle pic = OpenPicture(&frame);
  ASSERT_NE(pic, nullptr);
  EXPECT_TRUE(IsPortPictureBeingDefined(world.world()));
  PenSize(2, 2);
  const Rect r{1, 1, 9, 19};
  FrameRect(&r);
  PicComment(130, 0, nullptr);
  ClosePicture();
  EXPECT_FALSE(IsPortPictureBeingDefined(world.world()));
  // The first word counts all 62 bytes (0x3E). After the header come 0007 with the pen size 2, 2,
  // then 0030 with the rectangle 1, 1, 9, 19, then 00A0 with comment 130 (0x82), and 00FF ends the
  // picture. No pen mode or pattern appears, because neither was changed.
  EXPECT_EQ(hex(bytesOf(pic)),
            "003E 0000 0000 000A 0014 0011 02FF 0C00 FFFE 0000 0048 0000 0048 0000 0000 0000 000A 0014 0000 0000 "
            "0007 0002 0002 0030 0001 0001 0009 0013 00A0 0082 00FF");
  // Recording drew nothing.
  EXPECT_EQ(world.rows(Rect{0, 0, 10, 20})[1], std::string(20, '.'));
  Rect bounds;
  QDGetPictureBounds(pic, &bounds);
  EXPECT_TRUE(EqualRect(&bounds, &frame));
  KillPicture(pic);
  // A port disposed while it records takes its recording with it.
  GWorldPtr other = nullptr;
  NewGWorld(&other, 8, &frame, nullptr, nullptr, 0);
  SetGWorld(other, nullptr);
  PicHandle left = OpenPicture(&frame);
  DisposeGWorld(other);
  EXPECT_FALSE(IsPortPictureBeingDefined(other));
  // The picture handle outlives the port it was recorded in, so it still has to be freed here.
  KillPicture(left);
  // The disposed port was the current one, so the test's own world is made current again before it
  // goes away.
  SetGWorld(world.world(), nullptr);
}

// A source bitmap of each depth with a pattern that shows misplaced or recoloured pixels.
struct Source {
  // The port current on entry is current again on return, so a Source made in the middle of a
  // drawing case does not divert the drawing that follows.
  explicit Source(int depth) : world(nullptr) {
    GrafPtr saved;
    GetPort(&saved);
    const Rect bounds{0, 0, 9, 13};
    NewGWorld(&world, SInt16(depth), &bounds, nullptr, nullptr, 0);
    const PixelView view = ViewOf(GetPortBitMapForCopyBits(world));
    for (int v = 0; v < 9; ++v)
      for (int h = 0; h < 13; ++h) {
        // There are eleven levels, at most 10 * 6000 = 60000, which fits 16 bits. One step right
        // moves the level by 7 and one step down by 3, modulo 11, so direct neighbours always
        // differ. At h 1, v 0 the level is 42000, giving red 42000, green 23535 and blue 21000.
        const UInt16 level = UInt16(((h * 7 + v * 3) % 11) * 6000);
        WritePixel(view, h, v, PixelFromRGB(view, RGBColor{level, UInt16(65535 - level), UInt16(level / 2)}));
      }
    SetPort(saved);
  }
  ~Source() { DisposeGWorld(world); }
  GWorldPtr world;
};

using Drawing = std::function<void()>;

struct DrawCase {
  const char* name;
  Drawing draw;
};

// Each case must start from a fresh port and leave no object behind, since it runs twice per
// depth. What a case creates is gone before its recording is played, so the picture has to carry
// its own points, regions and pixels.
std::vector<DrawCase> drawingCases() {
  // Static because the lambdas use these two after this function has returned.
  static const Rect r{3, 4, 27, 36};
  static const Pattern stripes{{0xF0, 0xF0, 0x0F, 0x0F, 0xCC, 0x33, 0xCC, 0x33}};
  std::vector<DrawCase> cases;
  const char* verbs[] = {"frame", "paint", "erase", "invert", "fill"};
  using RectCall = void (*)(const Rect*);
  static const std::array<std::array<RectCall, 4>, 2> rectLike{{{FrameRect, PaintRect, EraseRect, InvertRect},
                                                         {FrameOval, PaintOval, EraseOval, InvertOval}}};
  // Gives eight cases, four verbs for each of two shapes. The loop counters are captured by value
  // because the cases run only after the loops have ended.
  for (int kind = 0; kind < 2; ++kind)
    for (int verb = 0; verb < 4; ++verb)
      cases.push_back({verbs[verb], [kind, verb] {
                         PaintRect(&r);  // something for erase and invert to work on
                         PenSize(3, 2);
                         PenPat(&stripes);
                         rectLike[std::size_t(kind)][std::size_t(verb)](&r);
                       }});
  // The rectangle comes back for a second shape and then again for the first, so a recording that
  // shortens a repeated rectangle must still find the right one.
  cases.push_back({"fill rect and oval, same rectangle", [] {
                     FillRect(&r, &stripes);
                     FillOval(&r, &stripes);
                     FrameRect(&r);
                   }});
  cases.push_back({"round rectangles", [] {
                     FrameRoundRect(&r, 12, 8);
                     const Rect inner{8, 10, 20, 30};
                     PaintRoundRect(&inner, 6, 6);
                     InvertRoundRect(&r, 12, 8);
                     EraseRoundRect(&inner, 6, 6);
                     FillRoundRect(&r, 20, 10, &stripes);
                   }});
  cases.push_back({"arcs", [] {
                     FrameArc(&r, 30, 120);
                     // The negative sweep runs counterclockwise from 200 to 110 degrees.
                     PaintArc(&r, 200, -90);
                     InvertArc(&r, 0, 45);
                     FillArc(&r, 90, 180, &stripes);
                     EraseArc(&r, 300, 30);
                   }});
  cases.push_back({"polygons", [] {
                     PolyHandle poly = OpenPoly();
                     MoveTo(5, 5);
                     LineTo(35, 10);
                     LineTo(20, 28);
                     LineTo(5, 5);
                     ClosePoly();
                     PaintPoly(poly);
                     PenSize(2, 2);
                     FramePoly(poly);
                     // The shape moves between two uses, so the recording must hold the points as
                     // they were at each call.
                     OffsetPoly(poly, 3, 0);
                     InvertPoly(poly);
                     FillPoly(poly, &stripes);
                     ErasePoly(poly);
                     KillPoly(poly);
                   }});
  cases.push_back({"regions", [] {
                     RgnHandle rgn = NewRgn();
                     OpenRgn();
                     const Rect a{2, 2, 20, 20}, b{10, 10, 28, 38};
                     FrameOval(&a);
                     FrameRect(&b);
                     // The two outlines overlap, which makes a region that is not a rectangle and
                     // so needs the full packed form in the picture.
                     CloseRgn(rgn);
                     PaintRgn(rgn);
                     InvertRgn(rgn);
                     FrameRgn(rgn);
                     FillRgn(rgn, &stripes);
                     EraseRgn(rgn);
                     PaintRgn(rgn);
                     DisposeRgn(rgn);
                   }});
  cases.push_back({"lines, pen modes and colours", [] {
                     MoveTo(1, 1);
                     LineTo(38, 20);
                     PenSize(2, 3);
                     PenMode(patXor);
                     // Line is relative: from 38, 20 it ends at 8, 25, and the next LineTo starts
                     // there.
                     Line(-30, 5);
                     LineTo(10, 29);
                     const RGBColor red{0xFFFF, 0, 0};
                     RGBForeColor(&red);
                     PenMode(patCopy);
                     MoveTo(0, 15);
                     LineTo(39, 15);
                   }});
  cases.push_back({"text", [] {
                     TextFont(3);
                     TextSize(12);
                     MoveTo(2, 14);
                     DrawString(reinterpret_cast<const unsigned char*>("\005Hello"));
                     // There is no MoveTo before this string, so it lands correctly only if
                     // playing advances the pen by the width of the first one.
                     DrawString(reinterpret_cast<const unsigned char*>("\003 go"));
                     TextFace(bold);
                     MoveTo(4, 27);
                     DrawString(reinterpret_cast<const unsigned char*>("\004Bold"));
                     // Longer than one text opcode holds: the pieces continue where each ended.
                     TextFace(normal);
                     TextSize(9);
                     std::string line;
                     // Wide and narrow letters alternate unevenly, so a piece that starts at the
                     // wrong character or position changes the pixels.
                     for (int i = 0; i < 300; ++i) line.push_back(i % 7 ? 'i' : 'W');
                     // The length byte of a text opcode ends at 255, so the 300 characters split
                     // into 255 and 45. Starting this far left puts the seam between them inside
                     // the port, where a wrong position shows.
                     MoveTo(SInt16(10 - TextWidth(line.data(), 0, 255)), 21);  // the second piece at 10
                     DrawText(line.data(), 0, SInt16(line.size()));
                   }});
  cases.push_back({"clip and origin", [] {
                     const Rect clip{5, 5, 20, 25};
                     ClipRect(&clip);
                     PaintOval(&r);
                     // With the origin at 2, 3 the port's top left pixel has those coordinates, so
                     // the rectangle below begins two pixels left of the port and three above it.
                     SetOrigin(2, 3);
                     const Rect moved{0, 0, 10, 10};
                     InvertRect(&moved);
                     // The snapshot and the later playing expect coordinates that start at zero
                     // again.
                     SetOrigin(0, 0);
                   }});
  // The source depth varies apart from the depth of the port, so the comparison test covers nine
  // pairs, including copies to a shallower and to a deeper port.
  for (int depth : {1, 8, 32})
    cases.push_back({"copy bits", [depth] {
                       Source source(depth);
                       const BitMap* bits = GetPortBitMapForCopyBits(source.world);
                       // Source to dst keeps the size, 9 by 13. Source to big is exactly double,
                       // 18 by 26. Part is 5 by 6, so its copy to big stretches by uneven factors,
                       // 3.6 down and about 4.33 across.
                       const Rect src{0, 0, 9, 13}, dst{2, 3, 11, 16}, big{10, 10, 28, 36}, part{2, 3, 7, 9};
                       GrafPtr port;
                       GetPort(&port);
                       CopyBits(bits, GetPortBitMapForCopyBits(port), &src, &dst, srcCopy, nullptr);
                       CopyBits(bits, GetPortBitMapForCopyBits(port), &src, &big, srcCopy, nullptr);
                       RgnHandle mask = NewRgn();
                       const Rect m{12, 0, 30, 20};
                       RectRgn(mask, &m);
                       CopyBits(bits, GetPortBitMapForCopyBits(port), &part, &big, srcXor, mask);
                       DisposeRgn(mask);
                     }});
  return cases;
}

// A plain counter at file level, because bitsProc is a bare function pointer that carries no data
// of its own. Each test using it must reset it first.
int bitsCalls = 0;
void countingBits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode, RgnHandle maskRgn) {
  ++bitsCalls;
  // Passing the call on keeps the pixels right, so the same run can be checked for both its calls
  // and its picture.
  StdBits(srcBits, srcRect, dstRect, mode, maskRgn);
}

TEST_F(Pictures, PlayingARecordingMatchesDrawingDirectly) {
  for (int depth : {1, 8, 32}) {
    int index = 0;
    for (const DrawCase& c : drawingCases()) {
      // Several cases share a name, such as the two called "frame", so the index tells them apart
      // in a failure.
      SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(index++) + " at depth " + std::to_string(depth));
      std::vector<UInt8> direct;
      {
        // This world is gone before the second one is made, so pen, clip and colours left by the
        // direct drawing cannot reach the recording.
        TestWorld world(depth, 40, 30);
        c.draw();
        direct = world.snapshot();
      }
      TestWorld world(depth, 40, 30);
      const std::vector<UInt8> blank = world.snapshot();
      const Rect frame{0, 0, 30, 40};
      PicHandle pic = OpenPicture(&frame);
      c.draw();
      ClosePicture();
      // While a picture is open the calls go into it and not to the pixels, so the port must still
      // look as it did before.
      EXPECT_EQ(world.snapshot(), blank) << "recording drew";
      ClipRect(&frame);  // what the drawing left in the port would clip the playing
      CQDProcs procs;
      SetStdCProcs(&procs);
      procs.bitsProc = countingBits;
      // The port refers to procs, a local of this loop, so it must be taken out again before the
      // block ends.
      SetPortGrafProcs(world.world(), &procs);
      bitsCalls = 0;
      DrawPicture(pic, &frame);
      SetPortGrafProcs(world.world(), nullptr);
      EXPECT_EQ(world.snapshot(), direct);
      // The case is found by its name, so renaming it in the list would silently switch this check
      // off.
      if (std::string(c.name) == "copy bits") {
        // One call for each CopyBits of the case, the masked one included: playing must not break
        // a copy into pieces.
        EXPECT_EQ(bitsCalls, 3);
      }
      KillPicture(pic);
    }
  }
}

TEST_F(Pictures, PlayingMapsTheFrameAndRestoresThePort) {
  TestWorld world(1, 40, 40);
  const Rect frame{0, 0, 10, 10};
  PicHandle pic = OpenPicture(&frame);
  PenSize(3, 3);
  const Rect r{0, 0, 5, 5};
  PaintRect(&r);
  ClosePicture();
  // Recording also changed the pen of the port itself. Without this reset the pen would already be
  // 3 wide before playing, and the check at the end would say nothing about restoring.
  PenNormal();
  const Rect dst{10, 20, 30, 40};  // twice the size, moved
  DrawPicture(pic, &dst);
  // The frame goes from 10 by 10 to 20 by 20, so the rectangle 0, 0, 5, 5 lands at top 10, left
  // 20, bottom 20, right 30. The rows looked at reach one pixel further on each side, to show that
  // nothing spills over.
  EXPECT_EQ(world.rows(Rect{9, 19, 21, 31}),
            (std::vector<std::string>{"............", ".##########.", ".##########.", ".##########.",
                                      ".##########.", ".##########.", ".##########.", ".##########.",
                                      ".##########.", ".##########.", ".##########.", "............"}));
  PenState pen;
  GetPenState(&pen);
  EXPECT_EQ(pen.pnSize.h, 1);
  KillPicture(pic);
}

// Builds version 2 picture bytes around some opcode bytes.
std::string pictureAround(const std::string& body, const Rect& frame = Rect{0, 0, 10, 10}) {
  std::string bytes;
  BeginPictureBytes(frame, &bytes);
  bytes += body;
  EndPictureBytes(&bytes);
  return bytes;
}

std::string paintRectOp(const Rect& r) {
  std::string op;
  // The verb is added to the opcode for framing: 0x30 plus 1 for paint gives 0x31.
  appendbe16(&op, UInt16(pictformat::opFrameRect) + UInt16(kQDGrafVerbPaint));
  AppendPictRect(r, &op);
  return op;
}

TEST_F(Pictures, ReservedOpcodesAreSkippedByTheirLengths) {
  std::string body;
  appendbe16(&body, 0x0017);                    // no data
  appendbe16(&body, 0x0024), appendbe16(&body, 4), appendbe32(&body, 0xDEADBEEF);  // word length
  appendbe16(&body, 0x0035), body += std::string(8, '\x7F');                        // eight bytes
  // The length counts only the data behind it, here the two bytes FFFF, and not its own four
  // bytes.
  appendbe16(&body, 0x00D0), appendbe32(&body, 2), appendbe16(&body, 0xFFFF);      // long length
  appendbe16(&body, 0x0200), appendbe32(&body, 0x01020304);                         // 2 x high byte
  // This range carries a long length as well. Zero means that the next opcode follows at once.
  appendbe16(&body, 0x8100), appendbe32(&body, 0);
  // The rectangle comes last on purpose. If one skip above is too long or too short, the reader
  // goes on in the middle of data and pixel 3, 3 stays white.
  body += paintRectOp(Rect{2, 2, 4, 4});
  TestWorld world(1, 10, 10);
  PicHandle pic = handleOf(pictureAround(body));
  const Rect frame{0, 0, 10, 10};
  DrawPicture(pic, &frame);
  EXPECT_EQ(world.pixel(3, 3), 1u);
  KillPicture(pic);
}

TEST_F(Pictures, ADamagedPictureDrawsUpToTheDamage) {
  struct Damage {
    const char* name;
    std::string bytes;
  };
  std::string longSkip;
  // The length is so near the top of a signed 32-bit number that adding a position of 16 or more
  // would overflow it.
  appendbe16(&longSkip, 0x00D0), appendbe32(&longSkip, 0x7FFFFFF0);
  std::string hugeBits;  // 16383 bytes by 8000 rows is over the limit
  appendbe16(&hugeBits, pictformat::opBitsRect), appendbe16(&hugeBits, 0x3FFF);
  AppendPictRect(Rect{0, 0, 8000, 32767}, &hugeBits);
  std::string badRegion;
  // The region claims 200 bytes, but only 20 are left from its size word to the end, and half of
  // those belong to the rectangle added after the damage.
  appendbe16(&badRegion, pictformat::opClip), appendbe16(&badRegion, 200);
  AppendPictRect(Rect{0, 0, 5, 5}, &badRegion);
  std::string badRun;  // 8 rows of 8 bytes promised, one row of runs given
  appendbe16(&badRun, pictformat::opPackBitsRect), appendbe16(&badRun, 8);
  AppendPictRect(Rect{0, 0, 8, 64}, &badRun);
  AppendPictRect(Rect{0, 0, 8, 64}, &badRun), AppendPictRect(Rect{0, 0, 8, 8}, &badRun), appendbe16(&badRun, 0);
  // The one row given is two bytes long. 0xF9 is -7 as a signed byte, which means 1 + 7 = 8 copies
  // of 0xFF and fills that row exactly, so the fault lies in the seven rows that are missing.
  appendbe8(&badRun, 2), appendbe8(&badRun, 0xF9), appendbe8(&badRun, 0xFF);
  const Damage cases[] = {{"length past the end", longSkip},
                          {"bitmap over the limit", hugeBits},
                          {"region larger than the data", badRegion},
                          {"runs that stop short", badRun}};
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    std::string bytes;
    BeginPictureBytes(Rect{0, 0, 10, 10}, &bytes);
    bytes += paintRectOp(Rect{2, 2, 4, 4});
    bytes += d.bytes;
    bytes += paintRectOp(Rect{6, 6, 8, 8});
    int shapes = 0;
    const OSErr err = ReadPicture(reinterpret_cast<const UInt8*>(bytes.data()), Size(bytes.size()),
                                  [&](const PictState&, const PictEvent& e) { shapes += e.kind == PictEventKind::shape; });
    EXPECT_EQ(err, kPictDamaged);
    // The rectangle ahead of the damage was already handed on and counts. The one behind it must
    // not, since after an unreadable opcode there is no telling where the next one starts.
    EXPECT_EQ(shapes, 1);
  }
}

TEST_F(Pictures, VersionOnePicturesRead) {
  // 11 01, paint rect, end: one-byte opcodes without alignment.
  std::string bytes;
  // The size word stays 0, and the picture must be read all the same.
  appendbe16(&bytes, 0);
  AppendPictRect(Rect{0, 0, 10, 10}, &bytes);
  bytes += std::string("\x11\x01\x09", 3) + std::string(8, '\xFF');  // pen pattern
  // With its one byte of data this puts the paint opcode at offset 23. A reader that skipped to
  // even offsets, as version 2 needs, would miss it.
  bytes += std::string("\x04\x01", 2);                                // text face, one byte
  bytes += '\x31';
  AppendPictRect(Rect{1, 1, 3, 3}, &bytes);
  bytes += '\xFF';
  PicHandle pic = handleOf(bytes);
  PictInfoSummary info;
  EXPECT_EQ(GetPictInfo(pic, &info), noErr);
  EXPECT_EQ(info.version, 1);
  TestWorld world(1, 10, 10);
  const Rect frame{0, 0, 10, 10};
  DrawPicture(pic, &frame);
  EXPECT_EQ(world.pixel(2, 2), 1u);
  KillPicture(pic);
}

TEST_F(Pictures, InfoReportsTheDeepestBitmap) {
  TestWorld world(8, 20, 20);
  const Rect frame{0, 0, 20, 20};
  PicHandle pic = OpenPicture(&frame);
  // The deepest source is in the middle, so neither the first nor the last bitmap gives the right
  // answer by chance, and the port's own depth of 8 does not either.
  for (int depth : {8, 32, 1}) {
    Source source(depth);
    const Rect src{0, 0, 9, 13};
    CopyBits(GetPortBitMapForCopyBits(source.world), world.bits(), &src, &src, srcCopy, nullptr);
  }
  ClosePicture();
  PictInfoSummary info;
  EXPECT_EQ(GetPictInfo(pic, &info), noErr);
  EXPECT_EQ(info.version, 2);
  EXPECT_EQ(info.depth, 32);
  KillPicture(pic);
}

TEST(PictFormat, RegionsRoundTripThroughThePackedForm) {
  const RegionData ring = CombineRegionData(RegionOfRect(Rect{0, 0, 10, 10}), RegionOfRect(Rect{3, 3, 6, 6}),
                                            RegionOp::subtract);
  // The second rectangle reaches left to -4, so negative coordinates have to survive the packing.
  const RegionData two = CombineRegionData(RegionOfRect(Rect{0, 0, 2, 2}), RegionOfRect(Rect{5, -4, 9, 1}),
                                           RegionOp::unite);
  for (const RegionData& r : {RegionData{}, RegionOfRect(Rect{1, 2, 3, 4}), ring, two}) {
    std::string packed;
    pictformat::AppendPackedRegion(r, &packed);
    RegionData back;
    Size used = 0;
    ASSERT_TRUE(pictformat::ReadPackedRegion(reinterpret_cast<const UInt8*>(packed.data()), Size(packed.size()),
                                             &back, &used));
    // The count must cover the whole packed region, because a caller needs it to find what comes
    // next.
    EXPECT_EQ(used, Size(packed.size()));
    EXPECT_EQ(back, r);
  }
  // The square with a hole: lines at 0, 3, 6 and 10.
  std::string packed;
  // After the size, 0x2C = 44 bytes, and the bounds, each line gives its v, then the places where
  // inside and outside swap compared with the line above, then 7FFF. At 3 only the hole's edges 3
  // and 6 appear, at 6 the same two close it, and at 10 the outer edges 0 and 10 end the square.
  // One more 7FFF ends the region.
  pictformat::AppendPackedRegion(ring, &packed);
  EXPECT_EQ(hex(packed), "002C 0000 0000 000A 000A 0000 0000 000A 7FFF 0003 0003 0006 7FFF 0006 0003 0006 7FFF "
                         "000A 0000 000A 7FFF 7FFF");
}

TEST(PictFormat, PackBitsRoundTripsAndRefusesBadRuns) {
  // Runs of two, four and seven stand between single bytes, so packing has to switch between runs
  // and literal stretches several times.
  const std::vector<UInt8> row{1, 1, 1, 1, 2, 3, 4, 4, 5, 6, 6, 6, 6, 6, 6, 6, 7};
  std::string packed;
  pictformat::PackBits(row.data(), Size(row.size()), 1, &packed);
  std::vector<UInt8> bytes(row.size());
  EXPECT_TRUE(pictformat::UnpackBits(reinterpret_cast<const UInt8*>(packed.data()), Size(packed.size()),
                                     bytes.data(), Size(bytes.size()), 1));
  EXPECT_EQ(bytes, row);
  // Three equal words have no two equal bytes side by side, so this run shows only when the unit
  // is two bytes. The sizes passed are still in bytes, 10 for five words.
  const std::vector<UInt16> words{0x1234, 0x1234, 0x1234, 0x0001, 0x7FFF};
  packed.clear();
  pictformat::PackBits(reinterpret_cast<const UInt8*>(words.data()), 10, 2, &packed);
  std::vector<UInt16> back(words.size());
  EXPECT_TRUE(pictformat::UnpackBits(reinterpret_cast<const UInt8*>(packed.data()), Size(packed.size()),
                                     reinterpret_cast<UInt8*>(back.data()), 10, 2));
  EXPECT_EQ(back, words);
  // 0xFD is -3 as a signed byte, and 1 + 3 makes the four copies.
  const UInt8 tooLong[] = {0xFD, 0x07};  // four bytes into a row of three
  UInt8 out[3];
  EXPECT_FALSE(pictformat::UnpackBits(tooLong, 2, out, 3, 1));
}

TEST(Matrices, RotateScaleTranslateAndQuadrilaterals) {
  struct Case {
    const char* name;
    std::function<void(MatrixRecord*)> build;
    double x, y, wantX, wantY;
  };
  // With y growing downward, turning 10, 5 clockwise about 5, 5 gives 5, 10. Scaling 2, 2 by 2 and
  // 3 about 1, 1 gives 1 + 1 * 2 = 3 and 1 + 1 * 3 = 4.
  const Case cases[] = {
      {"identity", [](MatrixRecord*) {}, 3, 4, 3, 4},
      {"translate", [](MatrixRecord* m) { TranslateMatrix(m, ToFixed(10), ToFixed(-2)); }, 3, 4, 13, 2},
      {"rotate 90 about 5,5 turns clockwise", [](MatrixRecord* m) { RotateMatrix(m, ToFixed(90), ToFixed(5), ToFixed(5)); },
       10, 5, 5, 10},
      {"scale about a point", [](MatrixRecord* m) { ScaleMatrix(m, ToFixed(2), ToFixed(3), ToFixed(1), ToFixed(1)); },
       2, 2, 3, 4},
      {"rotate then translate", [](MatrixRecord* m) {
         // The order counts: turning first takes 5, 5 to -5, -5 and then to 15, 15, while moving
         // first would end at -25, -25.
         RotateMatrix(m, ToFixed(180), 0, 0);
         TranslateMatrix(m, ToFixed(20), ToFixed(20));
       }, 5, 5, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixRecord m;
    // The build functions add to what the matrix already holds, so it has to start as the
    // identity.
    SetIdentityMatrix(&m);
    c.build(&m);
    double x, y;
    ASSERT_TRUE(MapThroughMatrix(m, c.x, c.y, &x, &y));
    EXPECT_NEAR(x, c.wantX, 1e-3);
    EXPECT_NEAR(y, c.wantY, 1e-3);
  }
  const Fixed square[8] = {0, 0, ToFixed(10), 0, ToFixed(10), ToFixed(10), 0, ToFixed(10)};
  // The corners are x, y pairs in the same order as in the square. The shape is no parallelogram,
  // so only a matrix with perspective can reach all four corners.
  const Fixed quad[8] = {ToFixed(2), ToFixed(1), ToFixed(30), ToFixed(4), ToFixed(25), ToFixed(20), ToFixed(5), ToFixed(18)};
  MatrixRecord m;
  ASSERT_EQ(QuadToQuadMatrix(square, quad, &m), noErr);
  for (int i = 0; i < 4; ++i) {
    double x, y;
    ASSERT_TRUE(MapThroughMatrix(m, FromFixed(square[2 * i]), FromFixed(square[2 * i + 1]), &x, &y));
    EXPECT_NEAR(x, FromFixed(quad[2 * i]), 1e-2);
    EXPECT_NEAR(y, FromFixed(quad[2 * i + 1]), 1e-2);
  }
  // Four points on one line enclose no area, so no matrix can spread them over the quadrilateral.
  const Fixed line[8] = {0, 0, ToFixed(1), 0, ToFixed(2), 0, ToFixed(3), 0};
  EXPECT_EQ(QuadToQuadMatrix(line, quad, &m), paramErr);
  UInt8 packed[kPackedMatrixSize];
  PackMatrix(m, packed);
  // Entries are packed row by row, four bytes each, so offset 8 is the third entry of the first
  // row.
  EXPECT_EQ(getbe32s(packed + 8), m.matrix[0][2]);
  MatrixRecord back;
  UnpackMatrix(packed, &back);
  EXPECT_EQ(std::memcmp(&back, &m, sizeof m), 0);
  // Values past what Fixed holds saturate; NaN keeps no value.
  const std::vector<std::pair<double, Fixed>> conversions{
      {1e13, 0x7FFFFFFF}, {-1e13, Fixed(-0x7FFFFFFF - 1)}, {std::nan(""), 0}, {-1.5, -0x18000}};
  // Fixed has 16 fraction bits, so -1.5 becomes -1.5 * 65536 = -98304, which is -0x18000.
  for (const auto& [value, fixed] : conversions) EXPECT_EQ(ToFixed(value), fixed) << value;
  SetIdentityMatrix(&m);
  // The factor is just under 32768, so the first scaling still fits, while the second would need
  // about 2 to the 30th.
  ScaleMatrix(&m, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0);
  ScaleMatrix(&m, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0);  // beyond the range: pinned at its end
  EXPECT_EQ(m.matrix[0][0], 0x7FFFFFFF);
}

TEST_F(Pictures, TransformedBitsWeighAlphaByMode) {
  // A 4 x 4 red source at half alpha, drawn 1:1 over white.
  PixMap map{};
  std::vector<UInt32> pixels(16, 0x80FF0000u);
  // The map only points at the vector's memory, so pixels must stay alive and keep its size while
  // map is in use.
  map.baseAddr = reinterpret_cast<Ptr>(pixels.data());
  map.rowBytes = SInt16(16 | kPixMapFlag);
  map.bounds = Rect{0, 0, 4, 4};
  map.pixelType = 16, map.pixelSize = 32, map.cmpCount = 4, map.cmpSize = 8;
  struct Case {
    SInt16 mode;
    UInt32 want;  // x8r8g8b8 at a pixel inside
  };
  // srcCopy ignores the alpha, so the red arrives whole. With straight alpha 0x80 is about half,
  // and white leaves 127 (0x7F) in green. With premultiplied alpha the red is added unweighted,
  // 255 + 127, and stops at 255, so both modes give the same colour here.
  for (const Case c : {Case{srcCopy, 0xFF0000u}, Case{graphicsModeStraightAlpha, 0xFF7F7Fu},
                       Case{graphicsModePreBlackAlpha, 0xFF7F7Fu}}) {
    SCOPED_TRACE(c.mode);
    TestWorld world(32, 10, 10);
    MatrixRecord m;
    SetIdentityMatrix(&m);
    TranslateMatrix(&m, ToFixed(3), ToFixed(3));
    const Rect src = map.bounds;
    // The matrix moves the image to 3 through 6 in both directions, so 4, 4 lies inside it and 1,
    // 1 must keep the white background.
    EXPECT_EQ(DrawTransformedBits(&map, &src, &m, c.mode, nullptr), noErr);
    const UInt32 got = world.pixel(4, 4);
    // One step of difference is allowed for rounding in the blend.
    EXPECT_NEAR(double((got >> 16) & 0xFF), double(c.want >> 16), 1.0);
    EXPECT_NEAR(double((got >> 8) & 0xFF), double((c.want >> 8) & 0xFF), 1.0);
    EXPECT_EQ(world.pixel(1, 1), 0xFFFFFFu);
  }
}

}  // namespace
