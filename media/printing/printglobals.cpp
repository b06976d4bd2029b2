// The printing settings set as global properties (orientation, range, copies, printer, paper
// size) and the label text printLabel.
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "commands/statementparts.h"
#include "media/printing/printerproperties.h"
#include "media/printing/printsession.h"
#include "platform/core/memory.h"
#include "properties/globalrows.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/resulttext.h"

namespace {

// Setters for the printing properties, plus the one getter for the label. Each row of the table at
// the end ties a word to its setter and to how its value is parsed: expression rows find a ready
// value in in.value, while own rows read the atoms themselves. Most setters only convert the value
// and hand it to the printer property functions; the label alone is stored here, as a handle in
// the shared printing session.
constexpr short kErrNotInteger = 13;

// Spaces are trimmed at both ends, then the whole rest must be digits with an optional minus: " 12
// " gives 12, while "", "2.5" and "12a" are refused. A number within 64 bits is pinned, so
// "3000000000" becomes 2147483647; one too large even for 64 bits is refused. On a refusal out is
// left unchanged.
bool wholenumber(std::string_view text, SInt32* out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  long long n = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (failed != std::errc() || end != text.data() + text.size()) return false;
  *out = SInt32(std::clamp<long long>(n, -2147483647LL, 2147483647LL));
  return true;
}

short setorientation(const globalinput& in) {
  if (!statementends(in.valueatoms[1].token)) return kErrWordsLeft;
  return maskBadOSVersionErr(setprintorientation(in.valueatoms[0].token));
}

// Two numbers joined by a comma, as two expressions or as one text: 32-bit, so a range past the
// last page is pinned rather than wrapped.
short setrange(const globalinput& in) {
  SInt32 numbers[2] = {0, 0};
  atom* at = in.valueatoms;
  // The word tkall stands alone and is passed on as the pair 0, 0.
  if (at->token == tkall) {
    if (!statementends(at[1].token)) return kErrWordsLeft;
    return maskBadOSVersionErr(setprintrange(0, 0));
  }
  for (int i = 0; i < 2; ++i) {
    fred value{};
    long used = 0;
    if (const short err = expression(in.context, at, in.source, in.variables, &used, &value)) return err;
    Str255 text;
    const short err = fredtostring(&value, text);
    // Released before err is tested, so a failed conversion does not leak the value.
    disposfred(&value);
    if (err) return err;
    at += used;
    const std::string_view words(reinterpret_cast<const char*>(text + 1), text[0]);
    const size_t comma = words.find(',');
    // Only the first value may carry both numbers: "2,5" as one text fills both and ends the loop.
    // Otherwise a comma atom must follow the first value, and a second value such as "5,6" fails
    // as not a number.
    if (i == 0 && comma != std::string_view::npos) {
      if (!wholenumber(words.substr(0, comma), &numbers[0]) || !wholenumber(words.substr(comma + 1), &numbers[1])) {
        return kErrNotInteger;
      }
      break;
    }
    if (!wholenumber(words, &numbers[i])) return kErrNotInteger;
    if (i == 0) {
      if (at->token != tkcomma) return kErrNotInteger;
      ++at;
    }
  }
  if (!statementends(at->token)) return kErrWordsLeft;
  return maskBadOSVersionErr(setprintrange(numbers[0], numbers[1]));
}

short setcopies(const globalinput& in) {
  SInt32 count = 0;
  if (const short err = fredtonumber(in.value, &count)) return err;
  return maskBadOSVersionErr(setprintcopies(count));
}

short settext(const globalinput& in, short (*setter)(ConstStr255Param)) {
  Str255 text;
  if (const short err = fredtostring(in.value, text)) return err;
  return maskBadOSVersionErr(setter(text));
}

short setprintername(const globalinput& in) { return settext(in, setprinter); }
short setpaper(const globalinput& in) { return settext(in, setpapersize); }

short getlabel(fred* value) {
  const Handle label = printstate().labeltext;
  if (label == nullptr) return charstonewfred("", 0, value);
  return charstonewfred(*label, long(GetHandleSize(label)), value);
}

// An empty text, or one whose first byte is 0, removes the label.
short setlabel(const globalinput& in) {
  Handle text = nullptr;
  fredtotexthand(in.value, &text);
  // Tested before the old label is touched, so a failed conversion keeps it.
  if (text == nullptr) return 37;
  // A reference to the session's own field, so the assignments below change the stored label. The
  // session owns the handle, and the old one must be disposed before it is replaced.
  Handle& label = printstate().labeltext;
  if (label) DisposeHandle(label);
  label = text;
  if (GetHandleSize(text) == 0 || (*text)[0] == 0) {
    DisposeHandle(text);
    label = nullptr;
  }
  return 0;
}

// The parse kind must match the setter: the two own rows are the ones whose setters read
// valueatoms instead of in.value.
constexpr auto rows = std::to_array<globalrow>({
    {tkpapersize, nullptr, setpaper, globalparse::expression, 0},
    {tkprinter, nullptr, setprintername, globalparse::expression, 0},
    {tkprintcopies, nullptr, setcopies, globalparse::expression, 0},
    {tkprintorientation, nullptr, setorientation, globalparse::own, 0},
    {tkprintrange, nullptr, setrange, globalparse::own, 0},
    {tkprintlabel, getlabel, setlabel, globalparse::expression, 0},
});

}  // namespace

std::span<const globalrow> printglobalrows() { return rows; }
