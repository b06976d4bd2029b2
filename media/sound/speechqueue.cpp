// The speech queue: texts said one after another through the media layer's synthesizer, which
// speaks into media channel 4. Only this program's own speech is known: texts do not wait for
// other programs.
#include "media/sound/speechqueue.h"

#include <algorithm>
#include <string>
#include <vector>

#include "media/sound/soundqueue.h"
#include "media/sound/soundwords.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/media/mediaplatform.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// Texts wait in one vector in the order sayfred added them, and repeated calls of checkspeech move
// it on. Once the channel has nothing pending, it renders a waiting text, queues the samples and
// marks the entry started; a later call that finds the channel empty again takes the entry out.
// Queueing a text therefore makes no sound by itself. stopspeech closes the channel and removes
// entries out of turn.
constexpr int kSpeechChannel = 4;

struct speechentry {
  std::string voice;  // the synthesizer's name of the chosen voice
  std::string text;   // UTF-8
  bool started = false;
  SInt32 rate = 0, pitch = 0;  // 16.16
  OSType mode = kSpeakText;
};

std::vector<speechentry> speechqueue;

// The synthesizer's own pitch scale (0..100) from the engine's 1..98.
int synthesizerpitch(SInt32 pitch) {
  // Only the whole part of the 16.16 value counts: 50 gives 49 * 100 / 97 = 50, and 98 gives 100.
  const int whole = pitch >> 16;
  return whole <= 0 ? 0 : std::clamp((whole - 1) * 100 / 97, 0, 100);
}

int synthesizerrate(const mediaplatform* m, SInt32 rate) {
  const int whole = rate >> 16;
  // Zero passes unclamped, since it asks for the voice's own rate.
  return whole <= 0 ? 0 : std::clamp(whole, m->slowestrate(), m->fastestrate());
}

bool speak(const mediaplatform* m, const speechentry& entry) {
  pcmbuffer pcm;
  // An empty buffer counts as a failure too, so checkspeech drops a text that yields no samples
  // and tries the next.
  if (m->speak(entry.text, entry.voice, synthesizerrate(m, entry.rate), synthesizerpitch(entry.pitch),
               entry.mode == kSpeakPhonemes, &pcm) != 0 || pcm.samples.empty())
    return false;
  m->channelqueue(kSpeechChannel, std::move(pcm), nullptr, nullptr);
  return true;
}

}  // namespace

short sayfred(fred* value, SInt16 gender, ConstStr255Param voice, SInt32 rate, SInt32 pitch, OSType mode) {
  Handle text = nullptr;
  if (const short err = fredtonewh(value, &text)) return err;
  std::string bytes(*text, std::size_t(GetHandleSize(text)));
  DisposeHandle(text);
  const mediaplatform* m = media();
  const std::vector<voiceinfo> voices = m ? m->voices() : std::vector<voiceinfo>{};
  const std::string wanted(reinterpret_cast<const char*>(voice + 1), voice[0]);
  auto chosen = std::find_if(voices.begin(), voices.end(), [&](const voiceinfo& v) {
    // The wanted name is Mac Roman, so the synthesizer's UTF-8 name is converted before the two
    // are compared.
    return wanted.empty() ? v.gender == gender : MacRomanEqualCaseless(UTF8ToMacRomanLossy(v.name), wanted);
  });
  // Without a media layer the voice list is empty, so that case ends here as well.
  if (chosen == voices.end()) return soundresult(kResultNoVoice);
  speechqueue.push_back({chosen->name, MacRomanToUTF8(bytes), false, rate, pitch, mode});
  notesoundactivity();
  return 0;
}

void checkspeech() {
  const mediaplatform* m = speechqueue.empty() ? nullptr : media();
  if (m == nullptr) return;
  for (auto entry = speechqueue.begin(); entry != speechqueue.end();) {
    // Read again for each entry, as starting the one before may just have filled the channel.
    const bool free = m->channelpending(kSpeechChannel) == 0;
    if (entry->started && free) {
      speechqueue.erase(entry);
      // Like the other sound channels, the speech channel's stream is open only while it speaks.
      if (speechqueue.empty()) m->channelfinish(kSpeechChannel);
      return;
    }
    if (!entry->started && free) {
      entry->started = true;
      if (!speak(m, *entry)) {
        entry = speechqueue.erase(entry);
        continue;
      }
    }
    ++entry;
  }
}

void stopspeech(SInt16 all) {
  // Goes from the back so that an erase does not move the entries still to be looked at.
  for (std::size_t k = speechqueue.size(); k-- > 0;) {
    if (!all && !speechqueue[k].started) continue;
    if (speechqueue[k].started)
      if (const mediaplatform* m = media()) m->channelclose(kSpeechChannel);
    speechqueue.erase(speechqueue.begin() + long(k));
  }
}

bool speechqueued() { return !speechqueue.empty(); }

SInt16 speaking() { return SInt16(speechqueue.size()); }

bool speechavailable() {
  const mediaplatform* m = media();
  return m != nullptr && !m->voices().empty();
}
