// The values of the sound and speech functions: sound, filePlayTime, speechBusy, recogState,
// soundMgrVersion, soundDevices, voices and midiNumToName.
#include "media/sound/soundfunctions.h"

#include "media/sound/moviesounds.h"
#include "media/sound/soundqueue.h"
#include "media/sound/soundreports.h"
#include "media/sound/speechqueue.h"
#include "media/sound/speechrecognizer.h"
#include "media/sound/tunes.h"
#include "script/tokens.h"
#include "platform/core/memory.h"
#include "values/fred.h"

namespace {

constexpr SInt16 tkrecogstate = 3143, tksounddevices = 3169, tksoundmgrversion = 3170;
constexpr short kErrNoMusic = 118, kErrNotFunction = 41;

// The list a report appends to, as a new temporary.
short listvalue(void (*report)(Handle), fred* value) {
  Handle text = NewHandle(0);
  if (text == nullptr) return 37;
  report(text);
  const short err = handtonewfred(text, value);
  DisposeHandle(text);
  return err;
}

}  // namespace

short soundfunctionvalue(SInt16 word, fred* value) {
  Str255 text{};
  switch (word) {
    case tksound: soundname(text); break;
    case tkspeechbusy:
      checkspeech();
      return longtonewfred(speaking(), value);
    case tkrecogstate: getrecogstate(text); break;
    case tksoundmgrversion: soundmgrverstr(text); break;
    case tksounddevices: return listvalue(buildevices, value);
    // Without speech the silent answer stands: empty, and the result says why.
    case tkvoices: return speechavailable() ? listvalue(buildvoices, value) : kErrNotFunction;
    default: return kErrNotFunction;
  }
  return stringtonewfred(text, value);
}

short fileplaytimevalue(fred* value) {
  Str255 text{};
  getmoovfileplaytime(text);
  return stringtonewfred(text, value);
}

short midinumtoname(SInt32 instrument, fred* value) {
  Str255 name{};
  if (!instrumentname(instrument, name)) return kErrNoMusic;
  return stringtonewfred(name, value);
}
