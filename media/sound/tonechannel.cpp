// The dial command's touch tones on a sound channel of their own, queued one after another.
#include "media/sound/tonechannel.h"

#include <utility>

#include "media/sound/soundqueue.h"
#include "platform/core/clock.h"
#include "platform/media/mediaplatform.h"

namespace {

constexpr int kToneChannel = 5;
constexpr UInt32 kMostTicksHeard = 60;  // what is still unheard after a second is left to the stream

// Silence appended up to `ticks` of the buffer's rate.
void padtoticks(pcmbuffer* pcm, UInt32 ticks) {
  const std::size_t slot = std::size_t(pcm->rate * ticks / 60) * std::size_t(pcm->channels);
  if (pcm->samples.size() < slot) pcm->samples.resize(slot, 0);
}

}  // namespace

bool tonechannelopen() {
  const mediaplatform* m = media();
  return m != nullptr && m->hasoutput();
}

short toneslot(Handle sound, UInt32 ticks, pcmbuffer* out) {
  if (const short err = sndtopcm(sound, out)) return err;
  padtoticks(out, ticks);
  return 0;
}

short tonechannelplay(Handle sound, UInt32 ticks) {
  pcmbuffer pcm;
  if (const short err = toneslot(sound, ticks, &pcm)) return err;
  media()->channelqueue(kToneChannel, std::move(pcm), nullptr, nullptr);
  notesoundactivity();
  return 0;
}

void tonechannelpause(UInt32 ticks) {
  pcmbuffer silence;
  padtoticks(&silence, ticks);
  media()->channelqueue(kToneChannel, std::move(silence), nullptr, nullptr);
}

void tonechannelclose() {
  const mediaplatform* m = medialoaded();
  if (m == nullptr) return;
  // As the channel is given up only once its tones are heard, a dial right after finds it free.
  for (UInt32 waited = 0; m->channelpending(kToneChannel) > 0 && waited < kMostTicksHeard; ++waited) Delay(1, nullptr);
  m->channelfinish(kToneChannel);
}
