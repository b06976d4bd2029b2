// Image files as pictures: Qt-read formats as direct bits with alpha, wide images in strips, and
// the failures of unreadable data.
#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/draw/pictreader.h"
#include "platform/gui/imagefiles.h"
#include "tests/support/tempdir.h"

#include "drawsupport.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

class ImageFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
};

// A 6 x 4 image: red on the left half, blue on the right.
QImage twoColours(QImage::Format format) {
  QImage image(6, 4, format);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) image.setPixel(x, y, x < 3 ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 255, 255));
  return image;
}

TEST_F(ImageFiles, ReadableFormatsBecomeDirectBitsPictures) {
  TempDir dir;
  for (const char* format : {"png", "tiff", "webp", "bmp"}) {
    SCOPED_TRACE(format);
    const std::string path = dir.file(std::string("two.") + format);
    ASSERT_TRUE(twoColours(QImage::Format_RGB32).save(QString::fromStdString(path), format, 100));
    PicHandle pic = nullptr;
    ASSERT_EQ(ImportImageFile(path, &pic), 0);
    Rect frame;
    QDGetPictureBounds(pic, &frame);
    EXPECT_EQ(frame.right, 6);
    EXPECT_EQ(frame.bottom, 4);
    TestWorld world(32, 6, 4);
    DrawPicture(pic, &frame);
    const UInt32 left = world.pixel(1, 1), right = world.pixel(5, 2);
    EXPECT_GT((left >> 16) & 0xFF, 0xE0u);
    EXPECT_LT(left & 0xFF, 0x20u);
    EXPECT_GT(right & 0xFF, 0xE0u);
    EXPECT_LT((right >> 16) & 0xFF, 0x20u);
    KillPicture(pic);
  }
}

TEST_F(ImageFiles, AlphaIsKeptAndWideImagesGoInStrips) {
  TempDir dir;
  QImage image(5000, 2, QImage::Format_ARGB32);
  image.fill(qRgba(0, 255, 0, 64));
  image.setPixel(4999, 1, qRgba(255, 0, 0, 200));
  const std::string path = dir.file("wide.png");
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
  PicHandle pic = nullptr;
  ASSERT_EQ(ImportImageFile(path, &pic), 0);
  PictInfoSummary info;
  EXPECT_EQ(GetPictInfo(pic, &info), noErr);
  EXPECT_EQ(info.depth, 32);
  int strips = 0;
  UInt32 last = 0;
  Handle h = reinterpret_cast<Handle>(pic);
  ReadPicture(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h), [&](const PictState&, const PictEvent& e) {
    if (e.kind != PictEventKind::bits) return;
    ++strips;
    const auto* pm = static_cast<const PixMap*>(e.bits);
    EXPECT_EQ(pm->cmpCount, 4);
    const int width = pm->bounds.right - pm->bounds.left;
    std::memcpy(&last, pm->baseAddr + (pm->rowBytes & kRowBytesMask) + (width - 1) * 4, 4);
  });
  EXPECT_EQ(strips, 2);
  EXPECT_EQ(last, 0xC8FF0000u);
  KillPicture(pic);
}

TEST_F(ImageFiles, FailuresGiveTheEngineResults) {
  TempDir dir;
  auto write = [&](const std::string& name, const std::string& content) {
    std::ofstream(dir.file(name), std::ios::binary) << content;
    return dir.file(name);
  };
  PicHandle pic = nullptr;
  EXPECT_EQ(ImportImageFile(write("notes.txt", "just some words\r"), &pic), 182);
  EXPECT_EQ(ImportImageFile(write("broken.png", "\x89PNG\r\n\x1A\n garbage"), &pic), 190);
  EXPECT_EQ(ImportImageFile(dir.file("missing.png"), &pic), 183);
  EXPECT_EQ(pic, nullptr);
}

}  // namespace
