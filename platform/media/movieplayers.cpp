// Movies played with a picture: one toolkit media player per movie on the media thread, its
// frames caught by a video sink and handed out as 32-bit pixels.
#include "platform/media/movieplayers.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QImage>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstring>
#include <map>
#include <memory>

#include "platform/media/mediathread.h"
#include "platform/media/playerwait.h"
#include "platform/media/streamgate.h"

namespace {

// A loaded machine may take seconds to hand over the first frame, which gives the movie its size.
constexpr int kFirstFrameMilliseconds = 5000, kSeekFrameMilliseconds = 500;
constexpr int kFileNotFound = -43, kNotAMovie = -2048;

struct movieplayer {
  QMediaPlayer media;
  QAudioOutput output;
  QVideoSink sink;
  // The latest frame, kept as the sink hands it over on the media thread: the player waits only a
  // short while for the sink to take a frame, and stops playing with an error when it takes longer.
  QVideoFrame latest;
  std::uint64_t serial = 0;
  // The latest frame in 32-bit pixels, made when they are asked for.
  QImage pixels;
  std::uint64_t pixelserial = 0;
  movieplayer() {
    media.setAudioOutput(&output);
    media.setVideoOutput(&sink);
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [this](const QVideoFrame& f) {
      if (!f.isValid()) return;
      latest = f;
      ++serial;
    });
  }
  const QImage& frame() {
    if (pixelserial != serial) {
      pixelserial = serial;
      const QImage image = latest.toImage();
      if (!image.isNull()) pixels = image.convertToFormat(QImage::Format_RGB32);
    }
    return pixels;
  }
};

// Lives as long as the process, like the thread its players belong to.
std::map<int, std::unique_ptr<movieplayer>>& players = *new std::map<int, std::unique_ptr<movieplayer>>;
int lastnumber = 0;

template <typename Work>
void withplayer(int movie, Work work) {
  onmediathread([&] {
    auto found = players.find(movie);
    if (found != players.end()) work(*found->second);
  });
}

}  // namespace

int movieopen(const std::string& path, int* error) {
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile()) {
    *error = kFileNotFound;
    return 0;
  }
  int number = 0;
  *error = kNotAMovie;
  onmediathread([&] {
    auto made = std::make_unique<movieplayer>();
    withnewstreamsheld([&] { made->media.setSource(QUrl::fromLocalFile(file)); });
    if (!playerloaded(made->media) || !made->media.hasVideo()) return;
    // Paused, the player shows the first frame without starting.
    made->media.pause();
    movieplayer& player = *made;
    waituntil([&] { return player.serial > 0; }, kFirstFrameMilliseconds);
    number = ++lastnumber;
    players[number] = std::move(made);
    *error = 0;
  });
  return number;
}

void movieclose(int movie) {
  onmediathread([movie] { players.erase(movie); });
}

bool movieinfo(int movie, int* width, int* height, std::int64_t* milliseconds) {
  bool found = false;
  withplayer(movie, [&](movieplayer& p) {
    found = true;
    QSize size = p.latest.size();
    if (size.isEmpty()) size = p.sink.videoSize();
    *width = size.width();
    *height = size.height();
    *milliseconds = p.media.duration();
  });
  return found;
}

void movieplay(int movie) {
  withplayer(movie, [](movieplayer& p) {
    if (p.media.mediaStatus() == QMediaPlayer::EndOfMedia) p.media.setPosition(0);
    p.media.play();
  });
}

void moviepause(int movie) { withplayer(movie, [](movieplayer& p) { p.media.pause(); }); }

void movieseek(int movie, std::int64_t milliseconds) {
  withplayer(movie, [&](movieplayer& p) {
    const std::uint64_t before = p.serial;
    p.media.setPosition(milliseconds);
    // A paused player shows the frame it was moved to once the seek has settled.
    if (p.media.playbackState() != QMediaPlayer::PlayingState)
      waituntil([&] { return p.serial != before; }, kSeekFrameMilliseconds);
  });
}

void moviesetrate(int movie, double rate) { withplayer(movie, [&](movieplayer& p) { p.media.setPlaybackRate(rate); }); }

std::int64_t movieposition(int movie) {
  std::int64_t position = 0;
  withplayer(movie, [&](movieplayer& p) { position = p.media.position(); });
  return position;
}

bool movieended(int movie) {
  bool ended = true;
  withplayer(movie, [&](movieplayer& p) { ended = p.media.mediaStatus() == QMediaPlayer::EndOfMedia; });
  return ended;
}

void moviesetvolume(int movie, double volume) { withplayer(movie, [&](movieplayer& p) { p.output.setVolume(float(volume)); }); }

std::uint64_t movieframe(int movie, std::vector<std::uint32_t>* pixels, int* width, int* height) {
  std::uint64_t serial = 0;
  withplayer(movie, [&](movieplayer& p) {
    serial = p.serial;
    const QImage& frame = p.frame();
    if (frame.isNull()) return;
    *width = frame.width();
    *height = frame.height();
    pixels->resize(std::size_t(*width) * std::size_t(*height));
    for (int y = 0; y < *height; ++y)
      std::memcpy(pixels->data() + std::size_t(y) * std::size_t(*width), frame.constScanLine(y), std::size_t(*width) * 4);
  });
  return serial;
}
