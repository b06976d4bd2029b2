// Global properties of sound, speech and movies: the output volume, recognition open, its phrases
// and the listen-modes flag (kept, though this system has no listen-key modes), the probes of
// speech and panoramas, and the movie idling and streaming settings the movie code reads.
#include <algorithm>
#include <array>
#include <string>

#include "commands/statementparts.h"
#include "media/mediaroutes.h"
#include "properties/globalrows.h"
#include "properties/propertyconverters.h"
#include "properties/propertygroups.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "system/capabilityprobes.h"
#include "values/conversions.h"

namespace {

constexpr SInt32 kLoudest = 256;
constexpr short kErrMissingCoordinate = 39;

UInt32 halves(SInt32 high, SInt32 low) {
  return UInt32(std::clamp(high, SInt32(0), kLoudest)) << 16 | UInt32(std::clamp(low, SInt32(0), kLoudest));
}

short getsoundvolume(fred* value) {
  const UInt32 word = soundvolumeword;
  const UInt32 high = word >> 16, low = word & 0xFFFF;
  const std::string text = high == low ? std::to_string(high) : std::to_string(high) + "," + std::to_string(low);
  return textonewfred(text.c_str(), value);
}

// A point gives the two halves; when the value is no point, one number gives both.
short setsoundvolume(const globalinput& in) {
  long used = 0;
  short h = 0, v = 0;
  short err = getloc(in.context, in.valueatoms, in.source, in.variables, &used, &h, &v);
  UInt32 word = halves(h, v);
  if (err == kErrMissingCoordinate) {
    fred value{};
    if ((err = expression(in.context, in.valueatoms, in.source, in.variables, &used, &value)) != 0) return err;
    SInt32 number = 0;
    err = fredtonumber(&value, &number);
    disposfred(&value);
    word = halves(number, number);
  }
  if (err != 0) return err;
  if (!statementends(in.valueatoms[used].token)) return kErrWordsLeft;
  soundvolumeword = word;
  if (mediahooks.setsoundvolume) mediahooks.setsoundvolume(word);
  return 0;
}

short getallowrecog(fred* value) { return booltonewfred(mainglobals.allowrecog, value); }

// Opening fails without a recognizer; a failure to open or close is not reported.
bool openrecognizer() {
  if (!mainglobals.allowrecog && mediahooks.initspeechrecog) mainglobals.allowrecog = mediahooks.initspeechrecog() ? 1 : 0;
  return mainglobals.allowrecog != 0;
}

short setallowrecog(const globalinput& in) {
  SInt16 flag = 0;
  if (const short err = fredtoflag(in.value, &flag)) return err;
  if (flag) openrecognizer();
  else if (mainglobals.allowrecog && mediahooks.closespeechrecog && mediahooks.closespeechrecog())
    mainglobals.allowrecog = 0;
  return 0;
}

short getrecogphrases(fred* value) {
  Handle phrases = nullptr;
  if (mediahooks.buildphrases) mediahooks.buildphrases(&phrases);
  if (phrases == nullptr) return textonewfred("", value);
  const short err = handtonewfred(phrases, value);
  DisposeHandle(phrases);
  return err;
}

short setrecogphrases(const globalinput& in) {
  if (!openrecognizer() || !mediahooks.setphrases) return 0;
  return mediahooks.setphrases(in.value);
}

// A probed capability, probed when first read.
template <short (*present)()>
short getprobed(fred* value) {
  return booltonewfred(present(), value);
}

// No call of this system sets a program's share of the volume apart from its output volume.
short getaudiovolume(fred*) { return kErrGroupUnavailable; }
short setaudiovolume(const globalinput&) { return kErrGroupUnavailable; }

using G = globalrecord;

const auto rows = std::to_array<globalrow>({
    {4259, getsoundvolume, setsoundvolume, globalparse::own, 0},
    {4033, getaudiovolume, setaudiovolume, globalparse::point, kRestrictGet | kRestrictSet},
    {4025, getallowrecog, setallowrecog, globalparse::expression, kRestrictGet},
    {4224, getrecogphrases, setrecogphrases, globalparse::expression, kRestrictGet},
    flagrow<&G::allowlistenmodes>(4019),
    {4130, getprobed<recognitionpresent>, nullptr, globalparse::expression, kRestrictGet},
    {4131, getprobed<speechpresent>, nullptr, globalparse::expression, kRestrictGet},
    {4129, getprobed<panoramaspresent>, nullptr, globalparse::expression, 0},
    flagrow<&G::movieidle>(4185),
    numberrow<&G::streambuffer>(4264),
    numberrow<&G::streamrate>(4266),
    flagrow<&G::streammode>(4265),
});

}  // namespace

std::span<const globalrow> mediaglobalrows() { return rows; }
