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

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/media/mediathread.h"

namespace {

constexpr const char* kModel = "/usr/share/pocketsphinx/model/en-us";
constexpr const char* kSearch = "phrases";
constexpr int kRate = 16000;

ps_decoder_t* decoder = nullptr;
std::unique_ptr<QAudioSource> source;
bool inutterance = false;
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
  const QByteArray data = input->readAll();
  if (decoder == nullptr || data.isEmpty()) return;
  if (!inutterance) {
    ps_start_utt(decoder);
    inutterance = true;
  }
  static bool speaking = false;
  ps_process_raw(decoder, reinterpret_cast<const int16*>(data.constData()), std::size_t(data.size()) / 2, FALSE, FALSE);
  const bool now = ps_get_in_speech(decoder) != 0;
  if (speaking && !now) {
    ps_end_utt(decoder);
    inutterance = false;
    int32 score = 0;
    if (const char* hypothesis = ps_get_hyp(decoder, &score); hypothesis != nullptr && *hypothesis != '\0') {
      std::lock_guard guard(heardlock);
      heard.emplace_back(hypothesis);
    }
  }
  speaking = now;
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
  });
}

bool recogheard(std::string* phrase) {
  std::lock_guard guard(heardlock);
  if (heard.empty()) return false;
  *phrase = std::move(heard.front());
  heard.pop_front();
  return true;
}
