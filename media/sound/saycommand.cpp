// The say command: speaking text, stopping speech, and text made into phonemes.
#include "media/sound/saycommand.h"

#include <algorithm>
#include <string>

#include "commands/statementparts.h"
#include "media/sound/soundwords.h"
#include "media/sound/speechqueue.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/gui/paramtext.h"
#include "platform/media/mediaplatform.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "store/memoryguard.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/pututil.h"

namespace {

constexpr short kErrUnexpectedWord = 2, kErrNoMemory = 37, kErrPhonemes = 154, kErrNoMinute = 156,
                kErrNoPer = 155, kErrNotPhonemesOrText = 157;
// The lowest rate and pitch are above zero, so a clamped option can never look like the 0 that
// sayrequest uses for one not given.
constexpr SInt32 kSlowest = 5, kFastest = 1000, kLowestPitch = 1, kHighestPitch = 98;
constexpr SInt16 kFemale = 2;

// Filled by readoptions and handed to sayfred field by field. A rate or pitch of 0 and an empty
// voice stand for options the statement did not give; both numbers are held as 16.16 fixed point.
struct sayrequest {
  SInt16 gender = kFemale;
  Str255 voice{};
  SInt32 rate = 0, pitch = 0;
  OSType mode = kSpeakText;
};

// The evaluated value is disposed whether or not it converts to a number, so the caller has
// nothing to free on error.
short wholenumber(hier* context, atom* atoms, const char* source, Handle variables, long* count, SInt32* out) {
  fred value{};
  if (const short err = expression(context, atoms, source, variables, count, &value)) return err;
  const short err = fredtolong(&value, out);
  disposfred(&value);
  return err;
}

// The options after the text, up to the statement's end.
short readoptions(hier* context, atom* atoms, const char* source, Handle variables, sayrequest* request) {
  // Options may come in any order, and a repeated one overwrites the earlier value. at is always
  // the next unread atom, moved on by the count each expression reports.
  long at = 0;
  while (!statementends(atoms[at].token)) {
    const SInt16 word = atoms[at++].token;
    long count = 0;
    SInt32 number = 0;
    if (word == tkpitch) {
      if (const short err = wholenumber(context, atoms + at, source, variables, &count, &number)) return err;
      // Clamped first, then shifted to fixed point: a pitch of 120 becomes 98, stored as 98 *
      // 65536 = 6422528.
      request->pitch = std::clamp(number, kLowestPitch, kHighestPitch) << 16;
      at += count;
    } else if (word == tkusing) {
      const SInt16 mode = atoms[at++].token;
      if (mode != tkphonemes && mode != tktext) return kErrNotPhonemesOrText;
      request->mode = mode == tkphonemes ? kSpeakPhonemes : kSpeakText;
    } else if (word == tkwith) {
      // A gender word sets the gender and anything else is evaluated as the name of a voice; the
      // word voice may follow either.
      const SInt16 kind = atoms[at].token;
      if (kind == tkmale || kind == tkfemale || kind == tkneuter) {
        request->gender = kind == tkmale ? 1 : kind == tkfemale ? 2 : 0;
        ++at;
      } else {
        fred value{};
        if (const short err = expression(context, atoms + at, source, variables, &count, &value)) return err;
        fredtotext(&value, request->voice);
        disposfred(&value);
        at += count;
      }
      if (atoms[at].token == tkvoice) ++at;
    } else if (word == tkat) {
      if (const short err = wholenumber(context, atoms + at, source, variables, &count, &number)) return err;
      // The clamp to 1000 also keeps the shift within 32 bits: 1000 * 65536 = 65536000.
      request->rate = std::clamp(number, kSlowest, kFastest) << 16;
      at += count;
      // The unit changes nothing in the value: at 150, at 150 wpm and at 150 words per minute all
      // give 150 * 65536 = 9830400.
      if (atoms[at].token == tkwpm) {
        ++at;
      } else if (atoms[at].token == tkwords) {
        // Once words is given, per and minute must follow, each with its own error number.
        if (atoms[++at].token != tkper) return kErrNoPer;
        if (atoms[++at].token != tkminute) return kErrNoMinute;
        ++at;
      }
    } else {
      return kErrUnexpectedWord;
    }
  }
  return 0;
}

// say text into destination: the synthesizer's phonemes of the text.
short sayinto(hier* context, atom* atoms, const char* source, Handle variables, fred* text) {
  Handle bytes = nullptr;
  if (const short err = fredtonewh(text, &bytes)) return err;
  const std::string utf8 = MacRomanToUTF8(std::string_view(*bytes, std::size_t(GetHandleSize(bytes))));
  // Asks for three times the length of the text, 3000 bytes for a text of 1000. The length is read
  // while the handle still exists, and the answer is kept until the handle is disposed.
  const bool short_of_memory = nomemory(3 * GetHandleSize(bytes)) != 0;
  DisposeHandle(bytes);
  if (short_of_memory) return kErrNoMemory;
  objdest dest{};
  long count = 0;
  // The destination is read before the synthesizer runs, so a bad one costs no conversion. From
  // here on each error exit has to release dest.
  if (const short err = destination(context, atoms, source, variables, &count, &dest, 1, 0)) return err;
  if (!statementends(atoms[count].token)) {
    releasedestination(&dest);
    return kErrWordsLeft;
  }
  std::string phonemes;
  const mediaplatform* m = media();
  const int failed = m ? m->texttophonemes(utf8, &phonemes) : -1;
  if (failed != 0) {
    releasedestination(&dest);
    Str255 number{};
    const std::string digits = std::to_string(failed);
    // Builds a Pascal string: -1 gives the length byte 2 and the characters "-1". ParamText puts
    // it in the first parameter for the message of error 154.
    number[0] = UInt8(digits.size());
    std::copy(digits.begin(), digits.end(), number + 1);
    const Str255 none{};
    ParamText(number, none, none, none);
    return kErrPhonemes;
  }
  fred value{};
  const std::string macroman = UTF8ToMacRomanLossy(phonemes);
  if (const short err = charstonewfred(macroman.data(), long(macroman.size()), &value)) {
    releasedestination(&dest);
    return err;
  }
  // Both dest and value are passed on here, and nothing is released afterwards in this function.
  return pututil(&dest, &value, tkinto);
}

}  // namespace

short comsay(hier* context, atom* atoms, const char* source, Handle variables) {
  // Tested before anything is evaluated, so without speech even a malformed statement is answered
  // through soundresult.
  if (!speechavailable()) return soundresult(kResultNoSpeech);
  if (atoms[1].token == tkstop) {
    const bool all = atoms[2].token == tkall;
    // The statement must end at atom 2, or at atom 3 when all is given.
    if (!statementends(atoms[all ? 3 : 2].token)) return kErrWordsLeft;
    stopspeech(all ? 1 : 0);
    return 0;
  }
  fred text{};
  long count = 0;
  if (const short err = expression(context, atoms + 1, source, variables, &count, &text)) return err;
  atom* rest = atoms + 1 + count;
  short err = 0;
  // The text is evaluated once for both forms and stays owned here; both branches come back to the
  // one disposfred below.
  if (rest[0].token == tkinto) {
    err = sayinto(context, rest + 1, source, variables, &text);
  } else {
    sayrequest request;
    err = readoptions(context, rest, source, variables, &request);
    // Skipped when an option was wrong, so a bad statement speaks nothing.
    if (err == 0) err = sayfred(&text, request.gender, request.voice, request.rate, request.pitch, request.mode);
  }
  disposfred(&text);
  return err;
}
