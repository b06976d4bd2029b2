// Global properties that shape how scripts run and how text is cut into chunks: delimiters,
// number format, locks, user level, caches, ignored keys, time slices and the Apple event time-out.
#include <algorithm>
#include <array>
#include <string>

#include "commands/statementparts.h"
#include "platform/core/preferences.h"
#include "platform/gui/eventroutes.h"
#include "properties/globalrows.h"
#include "properties/propertygroups.h"
#include "properties/propertyconverters.h"
#include "properties/sethead.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/levels.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/settings.h"
#include "system/eventtargetroutes.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/numberformat.h"
#include "values/strings.h"

namespace {

constexpr short kErrNoMemory = 37;
constexpr SInt16 tkempty = 5005;
constexpr SInt16 tknone = 11212;
constexpr SInt16 tkdefault = 4081;
constexpr SInt32 kTimeoutDefault = -1;
constexpr SInt32 kTimeoutForever = -2;
constexpr char kEditorNameKey[] = "Runtime Editor Name";
constexpr size_t kEditorNameLimit = 255;

bool standalone() { return settingsword(kSettingsStandalone) != 0; }

// ---- delimiters ----

short delimitertofred(SInt16 field, fred* value) {
  // The field is made unsigned before the shift so that a high first byte brings no sign bits
  // along: 0x8140 splits into 0x81 and 0x40. Two bytes are returned only when two-byte text is on
  // and the high byte is not 0; a comma, 0x002C, comes back as the single byte 0x2C.
  const auto bits = UInt16(field);
  const char text[2] = {char(bits >> 8), char(bits & 0xFF)};
  if (!twobytetext() || (bits >> 8) == 0) return charstonewfred(text + 1, 1, value);
  return charstonewfred(text, 2, value);
}

// The running handler keeps its own copy while local delimiters are on (bytes 18-20 of its level).
template <SInt16 globalrecord::*field, UInt8 level::*local>
short setdelimiter(const globalinput& in) {
  // A value getchardel refuses leaves both the global and the handler's copy as they were. The
  // copy in the level is one byte wide, so it takes just the low half of the character, while the
  // global keeps all 16 bits.
  SInt16 character = 0;
  if (const short err = getchardel(in.value, &character)) return err;
  mainglobals.*field = character;
  if (mainglobals.localdelimiters != 0) {
    if (level* running = currentlevel()) running->*local = UInt8(character & 0xFF);
  }
  return 0;
}
template <SInt16 globalrecord::*field>
short getdelimiter(fred* value) {
  return delimitertofred(mainglobals.*field, value);
}
// The fields are template arguments, so each delimiter gets its own getter and setter as plain
// function pointers and the row needs no data to tell which field is meant.
template <SInt16 globalrecord::*field, UInt8 level::*local>
constexpr globalrow delimiterrow(SInt16 token) {
  return {token, getdelimiter<field>, setdelimiter<field, local>, globalparse::expression, 0};
}

// ---- number format ----

short getnumberformat(fred* value) { return handtonewfred(mainglobals.numberformat, value); }
short setnumberformat(const globalinput& in) {
  // The first text set creates the handle; later ones replace the contents of the same handle.
  // Either way decodeformat must run afterwards, or the decoded format would still be that of the
  // old text. An error returns before it.
  if (mainglobals.numberformat == nullptr) {
    if (const short err = fredtonewh(in.value, &mainglobals.numberformat)) return err;
  } else if (const short err = fredtohand(in.value, mainglobals.numberformat)) {
    return err;
  }
  decodeformat();
  return 0;
}

// ---- numbers with bounds ----

short setuserlevel(const globalinput& in) {
  SInt32 number = 0;
  if (const short err = fredtonumber(in.value, &number)) return err;
  mainglobals.userlevel = clamp16(number, 1);
  return 0;
}

// Numbers outside the bounds are pulled to the nearer one without an error: with 8 and 31, setting
// 3 stores 8 and setting 100 stores 31. Only a value that is no number fails, and the field then
// stays unchanged.
template <SInt32 globalrecord::*field, SInt32 low, SInt32 high>
short setclamped(const globalinput& in) {
  SInt32 number = 0;
  if (const short err = fredtonumber(in.value, &number)) return err;
  mainglobals.*field = std::clamp(number, low, high);
  return 0;
}
template <SInt32 globalrecord::*field, SInt32 low, SInt32 high>
constexpr globalrow cacherow(SInt16 token) {
  return {token, getnumberfield<field>, setclamped<field, low, high>, globalparse::expression, 0};
}

// ---- fixed answers ----

short getenglish(fred* value) { return textonewfred("English", value); }
short gettracersize(fred* value) { return longtonewfred(settingsword(kSettingsTracerTextSize), value); }

short getprogramaddress(fred* value) {
  // The reader is a hook that starts out null, so the property reports its group as unavailable
  // until one is installed.
  if (getaddress == nullptr) return kErrGroupUnavailable;
  Str255 address{};
  return stringtonewfred(getaddress(address), value);
}

// ---- editor name: the preference of the engine's domain ----

short geteditorname(fred* value) {
  std::string name;
  // A standalone program does not look at the preference and answers with empty text. So does a
  // preference that is absent or is not a string; none of these is an error.
  if (!standalone()) {
    const auto pref = PrefRead(EnginePreferenceDomain(), kEditorNameKey);
    if (pref && pref->type == PrefType::string) name = pref->text;
  }
  return charstonewfred(name.data(), long(name.size()), value);
}
short seteditorname(const globalinput& in) {
  Str255 text;
  fredtotext(in.value, text);
  // The text is a Pascal string: byte 0 holds the length and the characters start at byte 1, so
  // the name is built from an explicit count and not from a terminator.
  const std::string name(reinterpret_cast<const char*>(text + 1), std::min<size_t>(text[0], kEditorNameLimit));
  PrefValue pref{};
  pref.type = PrefType::string;
  pref.text = name;
  PrefWrite(EnginePreferenceDomain(), kEditorNameKey, pref);
  PrefSynchronize(EnginePreferenceDomain());
  return 0;
}

// ---- allowInterrupts: turning it on drops the keys typed meanwhile ----

short setallowinterrupts(const globalinput& in) {
  if (const short err = fredtoflag(in.value, &mainglobals.allowinterrupts)) return err;
  // The flag is already stored here, so this tests the new state. Setting it to true again while
  // it is on flushes the keys too; turning it off leaves them queued.
  if (mainglobals.allowinterrupts != 0 && eventhooks.flushkeyevents != nullptr) eventhooks.flushkeyevents();
  return 0;
}

// ---- aeTimeout: -1 the system default, -2 for ever, otherwise ticks ----

short getaetimeout(fred* value) {
  // The global is unsigned, so it is read back as signed before the comparison: 0xFFFFFFFF becomes
  // -1 and 0xFFFFFFFE becomes -2, which are answered as words and not as numbers.
  const auto ticks = SInt32(mainglobals.aetimeout);
  if (ticks == kTimeoutDefault) return textonewfred("default", value);
  if (ticks == kTimeoutForever) return textonewfred("forever", value);
  return longtonewfred(ticks, value);
}
short setaetimeout(const globalinput& in) {
  // The row is marked globalparse::own, so the atoms arrive unevaluated and `default` and
  // `forever` can be recognised as words before any expression is read. They must stand alone; a
  // further word is an error and keeps the old time-out.
  const SInt16 first = in.valueatoms[0].token;
  if (first == tkdefault || first == tkforever) {
    if (!statementends(in.valueatoms[1].token)) return kErrWordsLeft;
    mainglobals.aetimeout = UInt32(first == tkdefault ? kTimeoutDefault : kTimeoutForever);
    return 0;
  }
  fred value{};
  if (const short err = setvalueafter(in.context, in.valueatoms, in.source, in.variables, &value)) return err;
  SInt32 ticks = 0;
  const short result = fredtonumber(&value, &ticks);
  // The global changes only after a successful conversion, while the value is released either way.
  // A value that converts to -1 or -2 is stored like any other and so reads back as the word for
  // it.
  if (result == 0) mainglobals.aetimeout = UInt32(ticks);
  disposfred(&value);
  return result;
}

// ---- ignoredKeys: one byte a key, no handle for an empty list ----

void replacekeys(Handle keys) {
  // Takes over `keys`, which the caller must not dispose of afterwards, and frees the list it
  // replaces. Null leaves no list at all.
  if (mainglobals.ignoredkeys != nullptr) DisposeHandle(mainglobals.ignoredkeys);
  mainglobals.ignoredkeys = keys;
}

short getignoredkeys(fred* value) {
  std::string text;
  const Handle keys = mainglobals.ignoredkeys;
  for (Size i = 0; keys != nullptr && i < GetHandleSize(keys); ++i) {
    if (i > 0) text += ',';
    // The byte is made unsigned first so that codes above 127 print as they were set: 0xFC gives
    // 252, not -4.
    text += std::to_string(unsigned(UInt8((*keys)[i])));
  }
  return charstonewfred(text.data(), long(text.size()), value);
}

// The comma-separated expressions after `to`, their texts joined by commas.
short joinedvalues(const globalinput& in, Handle joined) {
  // The loop ends only through its returns. A comma is appended once one has been seen in the
  // statement, so a complete list has none at its end. Values may hold commas themselves:
  // `"27,13", 9` joins to `27,13,9`, which is why the text is parsed again afterwards. On an error
  // `joined` may hold part of the list and stays the caller's to dispose of.
  for (atom* at = in.valueatoms;;) {
    fred value{};
    long used = 0;
    if (const short err = expression(in.context, at, in.source, in.variables, &used, &value)) return err;
    const short err = fredandhand(&value, joined);
    disposfred(&value);
    if (err != 0) return err;
    at += used;
    if (at->token != tkcomma) return statementends(at->token) ? 0 : kErrWordsLeft;
    if (const short more = appendcharhand(joined, ',')) return more;
    ++at;
  }
}

// Walks the joined text again, one key code between commas, appending each to the list.
short readkeys(const globalinput& in, Handle text, Handle list) {
  Handle tokens = nullptr;
  if (tokenize(text, &tokens) != 0 || tokens == nullptr) return kErrNoMemory;
  short result = 0;
  for (atom* at = atoms(tokens);;) {
    fred value{};
    long used = 0;
    // The atoms refer to the joined text, so that text is passed as the source. The script's
    // variables were resolved in the first pass, and none are given here.
    result = expression(in.context, at, *text, nullptr, &used, &value);
    SInt32 code = 0;
    if (result == 0) result = fredtonumber(&value, &code);
    disposfred(&value);
    if (result != 0) break;
    at += used;
    // A code must fit one byte and be followed by a comma or the end, so `256` and `13 9` are both
    // refused with kErrBadWord.
    if (code < 0 || code > 255 || (at->token != tkcomma && !statementends(at->token))) {
      result = kErrBadWord;
      break;
    }
    const char byte = char(code);
    if (PtrAndHand(&byte, list, 1) != noErr) {
      result = kErrNoMemory;
      break;
    }
    if (at->token != tkcomma) break;
    ++at;
  }
  DisposeHandle(tokens);
  return result;
}

// Two passes: joinedvalues evaluates the statement into one text, then readkeys turns that text
// into bytes. An error in the first pass leaves the present list alone.
short setignoredkeys(const globalinput& in) {
  const SInt16 first = in.valueatoms[0].token;
  if (first == tkempty || first == tknone) {
    replacekeys(nullptr);
    return 0;
  }
  Handle joined = NewHandle(0);
  if (joined == nullptr) return kErrNoMemory;
  short result = joinedvalues(in, joined);
  // Values that join to no text at all clear the list, just as `empty` does. The next test covers
  // this case too, so `joined` is freed and 0 is returned.
  if (result == 0 && GetHandleSize(joined) == 0) replacekeys(nullptr);
  if (result != 0 || GetHandleSize(joined) == 0) {
    DisposeHandle(joined);
    return result;
  }
  Handle list = NewHandle(0);
  result = list != nullptr ? readkeys(in, joined, list) : kErrNoMemory;
  DisposeHandle(joined);
  // A handle without bytes is dropped so that null stays the one sign of an empty list.
  if (list != nullptr && GetHandleSize(list) == 0) {
    DisposeHandle(list);
    list = nullptr;
  }
  replacekeys(list);
  return result;
}

using G = globalrecord;

// Each row holds a token, a getter, a setter, the way the value is parsed and flags. With
// globalparse::expression the setter finds the value ready in `in.value`; with globalparse::own it
// works from `in.valueatoms`, so a setter and its parse kind must be changed together. The rows
// for editing menus and scripts carry kRestrictSet. A null setter marks a property that has only a
// getter here.
const auto rows = std::to_array<globalrow>({
    delimiterrow<&G::itemdelimiter, &level::itemdelimiter>(4150),
    delimiterrow<&G::linedelimiter, &level::linedelimiter>(4157),
    delimiterrow<&G::worddelimiter, &level::worddelimiter>(4314),
    flagrow<&G::localdelimiters>(4164),
    {4191, getnumberformat, setnumberformat, globalparse::expression, 0},
    flagrow<&G::explicitvariables>(4110),
    flagrow<&G::lockmessages>(4171),
    flagrow<&G::lockerrordialogs>(4169),
    {4299, getnumberfield<&G::userlevel>, setuserlevel, globalparse::expression, 0},
    flagrow<&G::usermodify>(4300),
    flagrow<&G::editmenus>(4106, kRestrictSet),
    flagrow<&G::editscripts>(4108, kRestrictSet),
    {4107, geteditorname, seteditorname, globalparse::expression, 0},
    cacherow<&G::scriptcachelimit, 8, 31>(4240),
    cacherow<&G::objectcachelimit, 10, 40>(4194),
    cacherow<&G::pictcachelimit, 1, 20>(4207),
    flagrow<&G::intlcompare>(4148),
    {4152, getenglish, setreadonly, globalparse::expression, 0},
    {4144, getignoredkeys, setignoredkeys, globalparse::own, 0},
    flagrow<&G::refreshinsertedscripts>(4226),
    {4305, getfalse, setnothing, globalparse::expression, 0},
    {4291, gettracersize, nullptr, globalparse::expression, 0},
    {4001, getprogramaddress, nullptr, globalparse::expression, 0},
    numberrow<&G::fgscripttime>(4112),
    numberrow<&G::bgscripttime>(4047),
    {4016, getflagfield<&G::allowinterrupts>, setallowinterrupts, globalparse::expression, 0},
    flagrow<&G::allowdeletecardmessages>(4006),
    flagrow<&G::allowlaunchargs>(4018),
    {4002, getaetimeout, setaetimeout, globalparse::own, 0},
    flagrow<&G::powerkeys>(4215),
    flagrow<&G::textarrows>(4271),
    flagrow<&G::blindtyping>(4049),
    flagrow<&G::allowkeyinfield>(4017),
});

}  // namespace

addressreader getaddress = nullptr;

// The span refers to the static table, so it stays valid for the whole run and nothing is copied.
std::span<const globalrow> scriptglobalrows() { return rows; }
