// Value conversions: values to numbers, booleans, strings and handles, and texts, handles and
// numbers back to values.
#include "values/conversions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/tokenizer.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/numberformat.h"
#include "values/strings.h"
#include "values/textcompare.h"

namespace {

constexpr short kErrOutOfRange = 1;
constexpr short kErrHandleNotNumber = 9;
constexpr short kErrNotNumber = 12;
constexpr short kErrNotInteger = 13;
constexpr short kErrNotBoolean = 15;
constexpr short kErrNotDepth = 2;
constexpr Size kFirstTokenRoom = 768;

// A text as the parsers take it: cut to 255 bytes, trailing NUL bytes dropped.
void cuttext(std::string_view text, StringPtr out) {
  // The 255 limit is what a Pascal string's length byte can hold. The cut comes before the NUL
  // bytes are dropped, so a 300-byte text whose bytes 254 and 255 are NUL gives 253 bytes.
  text = text.substr(0, 255);
  while (!text.empty() && text.back() == 0) text.remove_suffix(1);
  out[0] = UInt8(text.size());
  if (!text.empty()) std::memcpy(out + 1, text.data(), text.size());
}

// A null handle reads as an empty text, which the number readers in turn take as 0.
void handletext(Handle h, StringPtr out) {
  cuttext(h == nullptr ? std::string_view{} : std::string_view(*h, size_t(GetHandleSize(h))), out);
}

void booltext(bool flag, StringPtr out) { SetPascal(out, flag ? "true" : "false"); }

// Makes the value text in its handle; false when memory ran out on the way.
bool handform(fred* f) {
  // Success is judged by the form the value ends up in, so callers may use f->texthand only after
  // this returned true.
  formatfred(f, kFredHand);
  return f->format == kFredHand;
}

// Drops the fraction toward zero (-2.9 gives -2) and pins what does not fit to the nearest limit.
// The tests must come before the cast, because casting a NaN or an out-of-range double to an
// integer is undefined; NaN needs its own test since it fails both comparisons.
SInt32 truncatetolong(double x) {
  if (std::isnan(x)) return INT32_MIN;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return SInt32(x);
}


short texttohand(ConstStr255Param text, Handle h) {
  if (h == nullptr) return 1;
  return stringtohand(text, h);
}

}  // namespace

bool plaindigits(std::string_view text, double* out) {
  // Fifteen digits stay below 2^53, so the integer converts to a double without rounding, and the
  // sum cannot overflow 64 bits.
  constexpr size_t kExactDigits = 15;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // A lone minus or a blank text ends here as well and is left for the full parser to judge.
  if (text.empty() || text.size() > kExactDigits) return false;
  SInt64 value = 0;
  for (const char c : text) {
    // Unsigned arithmetic lets one test reject both sides: a character below '0' wraps to a huge
    // number, and one above '9' gives more than 9.
    const unsigned digit = unsigned(UInt8(c)) - '0';
    if (digit > 9) return false;
    value = value * 10 + digit;
  }
  // A separator that is a digit makes that digit a point: looked for only when it is one.
  if (const char local = localdecimalchar(); local >= '0' && local <= '9' && text.find(local) != text.npos) {
    return false;
  }
  *out = negative ? -double(value) : double(value);
  return true;
}

// A double is truncated rather than refused: 3.7 gives 3, and the value itself becomes the integer
// 3, its fraction lost. Booleans and the remaining forms fail with 13.
short fredtolong(fred* f, SInt32* out) {
  switch (f->format) {
    case kFredLong:
      *out = f->number;
      return 0;
    case kFredDouble:
      *out = truncatetolong(f->real);
      longtofred(*out, f);
      return 0;
    case kFredHand:
    case kFredInline: {
      Str255 text;
      cuttext(fredtextview(f), text);
      SInt32 value = 0;
      // An empty text counts as 0. The read goes into a local because stringtolong stores partial
      // results before it fails, and those must not reach the caller.
      if (text[0] > 0 && stringtolong(text, &value) != 0) return kErrNotInteger;
      *out = value;
      longtofred(value, f);
      return 0;
    }
    default:
      return kErrNotInteger;
  }
}

short fredtodouble(fred* f, double* out) {
  switch (f->format) {
    case kFredDouble:
      *out = f->real;
      return 0;
    case kFredLong:
      *out = f->number;
      doubletofred(*out, f);
      return 0;
    case kFredHand:
    case kFredInline: {
      double value = 0;
      // Digits alone, the commonest number text, read where they lie: what the cut text gives
      // them for a text the cut leaves whole.
      if (const std::string_view whole = fredtextview(f); whole.size() <= 255 && plaindigits(whole, &value)) {
        *out = value;
        // The view into the value's text is finished with by now; it must not be used once the
        // value has changed form.
        doubletofred(value, f);
        return 0;
      }
      Str255 text;
      cuttext(fredtextview(f), text);
      if (const short err = stringtodouble(text, &value); err != 0) {
        // For a handle text any failure of the parser, out of range included, is reported as 9; an
        // inline text keeps the parser's own number.
        return f->format == kFredHand ? kErrHandleNotNumber : err;
      }
      *out = value;
      doubletofred(value, f);
      return 0;
    }
    default:
      *out = 0.0;
      return kErrNotNumber;
  }
}

short textasbool(fred* f, SInt16* out) {
  formatfred(f, kFredInline);
  Str255 text;
  cuttext(fredtextview(f), text);
  return stringtobool(text, out) == 0 ? 0 : kErrNotBoolean;
}

// The result is borrowed: it points into the value's text, into scratch or at the flag's word, so
// it must be used before the value or scratch changes.
std::string_view fredtextform(const fred* f, StringPtr scratch) {
  switch (f->format) {
    case kFredLong:
    case kFredDouble:
      formatnumbertext(f, scratch);
      break;
    case kFredBool:
    case kFredUpDown:
      return flagword(f);
    default:
      return fredtextview(f);
  }
  return PascalView(scratch);
}

short fredtostring(fred* f, StringPtr out) {
  formatfred(f, kFredInline);
  if (holdsnumber(f)) {
    formatnumbertext(f, out);  // a long number text found no memory for its handle: still give it
    return 0;
  }
  cuttext(fredtextview(f), out);
  return 0;
}

// Unlike fredtextform, numbers here bypass the number format. Texts are cut to 255 bytes, and a
// form not listed gives an empty string.
void fredtotext(const fred* f, StringPtr out) {
  switch (f->format) {
    case kFredLong:
      NumToString(f->number, out);
      break;
    case kFredDouble:
      doubletostring(f->real, out);
      break;
    case kFredBool:
    case kFredUpDown:
      SetPascal(out, flagword(f));
      break;
    case kFredHand:
    case kFredInline:
      cuttext(fredtextview(f), out);
      break;
    default:
      out[0] = 0;
      break;
  }
}

void fredtotexthand(const fred* f, Handle* out) {
  *out = nullptr;
  // A handle text is copied straight from its bytes because going through the Str255 below would
  // cut it at 255 and drop its trailing NUL bytes.
  if (f->format == kFredHand) {
    const std::string_view text = fredtextview(f);
    *out = guardedptrtohand(text.data(), Size(text.size()));
    return;
  }
  Str255 text;
  fredtotext(f, text);
  *out = guardedptrtohand(text + 1, text[0]);
}

short fredtohand(fred* f, Handle h) {
  // The value is brought to handle form before the target is looked at, so it changes even when h
  // is null and the call returns 1.
  if (!handform(f)) return kErrNoMemory;
  if (h == nullptr) return 1;
  return handtohand(f->texthand, h);
}

short fredtonewh(fred* f, Handle* out) {
  *out = nullptr;
  if (!handform(f)) return kErrNoMemory;
  return handtonewh(f->texthand, out);
}

short fredtostdstring(fred* f, std::string* out) {
  // The intermediate handle belongs to this function and is disposed of once its bytes are in the
  // string.
  Handle bytes = nullptr;
  if (const short err = fredtonewh(f, &bytes)) return err;
  out->assign(*bytes, size_t(GetHandleSize(bytes)));
  DisposeHandle(bytes);
  return 0;
}

short fredtonewcstrh(fred* f, Handle* out) {
  if (const short err = fredtonewh(f, out); err != 0) return err;
  const Size size = GetHandleSize(*out);
  // A text that already ends in NUL gets no second one: "ab" grows to 3 bytes, while "ab" with its
  // NUL stays at 3.
  if (size > 0 && (**out)[size - 1] == 0) return 0;
  // The one byte appended is the terminator of the empty literal.
  if (!guardedappend(*out, "", 1)) {
    // The copy is released and the pointer cleared, so after an error the caller has nothing to
    // dispose of.
    DisposeHandle(*out);
    *out = nullptr;
    return kErrNoMemory;
  }
  return 0;
}

short tokenizefred(fred* f, Handle* tokens) {
  *tokens = nullptr;
  if (!handform(f)) return kErrNoMemory;
  Handle text = nullptr;
  // Tokenizing runs on a separate handle made from the value's text, which is disposed of on each
  // path below.
  if (handtonewstoph(f->texthand, &text) != 0) return kErrNoMemory;
  *tokens = guardednewhandle(kFirstTokenRoom);
  if (*tokens == nullptr) {
    DisposeHandle(text);
    return kErrNoMemory;
  }
  // The token handle stays in *tokens even when this result is an error, so the caller must
  // dispose of it then too.
  const short result = atomize(text, *tokens, nullptr);
  DisposeHandle(text);
  return result;
}

short hfs2posixfred(fred* f) {
  if (!handform(f)) return kErrNoMemory;
  const std::string_view text = fredtextview(f);
  if (text.find(':') == std::string_view::npos) return 0;
  // The path is built in a string of its own, since the value's handle is both source and target
  // and resizing it may move the block the view points into.
  std::string path = "/Volumes/";
  path.append(text);
  std::replace(path.begin(), path.end(), ':', '/');
  if (!guardedsethandlesize(f->texthand, Size(path.size()))) return kErrNoMemory;
  // The handle is dereferenced again here because the resize may have moved its block.
  std::memcpy(*f->texthand, path.data(), path.size());
  return 0;
}

short handtofred(Handle h, fred* f) {
  const Size size = h == nullptr ? 0 : GetHandleSize(h);
  // A null handle counts as size 0 and gives an empty inline text. A short text is copied inline
  // even when h is the value's own handle, which stays attached.
  if (size < kFredInlineLimit) {
    f->inlinetext[0] = UInt8(size);
    if (size > 0) std::memcpy(f->inlinetext + 1, *h, size_t(size));
    f->format = kFredInline;
    return 0;
  }
  // The value's own handle already holds the text, so only the form changes.
  if (h == f->texthand) {
    f->format = kFredHand;
    return 0;
  }
  // An existing text handle is overwritten rather than replaced. The form is set only after the
  // copy succeeded, so a shortage leaves it as it was.
  if (f->texthand == nullptr) {
    Handle copy = guardedptrtohand(*h, size);
    if (copy == nullptr) return kErrNoMemory;
    f->texthand = copy;
  } else if (handtohand(h, f->texthand) != 0) {
    return kErrNoMemory;
  }
  f->format = kFredHand;
  return 0;
}

short atomtofred(const atom* token, const char* scripttext, fred* f) {
  Str255 text;
  if (token->name != nullptr) {
    stringtostring(token->name, text);
  } else {
    // A negative length is raised to 0, as converting it to size_t would give an enormous view.
    SetPascal(text, std::string_view(scripttext + token->offset, size_t(std::max<SInt32>(token->length, 0))));
  }
  return stringtofred(text, f);
}

short stringtolong(ConstStr255Param s, SInt32* out) {
  if (s[0] == 0) {
    *out = 0;
    return 0;
  }
  // The syntax is settled here; the loop below only gathers digits and the minus and passes over
  // other characters.
  if (stringisnumber(s) != 1) return kErrNotInteger;
  long value = 0;
  bool negative = false;
  for (const char c : PascalView(s)) {
    if (c == '-') {
      negative = true;
    } else if (c >= '0' && c <= '9') {
      // Another digit after 214748365 would give at least 2147483650. After 214748364 a 7 still
      // fits, while an 8 gives 2147483648 and is refused by the test below. The sign is applied
      // last, so the same limit holds for negative numbers and the lowest one read is -2147483647.
      if (value > 214748364) return kErrNotInteger;
      value = value * 10 + (c - '0');
      *out = SInt32(value);  // what was read so far, as the classic reader leaves it
      if (value > 2147483647) return kErrNotInteger;
    }
  }
  *out = SInt32(negative ? -value : value);
  return 0;
}

namespace {

// stringtodouble of a text where it lies.
short texttodouble(std::string_view text, double* out) {
  if (text.empty()) {
    *out = 0.0;
    return 0;
  }
  if (plaindigits(text, out)) return 0;
  if (numbersyntax(text) == 0) {
    *out = 0.0;
    return kErrNotNumber;
  }
  // from_chars knows only the point, whatever the locale, so the local separator is turned into
  // one and blanks are dropped: with a comma as separator, " 12,5" becomes "12.5".
  const char local = localdecimalchar();
  std::string digits;
  for (const char c : text) {
    if (c != ' ') digits.push_back(c == local ? '.' : c);
  }
  double value = 0;
  const char* last = digits.data() + digits.size();
  // The fixed format takes no exponent: "1e5" stops at the e, and the test of end against last
  // then refuses it.
  const auto [end, error] = std::from_chars(digits.data(), last, value, std::chars_format::fixed);
  // Unlike the other failures here, this one leaves *out unwritten.
  if (error == std::errc::result_out_of_range) return kErrOutOfRange;
  if (error != std::errc{} || end != last) {
    *out = 0.0;
    return kErrNotNumber;
  }
  *out = value;
  return 0;
}

}  // namespace

short stringtodouble(ConstStr255Param s, double* out) {
  return texttodouble(std::string_view(reinterpret_cast<const char*>(s + 1), s[0]), out);
}

bool readsasnumber(std::string_view text) {
  text = text.substr(0, 255);
  if (text.empty()) return true;
  // Most texts are told by their first character past the blanks and the sign: one that is neither
  // a digit nor a point reads as no number.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const size_t lead = text[first] == '-' ? first + 1 : first;
  if (lead == text.size()) return false;
  if (const char c = text[lead]; (c < '0' || c > '9') && c != '.' && c != localdecimalchar()) return false;
  double number = 0;
  return texttodouble(text, &number) == 0;
}

short handtolong(Handle h, SInt32* out) {
  if (h == nullptr) {
    *out = 0;
    return 0;
  }
  Str255 text;
  handletext(h, text);
  return stringtolong(text, out);
}

// The error numbers are those of stringtodouble, so a text that is no number gives 12 here, not
// the 9 that fredtodouble gives for a handle text.
short handtodouble(Handle h, double* out) {
  Str255 text;
  handletext(h, text);
  return stringtodouble(text, out);
}

short handtobool(Handle h, SInt16* out) {
  Str255 text;
  handletext(h, text);
  return stringtobool(text, out) == 0 ? 0 : kErrNotBoolean;
}

// Only the first 255 bytes of the handle take part, less any trailing NUL bytes.
short equalhand(Handle h, ConstStr255Param s) {
  Str255 text;
  handletext(h, text);
  return myequalstring(text, s);
}

short stringtomode(ConstStr255Param s, SInt16* depth) {
  struct keyword {
    std::string_view word;
    SInt16 depth;
  };
  static constexpr keyword kKeywords[] = {{"bw", 1}, {"thousands", 16}, {"millions", 32}};
  for (const keyword& k : kKeywords) {
    // Lengths are compared first, so equalchars never reads past the end of the keyword.
    if (s[0] == k.word.size() && equalchars(reinterpret_cast<const char*>(s + 1), k.word.data(), s[0])) {
      *depth = k.depth;
      return 0;
    }
  }
  SInt32 colours = 0;
  if (stringtolong(s, &colours) == 0) {
    // Each depth is the number of bits that count the colours, 256 being 2 to the 8th. An empty
    // text reads as 0 colours, matches none and ends in the error.
    static constexpr std::pair<SInt32, SInt16> kColours[] = {{4, 2}, {16, 4}, {256, 8}};
    for (const auto& [count, bits] : kColours) {
      if (colours == count) {
        *depth = bits;
        return 0;
      }
    }
  }
  return kErrNotDepth;
}

short booltohand(long flag, Handle h) {
  Str255 text;
  booltext(flag != 0, text);
  return texttohand(text, h);
}

short longtohand(SInt32 value, Handle h) {
  Str255 text;
  NumToString(value, text);
  return texttohand(text, h);
}

short doubletohand(double value, Handle h) {
  Str255 text;
  doubletostring(value, text);
  return texttohand(text, h);
}

short booltonewh(long flag, Handle* out) {
  Str255 text;
  booltext(flag != 0, text);
  return stringtonewh(text, out);
}

short longtonewh(SInt32 value, Handle* out) {
  Str255 text;
  NumToString(value, text);
  return stringtonewh(text, out);
}

short doubletonewh(double value, Handle* out) {
  Str255 text;
  doubletostring(value, text);
  return stringtonewh(text, out);
}

short loctonewh(long a, long b, Handle* out) {
  Str255 text;
  NumToString(a, text);
  Str255 second;
  NumToString(b, second);
  // The literal is a Pascal string, a length byte of 1 and then the comma, so 3 and 4 give "3,4".
  appendstring(reinterpret_cast<ConstStr255Param>("\x01,"), text);
  appendstring(second, text);
  return stringtonewh(text, out);
}
