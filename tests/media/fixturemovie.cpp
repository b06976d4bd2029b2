#include "tests/media/fixturemovie.h"

#include <QProcess>
#include <QStringList>

bool writefixturemovie(const std::string& path) {
  // One argument a word, the location one argument whole, so that a path with spaces stays one.
  const QStringList pipeline =
      QStringList{"-q", "videotestsrc", "num-buffers=10", "pattern=solid-color", "foreground-color=0xffff0000", "!",
                  "video/x-raw,width=64,height=48,framerate=10/1", "!", "pngenc", "!", "qtmux", "name=mux", "!",
                  "filesink", "location=" + QString::fromStdString(path), "audiotestsrc", "num-buffers=10",
                  "wave=silence", "samplesperbuffer=2205", "!", "audio/x-raw,format=S16LE,rate=22050,channels=1", "!",
                  "mux."};
  return QProcess::execute("gst-launch-1.0", pipeline) == 0;
}
