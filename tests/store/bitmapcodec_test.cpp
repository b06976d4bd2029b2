// Paint image codec: exact streams of the row codes, line coder, run bytes and damaged input.
#include "store/bitmapcodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/memory.h"

namespace {

using Bytes = std::vector<UInt8>;

Rect rectof(long width, long rows) { return Rect{0, 0, SInt16(rows), SInt16(width)}; }

Handle handleof(const Bytes& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, Size(bytes.size()));
  return h;
}

Bytes bytesof(Handle h) {
  const auto* p = reinterpret_cast<const UInt8*>(*h);
  return Bytes(p, p + GetHandleSize(h));
}

// Packs a buffer and checks that it decodes to the same (tail-cleared) buffer.
Bytes packed(const Bytes& pixels, long width, long rows, SInt16 colorflag) {
  Handle bits = handleof(pixels);
  Handle out = nullptr;
  EXPECT_EQ(packbits(bits, rectof(width, rows), colorflag, &out), noErr);
  Bytes stream = bytesof(out);
  Handle back = nullptr;
  EXPECT_EQ(unpackbits(out, rectof(width, rows), colorflag, &back), noErr);
  EXPECT_EQ(bytesof(back), bytesof(bits));
  DisposeHandle(bits);
  DisposeHandle(out);
  DisposeHandle(back);
  return stream;
}

Bytes repeated(const Bytes& row, long times) {
  Bytes all;
  for (long i = 0; i < times; ++i) all.insert(all.end(), row.begin(), row.end());
  return all;
}

TEST(BitmapCodec, RowBytesOfBothDepths) {
  EXPECT_EQ(imagerowbytes(16), 2);
  EXPECT_EQ(imagerowbytes(20), 4);
  EXPECT_EQ(imagerowbytes(128), 16);
  EXPECT_EQ(colorrowbytes(5), 8);
  EXPECT_EQ(colorrowbytes(8), 8);
}

TEST(BitmapCodec, UniformRowsAndRuns) {
  EXPECT_EQ(packed(Bytes(2 * 3, 0x00), 16, 3, 0), (Bytes{0x10, 0x82}));
  EXPECT_EQ(packed(Bytes(2 * 200, 0xFF), 16, 200, 0), (Bytes{0x11, 0xFF, 0x11, 0xC7}));
  EXPECT_EQ(packed(repeated({0xF0, 0x0F, 0xF0, 0x0F}, 1), 32, 1, 0), (Bytes{0x19, 0xF0, 0x0F}));
  EXPECT_EQ(packed(Bytes(4, 0x3C), 32, 1, 0), (Bytes{0x18, 0x3C}));
  EXPECT_EQ(packed(Bytes(8, 0x07), 8, 1, 1), (Bytes{0x10, 0x07}));
}

Bytes norepeats(long n, UInt8 seed) {
  Bytes row(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) row[size_t(i)] = UInt8(seed + i * 37 + 1);
  return row;
}

TEST(BitmapCodec, VerticalPredictionAndRawRows) {
  const Bytes first = norepeats(16, 3);
  Bytes second = first;
  second[9] ^= 0x40;
  Bytes expected{0x00};
  expected.insert(expected.end(), first.begin(), first.end());
  expected.insert(expected.end(), {0x1B, 0x19, 0x40, 0x00});
  Bytes both = first;
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(packed(both, 128, 2, 0), expected);

  // A second raw row shares the first one's code through a run byte.
  const Bytes other = norepeats(16, 101);
  Bytes raw = first;
  raw.insert(raw.end(), other.begin(), other.end());
  Bytes expectedraw{0x00};
  expectedraw.insert(expectedraw.end(), first.begin(), first.end());
  expectedraw.push_back(0x81);
  expectedraw.insert(expectedraw.end(), other.begin(), other.end());
  EXPECT_EQ(packed(raw, 128, 2, 0), expectedraw);
}

TEST(BitmapCodec, RisingColourRowIsRaw) {
  Bytes row(16);
  for (size_t i = 0; i < row.size(); ++i) row[i] = UInt8(i + 1);
  EXPECT_EQ(corrhorx(row.data(), 16), 0);
  Bytes expected{0x00};
  expected.insert(expected.end(), row.begin(), row.end());
  EXPECT_EQ(packed(row, 16, 1, 1), expected);
}

TEST(BitmapCodec, CopiesOfRowsAboveUpToFifteen) {
  const Bytes a = norepeats(4, 1), b = norepeats(4, 50), c = norepeats(4, 90);
  Bytes image = a;
  for (const Bytes* row : {&b, &c, &a}) image.insert(image.end(), row->begin(), row->end());
  const Bytes stream = packed(image, 32, 4, 0);
  EXPECT_EQ(stream.back(), 0x03);

  // Equal only to the row sixteen above: no copy code.
  Bytes far = a;
  for (int i = 1; i <= 15; ++i) {
    const Bytes filler = norepeats(4, UInt8(7 * i + 120));
    far.insert(far.end(), filler.begin(), filler.end());
  }
  far.insert(far.end(), a.begin(), a.end());
  EXPECT_EQ(bestprevx(far.data(), 16, 4), 0);
  packed(far, 32, 17, 0);
}

TEST(BitmapCodec, TiesFollowThePreviousRowCode) {
  // Equal horizontal and vertical scores: vertical only when the previous row used it.
  Bytes above, row;
  for (int i = 0; i < 16; ++i) {
    above.insert(above.end(), {UInt8(i + 1), 0x50});
    if (i < 5)
      row.insert(row.end(), {0xEE, 0xEE});
    else if (i < 9)
      row.insert(row.end(), {UInt8(i + 1), 0x50});
    else
      row.insert(row.end(), {UInt8(0x30 + i), 0x77});
  }
  ASSERT_EQ(corrhorx(row.data(), 32), 6);
  ASSERT_EQ(corrverx(row.data(), above.data(), 32), 6);
  std::vector<UInt8> work(32), out;
  Bytes image = above;
  image.insert(image.end(), row.begin(), row.end());
  nextimage(work, 0x1A, 1, image.data(), out, 32);
  EXPECT_EQ(out[0], 0x1A);
  out.clear();
  nextimage(work, 0x1B, 1, image.data(), out, 32);
  EXPECT_EQ(out[0], 0x1B);
}

TEST(BitmapCodec, RowTailsAreClearedInTheCallersBuffer) {
  Handle one = handleof(Bytes(4, 0xFF));
  Handle out = packimage(rectof(20, 1), one);
  EXPECT_EQ(bytesof(one), (Bytes{0xFF, 0xFF, 0xF0, 0x00}));
  DisposeHandle(out);
  Handle eight = handleof(Bytes(8, 0x05));
  out = packcolor(rectof(5, 1), eight);
  EXPECT_EQ(bytesof(eight), (Bytes{5, 5, 5, 5, 5, 0, 0, 0}));
  DisposeHandle(out);
  DisposeHandle(one);
  DisposeHandle(eight);
}

TEST(BitmapCodec, LineCoder) {
  struct Case {
    Bytes row;
    Bytes coded;
  };
  Bytes sixteen(16, 0);
  sixteen.push_back(5);
  Bytes seventy(70, 0x11);
  Bytes seventycoded{0xBF};
  seventycoded.insert(seventycoded.end(), 63, 0x11);
  seventycoded.push_back(0x87);
  seventycoded.insert(seventycoded.end(), 7, 0x11);
  Bytes hundredzeros(100, 0);
  hundredzeros.push_back(1);
  const std::vector<Case> cases{
      {{0, 0, 0, 7, 8, 0, 0}, {0x23, 0x07, 0x08, 0x00}},
      {sixteen, {0xD0, 0x81, 0x05}},
      {seventy, seventycoded},
      {hundredzeros, {0xFF, 0xE5, 0x81, 0x01}},
      {Bytes(9, 0), {0x00}},
  };
  for (const Case& c : cases) {
    std::vector<UInt8> out;
    EXPECT_EQ(codelinex(c.row, out), long(c.coded.size()));
    EXPECT_EQ(out, c.coded);
    Bytes back(c.row.size(), 0xEE);
    EXPECT_EQ(uncodelinex(c.coded, back), long(c.coded.size()));
    EXPECT_EQ(back, c.row);
  }
  // Zeros without data, as older writers may have left them.
  Bytes back(4, 0xEE);
  EXPECT_EQ(uncodelinex(Bytes{0x02, 0x82, 1, 2}, back), 4);
  EXPECT_EQ(back, (Bytes{0, 0, 1, 2}));
}

TEST(BitmapCodec, RunBeforeAnyCodeLeavesRowsBlank) {
  Handle stream = handleof({0x85, 0x10, 0x07});
  testing::internal::CaptureStderr();
  Handle bits = unpackcolor(rectof(4, 6), stream);
  const std::string messages = testing::internal::GetCapturedStderr();
  Bytes expected(24, 0);
  std::fill_n(expected.begin(), 4, 0x07);
  EXPECT_EQ(bytesof(bits), expected);
  std::string five;
  for (int i = 0; i < 5; ++i) five += "Unknown opcode in color paint object\n";
  EXPECT_EQ(messages, five);
  DisposeHandle(stream);
  DisposeHandle(bits);
}

TEST(BitmapCodec, DamagedStreamsStayInsideTheBuffer) {
  // Unknown code, copies from above the image, prediction on the first rows, short data.
  const std::vector<Bytes> streams{{0x1D, 0x11}, {0x05, 0x1B, 0x7F, 1}, {0x1C, 0x3F}, {0x00, 1, 2}, {0x19, 0xAA},
                                   {0x1A, 0xBF, 1, 2, 3}};
  for (const Bytes& s : streams) {
    Handle stream = handleof(s);
    Handle bits = unpackimage(rectof(32, 3), stream);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(GetHandleSize(bits), 12);
    DisposeHandle(bits);
    DisposeHandle(stream);
  }
  Handle stream = handleof({0x1D, 0x11});
  Handle bits = unpackimage(rectof(16, 2), stream);
  EXPECT_EQ(bytesof(bits), (Bytes{0xFF, 0xFF, 0, 0}));
  DisposeHandle(bits);
  DisposeHandle(stream);
}

TEST(BitmapCodec, AbsurdRectanglesAreRefused) {
  Handle stream = handleof({0x10});
  Handle out = nullptr;
  EXPECT_EQ(unpackbits(stream, Rect{0, 0, -5, 16}, 0, &out), memFullErr);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(unpackbits(stream, Rect{-32000, -32000, 32000, 32000}, 1, &out), memFullErr);
  EXPECT_EQ(packbits(stream, Rect{0, 0, 100, 100}, 1, &out), memFullErr);  // buffer too small
  Handle empty = unpackimage(rectof(16, 0), stream);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GetHandleSize(empty), 0);
  DisposeHandle(empty);
  DisposeHandle(stream);
}

TEST(BitmapCodec, MemoryShortageGivesNone) {
  Handle bits = handleof(Bytes(8, 0));
  Handle out = nullptr;
  SimulateMemoryShortage(0);
  EXPECT_EQ(packbits(bits, rectof(16, 4), 0, &out), memFullErr);
  EXPECT_EQ(unpackbits(bits, rectof(16, 4), 0, &out), memFullErr);
  SimulateMemoryShortage(-1);
  DisposeHandle(bits);
}

}  // namespace
