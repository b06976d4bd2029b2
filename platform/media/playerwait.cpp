// Waiting on the media thread, its events served meanwhile: for a condition, or for a toolkit
// media player to have read its file.
#include "platform/media/playerwait.h"

#include <QEventLoop>
#include <QFile>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kLoadMilliseconds = 5000, kPollMilliseconds = 5;

}  // namespace

bool waituntil(const std::function<bool()>& done, int milliseconds) {
  if (done()) return true;
  QEventLoop wait;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &wait, [&] { if (done()) wait.quit(); });
  poll.start(kPollMilliseconds);
  QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
  wait.exec();
  return done();
}

bool playerloaded(QMediaPlayer& media) {
  waituntil([&] {
    const QMediaPlayer::MediaStatus status = media.mediaStatus();
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia ||
           media.error() != QMediaPlayer::NoError;
  }, kLoadMilliseconds);
  return media.mediaStatus() == QMediaPlayer::LoadedMedia && media.error() == QMediaPlayer::NoError;
}

bool playerloads(QMediaPlayer& media, QFile& file) {
  if (!file.open(QIODevice::ReadOnly)) return false;
  media.setSourceDevice(&file, QUrl::fromLocalFile(file.fileName()));
  return playerloaded(media);
}
