// Capabilities probed on first use: a probe loads a library, which start-up should not pay for
// on every run of a script that never speaks, plays or shows a movie.
#include "system/capabilityprobes.h"

#include "media/sound/soundreports.h"
#include "shell/globals.h"
#include "system/probes.h"

namespace {

struct probed {
  bool speech = false;
  bool recognition = false;
  bool fileplay = false;
  bool movies = false;
};
probed asked;

}  // namespace

short speechpresent() {
  if (!asked.speech) {
    asked.speech = true;
    mainglobals.speechok = hasspeechvoice();
  }
  return mainglobals.speechok;
}

short recognitionpresent() {
  if (!asked.recognition) {
    asked.recognition = true;
    mainglobals.hasspeechrecog = hasrecognitionmodel();
  }
  return mainglobals.hasspeechrecog;
}

short fileplaypresent() {
  if (!asked.fileplay) {
    asked.fileplay = true;
    mainglobals.hasfileplay = hasfileplay();
  }
  return mainglobals.hasfileplay;
}

short moviespresent() {
  if (!asked.movies) {
    asked.movies = true;
    mainglobals.quicktimeok = initquicktime();
    mainglobals.hasqtvr = mainglobals.quicktimeok ? hasqtvr() : 0;
  }
  return mainglobals.quicktimeok;
}

short panoramaspresent() {
  moviespresent();
  return mainglobals.hasqtvr;
}

void forgetcapabilities() {
  asked = probed{};
  mainglobals.speechok = 0;
  mainglobals.hasspeechrecog = 0;
  mainglobals.hasfileplay = 0;
  mainglobals.soundversion = 0;
  mainglobals.quicktimeok = 0;
  mainglobals.hasqtvr = 0;
}
