// Capabilities probed on first use: a probe loads a library, which start-up should not pay for
// on every run of a script that never speaks or plays.
#include "shell/capabilityprobes.h"

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "shell/startuproutes.h"

namespace {

struct probed {
  bool speech = false;
  bool recognition = false;
  bool fileplay = false;
};
probed asked;

short answer(short (*probe)()) { return probe != nullptr ? probe() : 0; }

}  // namespace

short speechpresent() {
  if (!asked.speech) {
    asked.speech = true;
    mainglobals.speechok = answer(startuphooks.speechprobe);
    if (mainglobals.speechok && mainglobals.speechqueue == nullptr) mainglobals.speechqueue = NewHandle(0);
  }
  return mainglobals.speechok;
}

short recognitionpresent() {
  if (!asked.recognition) {
    asked.recognition = true;
    mainglobals.hasspeechrecog = answer(startuphooks.recognitionprobe);
  }
  return mainglobals.hasspeechrecog;
}

short fileplaypresent() {
  if (!asked.fileplay) {
    asked.fileplay = true;
    mainglobals.hasfileplay = answer(startuphooks.fileplayprobe);
  }
  return mainglobals.hasfileplay;
}

void forgetcapabilities() {
  asked = probed{};
  mainglobals.speechok = 0;
  mainglobals.hasspeechrecog = 0;
  mainglobals.hasfileplay = 0;
}
