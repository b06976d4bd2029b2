// Tunes rendered with FluidSynth and the General MIDI sound bank.
//
// Instruments 1-128 are the bank's melodic programs (bank 0) on MIDI channel 1; instruments from
// 16385 are its drum kits (bank 128, program instrument - 16385) on channel 10, as General MIDI
// plays drums. The bank is loaded once, on the first tune.
#include "platform/media/tunesynthesis.h"

#include <fluidsynth.h>

#include <algorithm>
#include <mutex>

namespace {

constexpr const char* kBank = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int kRate = 44100;
constexpr int kDrumKits = 16385, kDrumChannel = 9;

struct synthesizer {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int bank = -1;
};

std::mutex lock;

// With the lock held: the synthesizer with its bank, or null when the bank cannot be loaded.
synthesizer* shared() {
  static synthesizer one;
  static bool tried = false;
  if (!tried) {
    tried = true;
    one.settings = new_fluid_settings();
    fluid_settings_setnum(one.settings, "synth.sample-rate", kRate);
    fluid_settings_setint(one.settings, "synth.reverb.active", 0);
    fluid_settings_setint(one.settings, "synth.chorus.active", 0);
    // The default gain leaves a single note near silence beside sampled sounds and speech.
    fluid_settings_setnum(one.settings, "synth.gain", 1.0);
    one.synth = new_fluid_synth(one.settings);
    if (one.synth != nullptr) one.bank = fluid_synth_sfload(one.synth, kBank, 1);
  }
  return one.bank == FLUID_FAILED || one.synth == nullptr ? nullptr : &one;
}

struct program {
  int channel, bank, number;
};

program programof(int instrument) {
  if (instrument >= kDrumKits) return {kDrumChannel, 128, instrument - kDrumKits};
  return {0, 0, instrument - 1};
}

// The instrument number a preset of the bank plays as; 0 for the other banks, whose presets have
// no General MIDI number.
int instrumentof(int bank, int number) {
  if (bank == 0) return number + 1;
  if (bank == 128) return kDrumKits + number;
  return 0;
}

fluid_preset_t* presetof(synthesizer* s, int instrument) {
  if (instrument < 1 || (instrument > 128 && instrument < kDrumKits)) return nullptr;
  const program p = programof(instrument);
  if (p.number > 127) return nullptr;
  fluid_sfont_t* font = fluid_synth_get_sfont_by_id(s->synth, s->bank);
  return font ? fluid_sfont_get_preset(font, p.bank, p.number) : nullptr;
}

std::size_t frameat(std::uint32_t ticks) { return std::size_t(std::uint64_t(ticks) * kRate / 600); }

}  // namespace

bool hastone(int instrument) {
  std::lock_guard guard(lock);
  synthesizer* s = shared();
  return s != nullptr && presetof(s, instrument) != nullptr;
}

std::string instrumentname(int instrument) {
  std::lock_guard guard(lock);
  synthesizer* s = shared();
  fluid_preset_t* preset = s ? presetof(s, instrument) : nullptr;
  return preset ? fluid_preset_get_name(preset) : "";
}

std::vector<bankinstrument> instruments() {
  std::lock_guard guard(lock);
  std::vector<bankinstrument> found;
  synthesizer* s = shared();
  fluid_sfont_t* font = s ? fluid_synth_get_sfont_by_id(s->synth, s->bank) : nullptr;
  if (font == nullptr) return found;
  fluid_sfont_iteration_start(font);
  while (fluid_preset_t* preset = fluid_sfont_iteration_next(font))
    if (const int number = instrumentof(fluid_preset_get_banknum(preset), fluid_preset_get_num(preset)))
      found.push_back({number, fluid_preset_get_name(preset)});
  std::sort(found.begin(), found.end(), [](const bankinstrument& a, const bankinstrument& b) { return a.number < b.number; });
  return found;
}

int rendertune(const std::vector<tunenote>& notes, std::uint32_t length, int instrument, pcmbuffer* out) {
  std::lock_guard guard(lock);
  synthesizer* s = shared();
  if (s == nullptr || presetof(s, instrument) == nullptr) return -1;
  const program p = programof(instrument);
  fluid_synth_system_reset(s->synth);
  fluid_synth_bank_select(s->synth, p.channel, unsigned(p.bank));
  fluid_synth_program_change(s->synth, p.channel, p.number);
  struct change {
    std::size_t frame;
    bool on;
    int pitch, velocity;
  };
  std::vector<change> changes;
  for (const tunenote& n : notes) {
    changes.push_back({frameat(n.start), true, n.pitch, n.velocity});
    changes.push_back({frameat(n.start + n.duration), false, n.pitch, 0});
  }
  // At one moment a note ends before the next one of its pitch starts.
  std::stable_sort(changes.begin(), changes.end(),
                   [](const change& a, const change& b) { return a.frame < b.frame || (a.frame == b.frame && !a.on && b.on); });
  const std::size_t frames = frameat(length);
  *out = pcmbuffer{std::vector<std::int16_t>(frames * 2), double(kRate), 2};
  std::size_t at = 0;
  auto renderto = [&](std::size_t until) {
    until = std::min(until, frames);
    if (until > at)
      fluid_synth_write_s16(s->synth, int(until - at), out->samples.data() + at * 2, 0, 2, out->samples.data() + at * 2, 1, 2);
    at = std::max(at, until);
  };
  for (const change& c : changes) {
    renderto(c.frame);
    if (c.on) fluid_synth_noteon(s->synth, p.channel, c.pitch, c.velocity);
    else fluid_synth_noteoff(s->synth, p.channel, c.pitch);
  }
  renderto(frames);
  return 0;
}
