// Printing and media values, through their subsystems' entries or as an engine without them.
#include "commands/mediavalues.h"

#include <string>

#include "commands/functions.h"
#include "commands/mediavalueroutes.h"
#include "commands/zerovalues.h"
#include "platform/core/pstring.h"
#include "values/fred.h"
#include "values/resulttext.h"
#include "values/stringlists.h"

namespace {

enum : SInt16 {
  tksound = 3168, tksounddevices = 3169, tksoundmanagerversion = 3170, tkspeechbusy = 3171, tkvoices = 3197,
  tkrecognitionstate = 3143,
};

constexpr short kPrintNotSupported = -30873;
constexpr short kResultPrintingUnsupported = 82;
constexpr short kResultNoSpeech = 43;

short textvalue(std::string_view text, fred* out) { return charstonewfred(text.data(), long(text.size()), out); }

short setresultstring(short n) {
  const StringPtr s = resultstr(n);
  return setresult(std::string_view(reinterpret_cast<const char*>(s + 1), s[0]));
}

// What the printing system does not support is no error: the value is empty and the result says so.
short maskBadOSVersionErr(short err, fred* out) {
  if (err != kPrintNotSupported && err != kFunErrNotAvailable) return err;
  setresultstring(kResultPrintingUnsupported);
  if (out->fclass == 0) return charstonewfred(nullptr, 0, out);
  return 0;
}

// The answers of an engine without sound and speech.
short silentvalue(SInt16 word, fred* out) {
  switch (word) {
    case tksound: return textvalue("done", out);
    case tksounddevices: return textvalue("none", out);
    case tkspeechbusy: return longtonewfred(0, out);
    case tkvoices:
      setresultstring(kResultNoSpeech);
      return charstonewfred(nullptr, 0, out);
    case tkrecognitionstate: return textvalue("unknown", out);
    default: return kFunErrNotAvailable;  // the sound system's version: there is none
  }
}

}  // namespace

namespace zerovalues {

short printingvalue(SInt16 word, const zeromodifiers& m, fred* out) {
  *out = fred{};
  const short err = mediavaluehooks.printing ? mediavaluehooks.printing(word, m.paper, out) : short(kFunErrNotAvailable);
  return maskBadOSVersionErr(err, out);
}

short soundvalue(SInt16 word, fred* out) {
  // The subsystem answers the words it knows and leaves the others to the silent answers.
  if (mediavaluehooks.sound)
    if (const short err = mediavaluehooks.sound(word, out); err != kFunErrNotFunction) return err;
  return silentvalue(word, out);
}

short fileplaytime(fred* out) {
  return mediavaluehooks.fileplaytime ? mediavaluehooks.fileplaytime(out) : charstonewfred(nullptr, 0, out);
}

}  // namespace zerovalues
