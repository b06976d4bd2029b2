/*
 * Finds a named sound and plays it on a numbered media channel, holding the stored record in
 * between. A lookup tries the open sounds first, then the current project, then the shared file,
 * and fills an entry with the store, the number and the fetched object. startfilmsound decodes
 * straight from that object, so the entry must not be released before it has run. releasefilmsound
 * then gives the fetch back with putvir.
 */
#include "media/sound/filmsounds.h"

#include "commands/wholenumber.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/media/mediaplatform.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"

namespace {

constexpr short kErrMemory = 37;

// The sound of the name in the store: 0 with the entry filled, 0 with it empty when the store has
// none or its record cannot be read, 37 when memory is short.
short storesound(file* store, SInt32 storeid, opensoundentry* out) {
  // Only when this call without an output fails are the size and the free memory checked before
  // the real fetch.
  if (getvir(store, storeid, nullptr) != noErr) {
    SInt32 size = 0;
    if (sizevir(store, storeid, &size) != noErr) return 0;
    if (nomemory(size)) return kErrMemory;
  }
  Handle object = nullptr;
  // Nothing is written to out on this exit, so the empty entry set by findfilmsound stands.
  if (getvir(store, storeid, &object) != noErr || object == nullptr) return 0;
  *out = opensoundentry{storeid, store, object, 0};
  return 0;
}

}  // namespace

short getsound(hier* context, atom* atoms, const char* source, Handle variables, long* used, opensoundentry* out) {
  *out = opensoundentry{0, nullptr, nullptr, 0};
  Str255 name{};
  if (const short err = textoperand(context, atoms, source, variables, used, name)) return err;
  return findfilmsound(name, out);
}

short findfilmsound(ConstStr255Param name, opensoundentry* out) {
  *out = opensoundentry{0, nullptr, nullptr, 0};
  opensoundentry opened{};
  if (openedsound(name, &opened)) {
    Handle object = nullptr;
    // An open sound ends the search even when its fetch fails: the answer is then an empty entry,
    // not a stored sound of the same name.
    if (getvir(opened.store, opened.storeid, &object) == noErr) *out = opensoundentry{opened.storeid, opened.store, object, 1};
    return 0;
  }
  SInt32 storeid = 0;
  if (locateresource(fourcc("snd "), mainglobals.current.project, name, &storeid))
    return storesound(mainglobals.current.project, storeid, out);
  if (locateresource(fourcc("snd "), mainglobals.sharedfile, name, &storeid))
    return storesound(mainglobals.sharedfile, storeid, out);
  return 0;
}

void startfilmsound(const opensoundentry& sound, int channel) {
  if (sound.object == nullptr) return;
  const mediaplatform* m = media();
  if (m == nullptr) return;
  // The channel is closed before the record is examined, so a record that cannot be played still
  // silences the earlier sound.
  m->channelclose(channel);
  if (GetHandleSize(sound.object) < Size(sizeof(res))) return;
  const res* record = reinterpret_cast<const res*>(*sound.object);
  if (record->kind != kindresource) return;
  const Handle data = record->data;
  pcmbuffer pcm;
  if (data == nullptr || sndtopcm(data, &pcm, false) != 0) return;
  notesoundactivity();
  m->channelqueue(channel, std::move(pcm), nullptr, nullptr);
}

void stopfilmsound(int channel) {
  if (const mediaplatform* m = medialoaded()) m->channelclose(channel);
}

void releasefilmsound(opensoundentry* sound) {
  // Emptying the entry afterwards makes a second release skip putvir.
  if (sound->object != nullptr) putvir(sound->store, sound->storeid);
  *sound = opensoundentry{0, nullptr, nullptr, 0};
}
