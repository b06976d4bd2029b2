// Sound files played with no picture, through the toolkit's media player on the media thread.
#include "platform/media/soundfiles.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>

#include <map>
#include <memory>

#include "platform/media/mediathread.h"
#include "platform/media/playerwait.h"

namespace {

struct player {
  QFile file;  // what the player reads: made before it, gone after it
  QMediaPlayer media;
  QAudioOutput output;
  explicit player(const std::string& path) : file(QString::fromStdString(path)) { media.setAudioOutput(&output); }
};

// Lives as long as the process, like the thread its players belong to.
std::map<int, std::unique_ptr<player>>& players = *new std::map<int, std::unique_ptr<player>>;
int lastnumber = 0;

template <typename Work>
void withplayer(int file, Work work) {
  onmediathread([&] {
    auto found = players.find(file);
    if (found != players.end()) work(*found->second);
  });
}

}  // namespace

int fileopen(const std::string& path) {
  int number = 0;
  onmediathread([&] {
    auto made = std::make_unique<player>(path);
    if (!playerloads(made->media, made->file)) return;
    number = ++lastnumber;
    players[number] = std::move(made);
  });
  return number;
}

void filestart(int file) { withplayer(file, [](player& p) { p.media.play(); }); }
void filerewind(int file) { withplayer(file, [](player& p) { p.media.setPosition(0); }); }

bool fileended(int file) {
  bool ended = true;
  withplayer(file, [&](player& p) { ended = p.media.mediaStatus() == QMediaPlayer::EndOfMedia; });
  return ended;
}

double fileseconds(int file) {
  double seconds = 0;
  withplayer(file, [&](player& p) { seconds = double(p.media.position()) / 1000; });
  return seconds;
}

void fileclose(int file) {
  onmediathread([file] { players.erase(file); });
}
