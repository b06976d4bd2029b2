// Global properties of sound and speech recognition: the output volume, recognition open, its
// phrases and the listen-modes flag (kept, though this system has no listen-key modes).
#include <algorithm>
#include <array>
#include <string>

#include "commands/statementparts.h"
#include "media/mediaseams.h"
#include "properties/globalrows.h"
#include "properties/propertyconverters.h"
#include "properties/propertygroups.h"
#include "script/atom.h"
#include "script/evaluator.h"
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

short setallowrecog(const globalinput& in) {
  SInt16 flag = 0;
  if (const short err = fredtoflag(in.value, &flag)) return err;
  if (mediahooks.initspeechrecog == nullptr) return kErrGroupUnavailable;
  if (flag && !mainglobals.allowrecog) mainglobals.allowrecog = mediahooks.initspeechrecog();
  if (!flag && mainglobals.allowrecog) mainglobals.allowrecog = mediahooks.closespeechrecog() ? 0 : 1;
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
  return mediahooks.setphrases ? mediahooks.setphrases(in.value) : kErrGroupUnavailable;
}

using G = globalrecord;

const auto rows = std::to_array<globalrow>({
    {4259, getsoundvolume, setsoundvolume, globalparse::own, 0},
    {4025, getallowrecog, setallowrecog, globalparse::expression, 0},
    {4224, getrecogphrases, setrecogphrases, globalparse::expression, 0},
    flagrow<&G::allowlistenmodes>(4019),
});

}  // namespace

std::span<const globalrow> mediaglobalrows() { return rows; }
