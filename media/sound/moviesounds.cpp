// Sound files played with no picture: the queue of 20 movie sounds and the looping one.
#include "media/sound/moviesounds.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "media/existingfile.h"
#include "media/movieroutes.h"
#include "media/sound/soundqueue.h"
#include "media/sound/soundwords.h"
#include "platform/core/memory.h"
#include "platform/media/mediaplatform.h"
#include "shell/globals.h"
#include "system/filerefs.h"

namespace {

constexpr int kQueueLength = 20;
// Movie sounds count time in 1/600 s.
constexpr SInt32 kTimeScale = 600;

struct moovsound {
  int movie = 0;  // the media layer's number for the file; 0 = free
  Str255 name{};
};

// A ring: moovtablread is the sound playing, moovtablwrite the next free slot, and moovtablcount
// tells a full ring from an empty one when the two indexes meet.
std::array<moovsound, kQueueLength> sndmoovtable;
SInt16 moovtablcount = 0, moovtablread = 0, moovtablwrite = 0;
// Kept outside the ring, so it neither takes one of the 20 places nor waits for the queue.
moovsound foreversndmoov;

// The file the path names, else its name alone in the default and music folders.
bool findsoundfile(Handle pathtext, std::string* path, Str255 name) {
  SInt16 volume = 0;
  SInt32 folder = 0;
  if (decomposepath(pathtext, name, &volume, &folder, nullptr) != 0) return false;
  if (existingfile(volume, folder, name, path)) return true;
  if (existingfile(mainglobals.defaultvolume, mainglobals.defaultfolder, name, path)) return true;
  const folderref music = mainglobals.musicfolder;
  // A zero vref means no music folder is set, and the search ends with false.
  return music.vref != 0 && existingfile(music.vref, music.dirid, name, path);
}

// The movie number is cleared with the rest, so releasing a free entry closes nothing and does not
// touch the media layer.
void release(moovsound& sound) {
  if (sound.movie != 0) media()->fileclose(sound.movie);
  sound = moovsound{};
}

// The movie sound of the read index, else the looping one, else null.
const moovsound* playingnow() {
  if (moovtablcount > 0 && sndmoovtable[std::size_t(moovtablread)].movie != 0) return &sndmoovtable[std::size_t(moovtablread)];
  return foreversndmoov.movie != 0 ? &foreversndmoov : nullptr;
}

}  // namespace

// The file is found and opened before any table changes, so a failure leaves the queue as it was.
// Only the missing file answers 1; a file that will not open is reported through soundresult.
short lowplaymoovsnd(Handle pathtext, bool forever) {
  std::string path;
  Str255 name{};
  if (!findsoundfile(pathtext, &path, name)) return 1;
  const mediaplatform* m = media();
  const int movie = m ? m->fileopen(path) : 0;
  if (movie == 0) return soundresult(kResultCannotOpen);
  // The chosen entry is overwritten without a look at what it holds, so the caller has to ask
  // moviesoundsfull first.
  moovsound& entry = forever ? foreversndmoov : sndmoovtable[std::size_t(moovtablwrite)];
  entry.movie = movie;
  std::memcpy(entry.name, name, 256);
  if (forever) {
    // The looping sound starts at once, even while queued sounds play.
    m->filestart(movie);
    return 0;
  }
  // The index wraps: after slot 19, (19 + 1) % 20 gives slot 0.
  moovtablwrite = SInt16((moovtablwrite + 1) % kQueueLength);
  // Only a sound entering an empty queue starts here; later ones wait for checkmoviesounds to
  // reach them.
  if (++moovtablcount == 1) m->filestart(movie);
  notesoundactivity();
  return 0;
}

bool moviesoundsfull(bool forever) { return moovtablcount >= kQueueLength || (forever && foreversndmoov.movie != 0); }

bool moviesoundsqueued() { return moovtablcount > 0; }

void checkmoviesounds() {
  const mediaplatform* m = moovtablcount > 0 || foreversndmoov.movie != 0 ? media() : nullptr;
  if (m == nullptr) {
    // With nothing to watch, both indexes go back to slot 0 together, so they still agree.
    moovtablread = moovtablwrite = 0;
    return;
  }
  if (moovtablcount > 0) {
    moovsound& now = sndmoovtable[std::size_t(moovtablread)];
    if (now.movie != 0 && m->fileended(now.movie)) {
      // At most one queued sound is retired in a call. Its slot is freed before the read index
      // moves on, and the count drops before the next sound is considered.
      release(now);
      moovtablread = SInt16((moovtablread + 1) % kQueueLength);
      --moovtablcount;
      if (const int next = sndmoovtable[std::size_t(moovtablread)].movie; moovtablcount > 0 && next != 0) m->filestart(next);
    }
  }
  if (foreversndmoov.movie != 0 && m->fileended(foreversndmoov.movie)) {
    // The file has reached its end, so it is rewound before it is started again.
    m->filerewind(foreversndmoov.movie);
    m->filestart(foreversndmoov.movie);
  }
}

void stopmoviesounds() {
  if (moovtablcount == 0 && foreversndmoov.movie == 0) return;
  for (moovsound& sound : sndmoovtable) release(sound);
  release(foreversndmoov);
  // Count and indexes are cleared together with the slots; a count left above zero would make
  // playingnow and checkmoviesounds look at freed entries.
  moovtablcount = moovtablread = moovtablwrite = 0;
}

bool moviesoundname(Str255 out) {
  const moovsound* now = playingnow();
  if (now == nullptr) return false;
  std::memcpy(out, now->name, 256);
  return true;
}

void getmoovfileplaytime(Str255 out) {
  // Emptied first, so the early return leaves an empty string.
  out[0] = 0;
  const moovsound* now = playingnow();
  if (now == nullptr || moviehooks.formatmovietime == nullptr) return;
  const double seconds = media()->fileseconds(now->movie);
  // Seconds become 1/600 units, rounded to the nearest: 2.5 s gives 1500.
  moviehooks.formatmovietime(SInt32(std::lround(seconds * kTimeScale)), kTimeScale, out);
}
