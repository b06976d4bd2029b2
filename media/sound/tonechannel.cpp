// The dial command's touch tones on a sound channel of their own, queued one after another.
#include "media/sound/tonechannel.h"

#include <utility>

#include "media/sound/soundqueue.h"
#include "platform/core/clock.h"
#include "platform/media/mediaplatform.h"

namespace {

constexpr int kToneChannel = 5;
constexpr UInt32 kMostTicksHeard = 60;  // what is still unheard after a second is left to the stream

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
  const mediaplatform* m = medialoaded();
  if (m == nullptr) return;
  // As the channel is given up only once its tones are heard, a dial right after finds it free.
  for (UInt32 waited = 0; m->channelpending(kToneChannel) > 0 && waited < kMostTicksHeard; ++waited) Delay(1, nullptr);
  m->channelfinish(kToneChannel);
}
