// The scrap on a real X11 clipboard, read and written by another program (xclip): the picture
// flavor offered as PNG beside its own type, and the generation that moves when another program
// takes the clipboard.
#include "platform/gui/scrap.h"

#include "platform/core/draw/qdtypes.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Another program's run to its end, the event loop served meanwhile (it asks us for the data).
QByteArray xclip(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  process.start(QStringLiteral("xclip"), arguments);
  if (!input.isNull()) {
    process.write(input);
    process.closeWriteChannel();
  }
  QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000);
  return process.readAllStandardOutput();
}

// A picture of a 30 x 20 red rectangle.
std::string redpicture() {
  const Rect frame{0, 0, 20, 30};
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, 32, &frame, nullptr, nullptr, 0) != noErr) return {};
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world, nullptr);
  PicHandle picture = OpenPicture(&frame);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  PaintRect(&frame);
  ClosePicture();
  SetGWorld(port, device);
  DisposeGWorld(world);
  Handle h = reinterpret_cast<Handle>(picture);
  std::string bytes(*h, std::size_t(GetHandleSize(h)));
  KillPicture(picture);
  return bytes;
}

TEST(X11Clipboard, APictureReachesOtherProgramsAsPngAndTheirTextComesBack) {
  if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) GTEST_SKIP() << "xclip is missing";
  ScrapRef scrap = nullptr;
  ASSERT_EQ(ClearCurrentScrap(), noErr);
  ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
  const std::string picture = redpicture();
  ASSERT_FALSE(picture.empty());
  ASSERT_EQ(PutScrapFlavor(scrap, fourcc("PICT"), 0, Size(picture.size()), picture.data()), noErr);
  const UInt32 ours = GetScrapGeneration();

  const QByteArray targets = xclip({"-selection", "clipboard", "-t", "TARGETS", "-o"});
  EXPECT_TRUE(targets.contains("image/png")) << targets.toStdString();
  EXPECT_TRUE(targets.contains("application/x-kestravox-PICT")) << targets.toStdString();
  const QImage image = QImage::fromData(xclip({"-selection", "clipboard", "-t", "image/png", "-o"}), "PNG");
  ASSERT_EQ(image.size(), QSize(30, 20));
  EXPECT_EQ(image.pixel(15, 10) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(GetScrapGeneration(), ours) << "serving our own clipboard is no change";

  xclip({"-selection", "clipboard", "-i"}, "from elsewhere\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetScrapGeneration() != ours; }, 5000));
  Size size = 0;
  ASSERT_EQ(GetScrapFlavorSize(scrap, fourcc("TEXT"), &size), noErr);
  std::string text(std::size_t(size), '\0');
  ASSERT_EQ(GetScrapFlavorData(scrap, fourcc("TEXT"), &size, text.data()), noErr);
  EXPECT_EQ(text, "from elsewhere\r");
}

}  // namespace
