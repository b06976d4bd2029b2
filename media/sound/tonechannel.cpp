// The dial command's touch tones on a sound channel of their own, queued one after another.
#include "media/sound/tonechannel.h"

#include <utility>

#include "media/sound/soundqueue.h"
#include "platform/media/mediaplatform.h"

namespace {

constexpr int kToneChannel = 5;

}  // namespace

bool tonechannelopen() {
  const mediaplatform* m = media();
  return m != nullptr && m->hasoutput();
}

short tonechannelplay(Handle sound) {
  pcmbuffer pcm;
  if (const short err = sndtopcm(sound, &pcm)) return err;
  media()->channelqueue(kToneChannel, std::move(pcm), nullptr, nullptr);
  notesoundactivity();
  return 0;
}

void tonechannelclose() {
  if (const mediaplatform* m = medialoaded()) m->channelfinish(kToneChannel);
}
