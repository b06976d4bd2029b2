// The picture fuzz entry over seeded mutations of recorded pictures.
#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"

#include "drawsupport.h"
#include "tests/fuzz/fuzzentries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Plays damaged copies of one recorded picture through the fuzz entry and expects zero from each
// run. The seed picture is recorded once, and each round then edits a fresh copy of it, so damage
// adds up within a round but not from one round to the next. The generator starts from a fixed
// number, which lets a failing round be run again with the same bytes.
int run(const std::string& bytes) {
  return fuzzpicture(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// A recorded picture with every kind of opcode, as the ground the mutations stand on.
std::string recordedSeed() {
  TestWorld world(8, 32, 24);
  TestWorld source(32, 6, 5);
  SetGWorld(world.world(), nullptr);
  const Rect frame{0, 0, 24, 32}, r{2, 3, 20, 28}, src{0, 0, 5, 6};
  PicHandle pic = OpenPicture(&frame);
  PenSize(2, 1);
  FrameOval(&r);
  PaintRoundRect(&r, 6, 4);
  InvertArc(&r, 10, 200);
  MoveTo(1, 1);
  LineTo(30, 22);
  DrawString(reinterpret_cast<const unsigned char*>("\002Hi"));
  CopyBits(source.bits(), world.bits(), &src, &r, srcCopy, nullptr);
  RgnHandle rgn = NewRgn();
  RectRgn(rgn, &r);
  ClipRect(&r);
  FillRgn(rgn, nullptr);
  DisposeRgn(rgn);
  PicComment(100, 0, nullptr);
  ClosePicture();
  Handle h = reinterpret_cast<Handle>(pic);
  // The bytes are copied out while the handle is still alive, since KillPicture frees what h
  // points to.
  std::string bytes(*h, std::size_t(GetHandleSize(h)));
  KillPicture(pic);
  return bytes;
}

TEST(PictureFuzz, MutatedRecordingsNeverBreakThePlayer) {
  EnsureGuiApplication();
  const std::string seed = recordedSeed();
  std::mt19937 rng(20261217);
  for (int round = 0; round < 400; ++round) {
    std::string bytes = seed;
    const int edits = 1 + int(rng() % 6);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % bytes.size();
      switch (rng() % 4) {
        case 0: bytes[at] = char(rng()); break;
        case 1: bytes.erase(at, 1 + rng() % 8); break;
        case 2: bytes.insert(at, std::string(1 + rng() % 4, char(rng()))); break;
        default: bytes.resize(at); break;
      }
      // A cut at offset 0 leaves nothing, and the next edit would then take a remainder by zero.
      if (bytes.empty()) bytes = seed;
    }
    ASSERT_EQ(run(bytes), 0) << "round " << round;
  }
}

}  // namespace
