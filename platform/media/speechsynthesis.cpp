// Speech synthesis: espeak-ng speaking synchronously into samples, its voices and phonemes.
//
// The voices are espeak-ng's language voices and then its variants (a variant speaks with the
// default language); mbrola voices need outside data and are left out.
#include "platform/media/speechsynthesis.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <string_view>

namespace {

// voices() hands out info alone; speak() matches on info.name and gives select to espeak-ng.
struct knownvoice {
  voiceinfo info;
  std::string select;  // the name espeak-ng selects it by
};

// espeak-ng keeps one voice, one set of parameters and one callback for the process, so a call
// holds this throughout, synthesis included. It guards the three variables below too.
std::mutex engine;
bool ready = false;
std::vector<knownvoice> known;
// Where collect appends; set only while speak is inside espeak_Synth.
pcmbuffer* collecting = nullptr;

// Returning 0 lets synthesis go on. The closing call comes with null samples.
int collect(short* samples, int count, espeak_EVENT*) {
  if (collecting != nullptr && samples != nullptr && count > 0) collecting->samples.insert(collecting->samples.end(), samples, samples + count);
  return 0;
}

void listvoices() {
  for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v != nullptr && *v != nullptr; ++v) {
    const std::string_view id = (*v)->identifier ? (*v)->identifier : "";
    if (id.starts_with("mb/")) continue;
    known.push_back({{(*v)->name, (*v)->gender}, std::string(id)});
  }
  espeak_VOICE variants{};
  variants.languages = "variant";
  for (const espeak_VOICE** v = espeak_ListVoices(&variants); v != nullptr && *v != nullptr; ++v) {
    std::string_view id = (*v)->identifier ? (*v)->identifier : "";
    // Only the part after the last slash is kept: "!v/f2" becomes "en+f2", English with that
    // variant.
    if (const std::size_t slash = id.rfind('/'); slash != std::string_view::npos) id.remove_prefix(slash + 1);
    known.push_back({{(*v)->name, (*v)->gender}, "en+" + std::string(id)});
  }
}

// With the lock held: whether espeak-ng is up.
bool start() {
  if (ready) return true;
  espeak_ng_InitializePath(nullptr);
  if (espeak_ng_Initialize(nullptr) != ENS_OK) return false;
  // Synchronous mode makes espeak_Synth return only after collect has had all the samples, which
  // speak relies on.
  if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) return false;
  espeak_SetSynthCallback(collect);
  listvoices();
  // Set last: after a failure the next call tries again, while listvoices, which appends to known,
  // runs only once.
  ready = true;
  return true;
}

}  // namespace

std::vector<voiceinfo> voices() {
  std::lock_guard guard(engine);
  std::vector<voiceinfo> out;
  if (!start()) return out;
  for (const knownvoice& v : known) out.push_back(v.info);
  return out;
}

int speak(const std::string& utf8, const std::string& voice, int rate, int pitch, bool phonemes, pcmbuffer* out) {
  std::lock_guard guard(engine);
  if (!start()) return ENS_NOT_SUPPORTED;
  std::string select = "en";
  // The last voice of that name wins; an unknown name leaves plain English.
  for (const knownvoice& v : known)
    if (v.info.name == voice) select = v.select;
  if (const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(select.c_str()); status != ENS_OK) return int(status);
  // Both are set on each call, as espeak-ng would otherwise keep the previous call's values. Zero
  // or less means the default.
  espeak_SetParameter(espeakRATE, rate > 0 ? rate : espeakRATE_NORMAL, 0);
  espeak_SetParameter(espeakPITCH, pitch > 0 ? pitch : 50, 0);
  // Double brackets mark phoneme input, which espeakPHONEMES below switches on.
  const std::string text = phonemes ? "[[" + utf8 + "]]" : utf8;
  *out = pcmbuffer{{}, double(espeak_ng_GetSampleRate()), 1};
  collecting = out;
  // The size counts the terminating zero.
  const espeak_ERROR err = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                        espeakCHARS_UTF8 | (phonemes ? espeakPHONEMES : 0), nullptr, nullptr);
  collecting = nullptr;
  return err == EE_OK ? 0 : int(err);
}

// Uses the English voice whatever speak chose last; speak selects its own again.
int texttophonemes(const std::string& utf8, std::string* out) {
  std::lock_guard guard(engine);
  if (!start()) return ENS_NOT_SUPPORTED;
  if (const espeak_ng_STATUS status = espeak_ng_SetVoiceByName("en"); status != ENS_OK) return int(status);
  out->clear();
  const void* text = utf8.c_str();
  while (text != nullptr) {
    // Translates one clause and moves text past it, setting it to null at the end of the input.
    const char* clause = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0);
    if (clause == nullptr) break;
    std::string_view part = clause;
    while (part.starts_with(' ')) part.remove_prefix(1);
    // One space between clauses, none before the first or for an empty one: " a" and " b" give "a
    // b".
    if (!out->empty() && !part.empty()) *out += ' ';
    *out += part;
  }
  return 0;
}

// Words a minute, as speak takes them; speak does not clamp to these bounds itself.
int slowestrate() { return espeakRATE_MINIMUM; }
int fastestrate() { return espeakRATE_MAXIMUM; }
