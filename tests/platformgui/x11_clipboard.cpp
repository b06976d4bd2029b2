// The scrap on a real X11 clipboard, read and written by another program (xclip): the picture
// flavor offered as PNG beside its own type, and the generation that moves when another program
// takes the clipboard.
#include "platform/gui/scrap.h"

#include "platform/core/draw/pictwriter.h"
#include "platform/gui/draw/gworld.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Another program's run to its end, the event loop served meanwhile (it asks us for the data).
QByteArray xclip(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  process.start(QStringLiteral("xclip"), arguments);
  if (!input.isNull()) {
    process.write(input);
    process.closeWriteChannel();
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000))
      << "xclip did not end";
  return process.readAllStandardOutput();
}

// A picture of a 30 x 20 red image, written without any port.
std::string redpicture() {
  const Rect frame{0, 0, 20, 30};
  std::vector<UInt32> pixels(30 * 20, 0x00FF0000u);
  PixMap map{};
  map.baseAddr = reinterpret_cast<Ptr>(pixels.data());
  map.rowBytes = SInt16(30 * 4 | kPixMapFlag);
  map.bounds = frame;
  map.pixelType = 16, map.pixelSize = 32, map.cmpCount = 3, map.cmpSize = 8;
  std::string bytes;
  BeginPictureBytes(frame, &bytes);
  AppendPictBits(reinterpret_cast<const BitMap*>(&map), frame, frame, srcCopy, nullptr, false, &bytes);
  EndPictureBytes(&bytes);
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
  // Rendering the PNG named the screen as the current device; the program's other tests start
  // with none named.
  CGrafPtr port = nullptr;
  GetPort(&port);
  SetGWorld(port, nullptr);
}

}  // namespace
