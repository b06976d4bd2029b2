// The sound queue: 'snd ' resources of the project store played one after another, the looping
// background sound, open sounds, and the idle task that advances every sound queue.
//
// The queue is a ring of 20 entries on media channel 0; each entry's done flag is set by the
// channel's call on the media thread once it has been heard, and the idle task on the engine's
// thread frees the done entries. The background sound loops on channel 1.
#include "media/sound/soundqueue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "media/mediaroutes.h"
#include "media/sound/moviesounds.h"
#include "media/sound/sndresource.h"
#include "media/sound/soundwords.h"
#include "media/sound/speechqueue.h"
#include "media/sound/speechrecognizer.h"
#include "media/sound/tunes.h"
#include "platform/core/bigendian.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/media/mediaplatform.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/objectcache.h"
#include "store/resourcebook.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/handlearrays.h"
#include "values/namekeys.h"
#include "values/strings.h"

namespace {

constexpr int kQueueChannel = 0, kBackgroundChannel = 1;
constexpr int kQueueLength = 20;
constexpr int kNameLength = 31;
constexpr UInt32 kIdleTicks = 5;

struct sndentry {
  Handle sound = nullptr;  // null: free
  Str255 name{};
  std::atomic<SInt16> done{0};
};

std::array<sndentry, kQueueLength> sndtable;
// Read by the media thread's call too.
std::atomic<SInt16> tablcount{0};
SInt16 tablwrite = 0;
// Moved on by the media thread as each sound is heard.
std::atomic<SInt16> tablread{0};
Handle backsound = nullptr;
UInt32 lastime = 0;
// The open sounds: a packed array of entries.
Handle soundlist = nullptr;

// Called on the media thread when the sound of that entry has been heard: only flags change.
void PsndRTcallproc(void* reference) {
  if (tablcount < 1) return;
  sndtable[std::size_t(reinterpret_cast<std::intptr_t>(reference))].done = 1;
  tablread = SInt16((tablread.load() + 1) % kQueueLength);
}

void stopqueue() {
  if (const mediaplatform* m = medialoaded()) m->channelclose(kQueueChannel);
  for (sndentry& entry : sndtable) {
    if (entry.sound != nullptr) DisposeHandle(entry.sound);
    entry.sound = nullptr;
    entry.done = 0;
  }
  tablcount = tablwrite = 0;
  tablread = 0;
}

void stopbackground() {
  if (backsound == nullptr) return;
  if (const mediaplatform* m = media()) m->channelclose(kBackgroundChannel);
  DisposeHandle(backsound);
  backsound = nullptr;
}

short playstop(SInt16 word) {
  switch (word) {
    case tkendofline: case tkendoftext:
      stopmoviesounds();
      stopqueue();
      stopbackground();
      stoptunes();
      break;
    case tkresources:
      stopqueue();
      stopbackground();
      break;
    case tkfile: case tkquicktime:
      stopmoviesounds();
      stopbackground();
      break;
    case tkinstrument:
      stopbackground();
      stoptunes();
      break;
    default:
      stopbackground();
  }
  return 0;
}

// The sound of the name in the current project, then the shared file.
SInt16 findsound(ConstStr255Param name, Handle* sound) {
  if (mainglobals.current.project != nullptr && lowsnd(mainglobals.current.project, name, sound)) return 1;
  return mainglobals.sharedfile != nullptr && lowsnd(mainglobals.sharedfile, name, sound);
}

short playresource(hier* context, atom* atoms, const char* source, Handle variables, bool forever) {
  Str255 name{};
  long count = 0;
  if (const short err = textoperand(context, atoms, source, variables, &count, name)) return err;
  Handle sound = nullptr;
  if (!findsound(name, &sound)) return soundresult(kResultNoSuchSound);
  pcmbuffer pcm;
  if (GetHandleSize(sound) < 2 || getbe16(*sound) != 2 || sndtopcm(sound, &pcm) != 0) {
    DisposeHandle(sound);
    return soundresult(kResultBadFormat);
  }
  const mediaplatform* m = media();
  if (m == nullptr) {
    DisposeHandle(sound);
    return soundresult(kResultNoSuchSound);
  }
  if (forever) {
    if (backsound != nullptr) {
      DisposeHandle(sound);
      return 0;
    }
    backsound = sound;
    m->channelloop(kBackgroundChannel, std::move(pcm));
    return 0;
  }
  const SInt16 index = tablwrite;
  sndentry& entry = sndtable[std::size_t(index)];
  entry.sound = sound;
  entry.done = 0;
  SetPascal(entry.name, std::string_view(reinterpret_cast<const char*>(name + 1), std::min<int>(name[0], kNameLength)));
  ++tablcount;
  notesoundactivity();
  tablwrite = SInt16((tablwrite + 1) % kQueueLength);
  // A name with more words behind it is installed but not played: its turn on the channel passes
  // in silence.
  if (!statementends(atoms[count].token)) pcm.samples.clear();
  m->channelqueue(kQueueChannel, std::move(pcm), PsndRTcallproc, reinterpret_cast<void*>(std::intptr_t(index)));
  clearsoundresult();
  return 0;
}

short playfile(hier* context, atom* atoms, const char* source, Handle variables, bool forever, short unavailable) {
  if (media() == nullptr) return soundresult(unavailable);
  if (moviesoundsfull(forever)) return soundresult(kResultQueueFull);
  fred path{};
  long count = 0;
  if (const short err = expression(context, atoms, source, variables, &count, &path)) return err;
  Handle text = nullptr;
  fredtotexthand(&path, &text);
  disposfred(&path);
  if (text == nullptr) return 37;
  const short found = lowplaymoovsnd(text, forever);
  DisposeHandle(text);
  // A file that cannot be found is reported, not raised, in both forms.
  return found == 1 ? soundresult(kResultNoSoundFile) : 0;
}

// open sound and close sound: `the result` emptied, the name after the word sound, then the end.
short readsoundname(hier* context, atom* atoms, const char* source, Handle variables, Str255 name) {
  clearsoundresult();
  long count = 0;
  if (const short err = textoperand(context, atoms + 1, source, variables, &count, name)) return err;
  return statementends(atoms[1 + count].token) ? 0 : kErrWordsLeft;
}

// The entries of the open-sound list.
opensoundentry* opensounds(long* count) {
  const Handle list = soundlist;
  *count = list ? long(GetHandleSize(list) / Size(sizeof(opensoundentry))) : 0;
  return list ? reinterpret_cast<opensoundentry*>(*list) : nullptr;
}

// The position in the open-sound list of the sound of that name, else -1.
long findopensound(ConstStr255Param name) {
  long count = 0;
  opensoundentry* entries = opensounds(&count);
  for (long i = 0; i < count; ++i) {
    Str255 held{};
    if (namevir(entries[i].store, entries[i].storeid, held) == noErr && myequalstring(held, name)) return i;
  }
  return -1;
}

}  // namespace

short playsound(hier* context, atom* atoms, const char* source, Handle variables) {
  checksound(0);
  long at = 0;
  if (atoms[0].token == tkstop) return playstop(atoms[1].token);
  const bool forever = atoms[at].token == tkforever;
  if (forever) ++at;
  if (std::max(soundvolumeword >> 16, soundvolumeword & 0xFFFF) == 0) return soundresult(kResultVolumeZero);
  // The layer plays at the engine's volume from its first sound on.
  if (const mediaplatform* m = media(); m != nullptr && m->outputvolume() != soundvolumeword)
    m->setoutputvolume(soundvolumeword);
  if (atoms[at].token == tkinstrument) return playinstrument(context, atoms + at + 1, source, variables, forever);
  if (atoms[at].token == tksound) ++at;
  if (atoms[at].token == tkusing) {
    if (atoms[at + 1].token != tkquicktime) return 2;
    at += 2;
    if (atoms[at].token == tkfile) ++at;
    return playfile(context, atoms + at, source, variables, forever, kResultNoMovies);
  }
  if (tablcount >= kQueueLength) return soundresult(kResultQueueFull);
  if (atoms[at].token == tkfile) return playfile(context, atoms + at + 1, source, variables, forever, kResultNoFilePlay);
  return playresource(context, atoms + at, source, variables, forever);
}

void soundsoon() { lastime = 0; }

void checksound(UInt32 ticks) {
  if (ticks == 0) ticks = TickCount();
  if (lastime != 0 && ticks - lastime < kIdleTicks) return;
  lastime = ticks;
  if (speechqueued()) checkspeech();
  if (tablcount > 0) {
    for (sndentry& entry : sndtable) {
      if (entry.sound == nullptr || entry.done == 0) continue;
      DisposeHandle(entry.sound);
      entry.sound = nullptr;
      entry.done = 0;
      --tablcount;
    }
    if (tablcount == 0) {
      if (const mediaplatform* m = media()) m->channelfinish(kQueueChannel);
      tablwrite = 0;
      tablread = 0;
    }
  }
  checktunes();
  checkmoviesounds();
  checkrecognition();
}

SInt16 soundactivity = 0;

short soundisplaying() {
  // Open recognition keeps the idle task running, so that what it hears is delivered.
  const bool playing = tablcount > 0 || tunesqueued() || moviesoundsqueued() || speechqueued() || recognitionopen();
  if (!playing) soundactivity = 0;
  return playing ? 1 : 0;
}

void soundname(Str255 out) {
  checksound(0);
  // The first sound not yet heard, from the read index on: the channel's call marks a sound done
  // before it moves the read index, and done sounds wait for the idle pass to free them. The index
  // is read once, as the channel may move it during the walk.
  const int first = tablread.load();
  for (int k = 0; tablcount > 0 && k < kQueueLength; ++k) {
    const sndentry& now = sndtable[std::size_t((first + k) % kQueueLength)];
    if (now.sound != nullptr && now.done == 0) {
      std::memcpy(out, now.name, 256);
      return;
    }
  }
  if (moviesoundname(out)) return;
  SetPascal(out, tuneplayerbusy() ? "Tune Player" : "done");
}

void closesoundchannel(SInt16 which) {
  if (which == 0) stopqueue();
}

SInt16 locateresource(OSType type, file* store, ConstStr255Param name, SInt32* storeid) {
  Handle book = nullptr;
  if (store == nullptr || getvir(store, storeresources, &book) != noErr) return 0;
  UInt32 key = 0;
  getkey(name, &key);
  bookentry found{};
  const SInt32 position = findinbook(store, book, [&](SInt32, const bookentry& entry) {
    if (entry.type != type || entry.namekey != key) return false;
    Str255 held{};
    if (namevir(store, SInt32(entry.storeid), held) != noErr || !myequalstring(held, name)) return false;
    found = entry;
    return true;
  });
  putvir(store, storeresources);
  if (position < 0) return 0;
  *storeid = SInt32(found.storeid);
  return 1;
}

SInt16 lowsnd(file* store, ConstStr255Param name, Handle* sound) {
  SInt32 id = 0;
  UInt32 key = 0;
  getkey(name, &key);
  return lowrez(store, fourcc("snd "), name, key, &id, sound) && *sound != nullptr ? 1 : 0;
}

short sndtopcm(Handle sound, pcmbuffer* out, bool formattwoonly) {
  sndsound decoded;
  if (decodesnd(reinterpret_cast<const UInt8*>(*sound), std::size_t(GetHandleSize(sound)), formattwoonly, &decoded) != 0)
    return kResultBadFormat;
  if (decoded.mace != 0) {
    const mediaplatform* m = media();
    if (m == nullptr || !m->decodemace(decoded.mace, decoded.macebytes, decoded.channels, &decoded.samples))
      return kResultBadFormat;
  }
  *out = pcmbuffer{std::move(decoded.samples), decoded.rate, decoded.channels};
  return 0;
}

short opensound(hier* context, atom* atoms, const char* source, Handle variables) {
  Str255 name{};
  if (const short err = readsoundname(context, atoms, source, variables, name)) return err;
  if (findopensound(name) >= 0) return 0;
  file* store = mainglobals.current.project;
  SInt32 storeid = 0;
  if (!locateresource(fourcc("snd "), store, name, &storeid)) {
    store = mainglobals.sharedfile;
    if (!locateresource(fourcc("snd "), store, name, &storeid)) return soundresult(kResultNoResource);
  }
  Handle object = nullptr;
  if (getvir(store, storeid, &object) != noErr) return 0;
  if (soundlist == nullptr) soundlist = NewHandle(0);
  long index = soundlist ? long(GetHandleSize(soundlist) / Size(sizeof(opensoundentry))) : 0;
  if (soundlist == nullptr || qadd(soundlist, &index, sizeof(opensoundentry)) != 0) {
    putvir(store, storeid);
    return 0;
  }
  reinterpret_cast<opensoundentry*>(*soundlist)[index] = {storeid, store, object, 1};
  return 0;
}

SInt16 openedsound(ConstStr255Param name, opensoundentry* entry) {
  const long position = findopensound(name);
  if (position < 0) return 0;
  *entry = reinterpret_cast<opensoundentry*>(*soundlist)[position];
  return 1;
}

short closesound(hier* context, atom* atoms, const char* source, Handle variables) {
  Str255 name{};
  if (const short err = readsoundname(context, atoms, source, variables, name)) return err;
  const long position = findopensound(name);
  if (position < 0) return 0;
  const opensoundentry entry = reinterpret_cast<opensoundentry*>(*soundlist)[position];
  putvir(entry.store, entry.storeid);
  qdelete(soundlist, position, sizeof(opensoundentry));
  return 0;
}
