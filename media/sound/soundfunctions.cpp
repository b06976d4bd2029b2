// The values of the sound and speech functions: sound, filePlayTime, speechBusy, recogState and
// midiNumToName.
#include "media/sound/soundfunctions.h"

#include "media/sound/moviesounds.h"
#include "media/sound/soundqueue.h"
#include "media/sound/speechqueue.h"
#include "media/sound/speechrecognizer.h"
#include "media/sound/tunes.h"
#include "script/tokens.h"
#include "values/fred.h"

namespace {

constexpr SInt16 tkrecogstate = 3143;
constexpr short kErrNoMusic = 118, kErrNotFunction = 41;

}  // namespace

short soundfunctionvalue(SInt16 word, fred* value) {
  Str255 text{};
  switch (word) {
    case tksound: soundname(text); break;
    case tkspeechbusy:
      checkspeech();
      return longtonewfred(speaking(), value);
    case tkrecogstate: getrecogstate(text); break;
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
