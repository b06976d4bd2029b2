// The image writers: every format written and read back (by Qt's readers, or by a reader of the
// test's own for the formats Qt does not read) gives the pixels it was made from, and the option
// value steers interlacing, compression and quality.
#include "platform/core/bigendian.h"
#include "platform/gui/imagewriters/imagewriters.h"

#include "drawsupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kWidth = 37, kHeight = 21;  // odd sizes catch row padding

// A world of colour bands with a few runs long enough for PackBits to pack.
class Banded : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  Banded() : world_(32, kWidth, kHeight) {
    for (int v = 0; v < kHeight; ++v)
      for (int h = 0; h < kWidth; ++h) world_.setPixel(h, v, colourat(h, v));
  }
  static UInt32 colourat(int h, int v) {
    if (h < 10) return 0xFF0000;
    if (v < 7) return 0x00FF00;
    return UInt32(h % 8) * 32 << 16 | UInt32(v % 8) * 32 << 8 | 0x40;
  }
  std::string encode(imagekind kind, SInt16 option, const Rect& area = Rect{0, 0, kHeight, kWidth}) {
    std::string bytes;
    EXPECT_EQ(EncodeImage(world_.bits(), &area, kind, option, &bytes), 0);
    return bytes;
  }
  TestWorld world_;
};

QImage qtread(const std::string& bytes, const char* format) {
  QByteArray data(bytes.data(), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Photoshop: the planes after the fixed header of 26 bytes, three empty sections and the
// compression word.
QImage photoshopread(const std::string& b) {
  if (b.size() < 40 || b.compare(0, 4, "8BPS") != 0 || getbe16(b, 24) != 3) return QImage();
  const int height = int(getbe32(b, 14)), width = int(getbe32(b, 18));
  const std::size_t planes = 26 + 12 + 2, plane = std::size_t(width) * std::size_t(height);
  if (getbe16(b, 38) != 0 || b.size() != planes + 3 * plane) return QImage();
  QImage image(width, height, QImage::Format_RGB32);
  for (std::size_t i = 0; i < plane; ++i)
    image.setPixel(int(i % std::size_t(width)), int(i / std::size_t(width)),
                   qRgb(UInt8(b[planes + i]), UInt8(b[planes + plane + i]), UInt8(b[planes + 2 * plane + i])));
  return image;
}

// QuickTime image: the 'idsc' atom's width, height, codec and depth, then 'idat' rows.
QImage quicktimeread(const std::string& b) {
  if (b.size() < 102 || b.compare(4, 4, "idsc") != 0 || b.compare(12, 4, "raw ") != 0) return QImage();
  const int width = getbe16(b, 40), height = getbe16(b, 42);
  const std::size_t data = getbe32(b, 0) + 8;
  if (getbe16(b, 90) != 24 || b.compare(data - 4, 4, "idat") != 0 ||
      b.size() != data + std::size_t(width) * std::size_t(height) * 3)
    return QImage();
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = data + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
      image.setPixel(x, y, qRgb(UInt8(b[at]), UInt8(b[at + 1]), UInt8(b[at + 2])));
    }
  return image;
}

// Every pixel within the tolerance, or for a lossy format (mean set) the mean difference within it.
void expectpixels(const QImage& image, int left, int top, int width, int height, int tolerance, bool mean = false) {
  ASSERT_EQ(image.width(), width);
  ASSERT_EQ(image.height(), height);
  int worst = 0;
  long total = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const QRgb got = image.pixel(x, y);
      const UInt32 want = [&] {
        const int h = left + x, v = top + y;
        if (h < 10) return 0xFF0000u;
        if (v < 7) return 0x00FF00u;
        return UInt32(h % 8) * 32 << 16 | UInt32(v % 8) * 32 << 8 | 0x40;
      }();
      total += std::abs(qRed(got) - int(want >> 16)) + std::abs(qGreen(got) - int((want >> 8) & 0xFF)) +
               std::abs(qBlue(got) - int(want & 0xFF));
      worst = std::max({worst, std::abs(qRed(got) - int(want >> 16)), std::abs(qGreen(got) - int((want >> 8) & 0xFF)),
                        std::abs(qBlue(got) - int(want & 0xFF))});
    }
  if (mean) EXPECT_LE(total / (3L * width * height), tolerance);
  else EXPECT_LE(worst, tolerance);
}

TEST_F(Banded, EveryFormatReadsBackAsItsPixels) {
  struct format {
    imagekind kind;
    const char* qt;  // null: read by the test's own reader
    SInt16 option;
    int tolerance;  // JPEG's is a mean
  };
  const format formats[] = {
      {imagekind::png, "png", 0, 0},           {imagekind::png, "png", 1, 0},
      {imagekind::tiff, "tiff", 0, 0},         {imagekind::tiff, "tiff", 1, 0},
      {imagekind::bmp, "bmp", 0, 0},           {imagekind::targa, "tga", 0, 0},
      {imagekind::photoshop, nullptr, 0, 0},   {imagekind::qtif, nullptr, 0, 0},
      {imagekind::jpeg, "jpeg", 1024, 12},
  };
  for (const format& f : formats) {
    SCOPED_TRACE(int(f.kind) * 10 + f.option);
    const std::string bytes = encode(f.kind, f.option);
    const QImage image = f.qt ? qtread(bytes, f.qt)
                              : (f.kind == imagekind::photoshop ? photoshopread(bytes) : quicktimeread(bytes));
    expectpixels(image, 0, 0, kWidth, kHeight, f.tolerance, f.kind == imagekind::jpeg);
  }
}

TEST_F(Banded, GifKeepsUpTo256ColoursExactly) {
  // The bands hold 66 colours, so none is approximated.
  expectpixels(qtread(encode(imagekind::gif, 0), "gif"), 0, 0, kWidth, kHeight, 0);
}

TEST_F(Banded, OptionSetsPngInterlaceAndTiffCompression) {
  EXPECT_EQ(UInt8(encode(imagekind::png, 0)[28]), 0);  // IHDR's interlace method
  EXPECT_EQ(UInt8(encode(imagekind::png, 512)[28]), 1);
  const auto compression = [](const std::string& tiff) {
    const std::size_t directory = getbe32(tiff, 4);
    for (std::size_t i = 0; i < getbe16(tiff, directory); ++i) {
      const std::size_t entry = directory + 2 + 12 * i;
      if (getbe16(tiff, entry) == 259) return int(getbe16(tiff, entry + 8));
    }
    return -1;
  };
  EXPECT_EQ(compression(encode(imagekind::tiff, 0)), 1);
  EXPECT_EQ(compression(encode(imagekind::tiff, 1)), 32773);
}

TEST_F(Banded, AreaIsCutToTheMapAndAnEmptyOneFails) {
  expectpixels(qtread(encode(imagekind::png, 0, Rect{5, 8, 15, 20}), "png"), 8, 5, 12, 10, 0);
  expectpixels(qtread(encode(imagekind::png, 0, Rect{-5, 30, 40, 90}), "png"), 30, 0, kWidth - 30, kHeight, 0);
  std::string bytes = "old";
  const Rect outside{50, 50, 60, 60};
  EXPECT_EQ(EncodeImage(world_.bits(), &outside, imagekind::png, 0, &bytes), 226);
  EXPECT_TRUE(bytes.empty());
}

TEST(ImageWriters, ManyColoursReduceTo256ForGif) {
  EnsureGuiApplication();
  TestWorld world(32, 64, 64);
  for (int v = 0; v < 64; ++v)
    for (int h = 0; h < 64; ++h) world.setPixel(h, v, UInt32(h * 4) << 16 | UInt32(v * 4) << 8 | UInt32((h + v) * 2));
  const Rect all{0, 0, 64, 64};
  std::string bytes;
  ASSERT_EQ(EncodeImage(world.bits(), &all, imagekind::gif, 0, &bytes), 0);
  const QImage image = qtread(bytes, "gif");
  ASSERT_EQ(image.size(), QSize(64, 64));
  EXPECT_LE(image.convertToFormat(QImage::Format_Indexed8).colorCount(), 256);
  EXPECT_NEAR(qRed(image.pixel(60, 10)), 240, 40);
  EXPECT_NEAR(qGreen(image.pixel(10, 60)), 240, 40);
}

}  // namespace
