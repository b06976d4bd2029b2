// Reports of the sound system over the media layer. The version is that of the multimedia library
// the layer is built on, read without loading the layer: start-up asks for it on every run.
#include "media/sound/soundreports.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/macroman.h"
#include "platform/core/mediabackend.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/media/mediaplatform.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "system/capabilityprobes.h"

namespace {

constexpr UInt32 kFinalStage = 0x80;

// Appends the names, a CR between them, until one cannot be added.
void appendnames(const std::vector<std::string>& names, Handle text, bool guarded) {
  bool first = true;
  for (const std::string& utf8 : names) {
    std::string name = (first ? "" : "\r") + UTF8ToMacRomanLossy(utf8);
    if (guarded && nomemory(Size(name.size()))) return;
    if (PtrAndHand(name.data(), text, Size(name.size())) != noErr) return;
    first = false;
  }
}

}  // namespace

UInt32 soundsystemversion() {
  if (!MediaBackendPresent()) return 0;
  const auto nibble = [](unsigned n) { return n > 15 ? 15u : n; };
  return (UInt32(KV_SOUND_SYSTEM_MAJOR) << 24) |
         (((nibble(KV_SOUND_SYSTEM_MINOR) << 4) | nibble(KV_SOUND_SYSTEM_FIX)) << 16) | (kFinalStage << 8);
}

short hasfileplay() {
  mainglobals.soundversion = soundsystemversion();
  // Every version of the library plays double-buffered, which is all file play needs.
  return mainglobals.soundversion != 0 ? 1 : 0;
}

short hasspeechvoice() { return SpeechSynthesisPresent() ? 1 : 0; }

short hasrecognitionmodel() { return SpeechRecognitionPresent() ? 1 : 0; }

void soundmgrverstr(StringPtr out) {
  fileplaypresent();  // the probe records the sound version
  const UInt32 v = mainglobals.soundversion;
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u%u", unsigned(v >> 24), unsigned((v >> 20) & 0xF), unsigned((v >> 16) & 0xF));
  SetPascal(out, text);
}

void buildvoices(Handle text) {
  const mediaplatform* m = media();
  if (m == nullptr) return;
  std::vector<std::string> names;
  for (const voiceinfo& voice : m->voices()) names.push_back(voice.name);
  appendnames(names, text, false);
}

void buildevices(Handle text) {
  const mediaplatform* m = media();
  if (m == nullptr) {
    PtrAndHand("none", text, 4);
    return;
  }
  appendnames(m->inputdevices(), text, true);
}
