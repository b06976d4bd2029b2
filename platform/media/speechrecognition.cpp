// Speech recognition: pocketsphinx with its English model listening to the default input at
// 16 kHz on the media thread, with a grammar of the phrases: one of them is heard whole or not at
// all. Each utterance ends when the decoder finds the speech over; what it heard waits in a list
// the engine takes from.
#include "platform/media/speechrecognition.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <pocketsphinx.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/core/mediabackend.h"
#include "platform/media/endatexit.h"
#include "platform/media/mediathread.h"

namespace {

constexpr const char* kModel = kRecognitionModel;
constexpr const char* kSearch = "phrases";
constexpr int kRate = 16000;
// Quiet that ends an utterance: 0.7 s of 16-bit samples.
constexpr qsizetype kUtteranceEndBytes = kRate * 2 * 7 / 10;

ps_decoder_t* decoder = nullptr;
// Lives as long as the process, like the thread it belongs to.
std::unique_ptr<QAudioSource>& source = *new std::unique_ptr<QAudioSource>;
bool inutterance = false;
// Speech heard in the current utterance; read by the engine's thread.
std::atomic<bool> spoke = false;
bool hasgrammar = false;
std::mutex heardlock;
std::deque<std::string> heard;

// The grammar of the phrases, each a sequence of dictionary words.
std::string grammar(const std::vector<std::string>& phrases) {
  std::ostringstream out;
  out << "#JSGF V1.0;\ngrammar phrases;\npublic <phrase> = ";
  for (std::size_t k = 0; k < phrases.size(); ++k) out << (k ? " | " : "") << "( " << phrases[k] << " )";
  out << ";\n";
  return out.str();
}

// On the media thread: what the input gave, through the decoder.
void listen(QIODevice* input) {
  // The input hands over bytes, not whole samples: an odd byte waits for the next read.
  static QByteArray pending;
  pending += input->readAll();
  const qsizetype whole = pending.size() & ~qsizetype(1);
  QByteArray data = pending.left(whole);
  pending.remove(0, whole);
  if (decoder == nullptr || data.isEmpty()) return;
  // The decoder's features are logarithms of energy: stretches of exact zeros (a silent line)
  // derail them, so the samples get a faint noise of ±2 steps.
  static std::uint32_t noise = 1;
  auto* samples = reinterpret_cast<int16*>(data.data());
  for (qsizetype k = 0; k < data.size() / 2; ++k) {
    noise = noise * 1664525u + 1013904223u;
    samples[k] = int16(std::clamp(int(samples[k]) + int((noise >> 16) % 5) - 2, -32768, 32767));
  }
  if (!inutterance) {
    ps_start_utt(decoder);
    inutterance = true;
  }
  ps_process_raw(decoder, reinterpret_cast<const int16*>(data.constData()), std::size_t(data.size()) / 2, FALSE,
                 FALSE);
  // The decoder's speech flag drops in the pauses between words: the utterance ends only after
  // speech followed by a longer quiet.
  static qsizetype quiet = 0;
  if (ps_get_in_speech(decoder) != 0) {
    spoke = true;
    quiet = 0;
  } else if (spoke) {
    quiet += data.size();
  }
  if (spoke && quiet >= kUtteranceEndBytes) {
    spoke = false;
    quiet = 0;
    ps_end_utt(decoder);
    inutterance = false;
    int32 score = 0;
    if (const char* hypothesis = ps_get_hyp(decoder, &score); hypothesis != nullptr && *hypothesis != '\0') {
      std::lock_guard guard(heardlock);
      heard.emplace_back(hypothesis);
    }
  }
}

}  // namespace

bool recogavailable() { return std::filesystem::exists(std::string(kModel) + "/en-us/mdef"); }

bool recogopen() {
  bool opened = false;
  onmediathread([&] {
    if (decoder != nullptr) {
      opened = true;
      return;
    }
    const std::string hmm = std::string(kModel) + "/en-us", dict = std::string(kModel) + "/cmudict-en-us.dict";
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-logfn",
                                   "/dev/null", "-samprate", "16000", nullptr);
    if (config == nullptr) return;
    decoder = ps_init(config);
    cmd_ln_free_r(config);
    opened = decoder != nullptr;
  });
  return opened;
}

void recogclose() {
  recogstop();
  onmediathread([] {
    if (decoder != nullptr) ps_free(decoder);
    decoder = nullptr;
    hasgrammar = false;
  });
}

int recogsetphrases(const std::vector<std::string>& phrases) {
  int result = 0;
  onmediathread([&] {
    if (decoder == nullptr) {
      result = -1;
      return;
    }
    for (const std::string& phrase : phrases) {
      std::istringstream words(phrase);
      for (std::string word; words >> word;) {
        char* known = ps_lookup_word(decoder, word.c_str());
        if (known == nullptr) {
          result = 1;
          return;
        }
        ckd_free(known);
      }
    }
    if (phrases.empty()) {
      hasgrammar = false;
      return;
    }
    if (ps_set_jsgf_string(decoder, kSearch, grammar(phrases).c_str()) != 0 || ps_set_search(decoder, kSearch) != 0) {
      result = -1;
      return;
    }
    hasgrammar = true;
  });
  return result;
}

bool recogstart() {
  bool started = false;
  onmediathread([&] {
    if (source) {
      started = true;
      return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (decoder == nullptr || !hasgrammar || device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    source = std::make_unique<QAudioSource>(device, format);
    QIODevice* input = source->start();
    if (input == nullptr) {
      source.reset();
      return;
    }
    QObject::connect(input, &QIODevice::readyRead, input, [input] { listen(input); });
    endatexit<recogstop>();
    started = true;
  });
  return started;
}

void recogstop() {
  onmediathread([] {
    if (!source) return;
    source->stop();
    source.reset();
    if (inutterance && decoder != nullptr) ps_end_utt(decoder);
    inutterance = false;
    spoke = false;
  });
}

bool recogheard(std::string* phrase) {
  std::lock_guard guard(heardlock);
  if (heard.empty()) return false;
  *phrase = std::move(heard.front());
  heard.pop_front();
  return true;
}

int recogstatus() {
  {
    std::lock_guard guard(heardlock);
    if (!heard.empty()) return 4;
  }
  return spoke ? 1 : 0;
}
