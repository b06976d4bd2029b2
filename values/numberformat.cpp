// Number format and number text: the global numberFormat, numbers rendered under it, the plain
// 15-digit number text, the number syntax test and a scanner of integer fields.
#include "values/numberformat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "values/fred.h"
#include "values/guardedalloc.h"

SInt16 formlead = 1;
SInt16 formdeci = 1;
SInt16 formtrail = 0;
SInt16 formpound = 6;
SInt16 decimalchar = 0;

namespace {

constexpr std::string_view kDefaultFormat = "0.######";
constexpr int kMaxDecimalDigits = 36;

// The decimal conversion: value = digits (read as an integer) * 10^exponent, rounded to nearest.
// The digits are "?" when a fixed-style result needs more than 36 digits.
struct decimal {
  bool negative = false;
  int exponent = 0;
  std::string digits;
};

decimal num2dec(double x, short style, short requested) {
  decimal d;
  d.negative = std::signbit(x);
  const double magnitude = std::fabs(x);
  char buffer[400];
  if (style == kStyleFloating) {
    const int n = std::clamp<int>(requested, 1, kMaxDecimalDigits);
    std::snprintf(buffer, sizeof buffer, "%.*e", n - 1, magnitude);
    d.digits.push_back(buffer[0]);
    const char* p = buffer + 1;
    if (*p == '.') {
      for (++p; *p >= '0' && *p <= '9'; ++p) d.digits.push_back(*p);
    }
    d.exponent = std::atoi(p + 1) - (n - 1);  // p is at the 'e'
    return d;
  }
  const int n = std::clamp<int>(requested, 0, kMaxDecimalDigits);
  // As printf's "%.*f" writes it, without its parsing of a format and its locale.
  *std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::fixed, n).ptr = 0;
  for (const char* p = buffer; *p != 0; ++p) {
    if (*p >= '0' && *p <= '9' && !(d.digits.empty() && *p == '0')) d.digits.push_back(*p);
  }
  if (d.digits.empty()) d.digits = "0";
  d.exponent = -n;
  if (d.digits.size() > size_t(kMaxDecimalDigits)) {
    d.digits = "?";
    d.exponent = 0;
  }
  return d;
}

void setstring(StringPtr out, std::string_view text) { SetPascal(out, text.substr(0, 255)); }

std::string nantext(double x) {
  UInt64 bits;
  std::memcpy(&bits, &x, sizeof bits);
  char code[8];
  std::snprintf(code, sizeof code, "%03u", unsigned((bits & 0x7FFFFFFFFFFFFull) % 1000));
  return std::string("NAN(") + code + ")";
}

void removetrailingzeros(std::string* s) {
  while (!s->empty() && s->back() == '0') s->pop_back();
}

std::string_view formattext() {
  Handle h = mainglobals.numberformat;
  if (h == nullptr) return {};
  std::string_view text(*h, size_t(std::min<Size>(GetHandleSize(h), 255)));
  while (!text.empty() && text.back() == 0) text.remove_suffix(1);
  return text;
}

void setdefaultformat() {
  Handle h = mainglobals.numberformat;
  if (h != nullptr && guardedsethandlesize(h, Size(kDefaultFormat.size()))) {
    std::memcpy(*h, kDefaultFormat.data(), kDefaultFormat.size());
  }
  formlead = 1;
  formdeci = 1;
  formtrail = 0;
  formpound = 6;
}

// The counters of a format text; false when it is invalid.
bool decode(std::string_view text, SInt16* lead, SInt16* point, SInt16* trail, SInt16* pound) {
  *lead = *point = *trail = *pound = 0;
  if (text.empty()) return false;
  for (const char c : text) {
    if (c == '.') {
      if (*point != 0) return false;
      *point = 1;
    } else if (c == '0') {
      if (*point == 0) {
        ++*lead;
      } else {
        if (*pound != 0) return false;
        ++*trail;
      }
    } else if (c == '#') {
      if (*point != 0) ++*pound;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

char localdecimalchar() {
  if (decimalchar == 0) {
    Handle region = GetIntlResource(0);
    decimalchar = region != nullptr ? UInt8(**region) : UInt8('.');
  }
  return char(decimalchar);
}

void initformat() { setdefaultformat(); }

void decodeformat() {
  SInt16 lead, point, trail, pound;
  if (!decode(formattext(), &lead, &point, &trail, &pound)) {
    setdefaultformat();
    return;
  }
  formlead = lead;
  formdeci = point;
  formtrail = trail;
  formpound = pound;
}

void dbl2string(double x, StringPtr out, short style, short digits) {
  if (x == 0) {
    setstring(out, "0");
    return;
  }
  if (std::isinf(x)) {
    setstring(out, x < 0 ? "-INF" : "INF");
    return;
  }
  if (std::isnan(x)) {
    setstring(out, nantext(x));
    return;
  }
  const decimal d = num2dec(x, style, digits);
  const long count = long(d.digits.size());
  const SInt16 place = SInt16(count + d.exponent);
  if (place < -253 || place > 255) {
    setstring(out, "Overflow");
    return;
  }
  std::string text = d.negative ? "-" : "";
  if (place <= 0) {
    text.append("0.").append(size_t(-place), '0').append(d.digits);
    removetrailingzeros(&text);
  } else if (place < count) {
    text.append(d.digits, 0, size_t(place)).append(".").append(d.digits, size_t(place));
    removetrailingzeros(&text);
    if (text.back() == '.') text.pop_back();
  } else {
    text.append(d.digits).append(size_t(place - count), '0');
  }
  setstring(out, text);
}

void doubletostring(double x, StringPtr out) { dbl2string(x, out, kStyleFloating, 15); }

namespace {

// The number given as its sign, integer digits and fraction digits (trailing zeros dropped),
// written under the format into out; what passes 255 bytes is cut, as every string is.
void applyformat(bool negative, std::string_view whole, std::string_view fraction, StringPtr out) {
  size_t n = 0;
  auto put = [&](char c) {
    if (n < 255) out[++n] = UInt8(c);
  };
  while (whole.size() >= 2 && whole.front() == '0') whole.remove_prefix(1);
  if (fraction.empty() && formtrail == 0 && long(whole.size()) >= formlead && whole.size() < 255) {
    // The digits alone, as the writing below gives them: no padding, no point.
    if (negative) out[++n] = '-';
    std::memcpy(out + n + 1, whole.data(), whole.size());
    out[0] = UInt8(n + whole.size());
    return;
  }
  if (negative) put('-');
  for (long i = long(whole.size()); i < formlead; ++i) put('0');
  for (const char c : whole) put(c);
  if (formdeci == 1 && (formtrail > 0 || (formpound > 0 && !fraction.empty()))) put('.');
  for (int i = 0; i < formtrail; ++i) put(size_t(i) < fraction.size() ? fraction[size_t(i)] : '0');
  if (fraction.size() > size_t(formtrail)) {
    for (const char c : fraction.substr(size_t(formtrail), size_t(formpound))) put(c);
  }
  out[0] = UInt8(n);
}

// A number's fixed-style text, its sign apart, written under the format: the digits up to its
// point and the fraction's without its trailing zeros.
void applyfixedtext(bool negative, std::string_view text, StringPtr out) {
  const size_t point = text.find('.');
  std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  applyformat(negative, text.substr(0, point), fraction, out);
}

// The integer a number value writes from its digits alone, as formatnumbertext tells it; false for
// a real that takes the decimal conversion.
bool wholenumber(const fred* value, SInt64* whole) {
  if (value->format == kFredLong) {
    *whole = value->number;
    return true;
  }
  // A real holding a whole number below 2^53 has exactly those digits and no fraction at any
  // precision, as the decimal conversion would find.
  constexpr double kExactWhole = 9007199254740992.0;
  if (std::fabs(value->real) < kExactWhole && double(SInt64(value->real)) == value->real) {
    *whole = SInt64(value->real);
    return true;
  }
  return false;
}

int digitcount(UInt64 magnitude) {
  static constexpr auto kPowers = [] {
    std::array<UInt64, 20> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
  }();
  if (magnitude < 10) return 1;
  // 1233 / 4096 is just above log10(2): the guess is the count or one less.
  const int guess = (std::bit_width(magnitude | 1) * 1233) >> 12;
  return guess + (magnitude >= kPowers[size_t(guess)]);
}

// An integer's digits straight from the number: no fraction, no rounding. Where the format asks
// no padding and no point, the digits alone are written in place, as applyformat would write them:
// every number a script makes text of in a loop is one.
void formatinteger(SInt64 number, StringPtr out) {
  const UInt64 magnitude = number < 0 ? 0 - UInt64(number) : UInt64(number);
  const int count = digitcount(magnitude);
  if (formtrail == 0 && count >= formlead) {
    const size_t sign = number < 0 ? 1 : 0;
    out[1] = '-';  // overwritten by the first digit when there is no sign
    out[0] = UInt8(sign + size_t(count));
    // Two digits at a time, from the last.
    static constexpr auto kPairs = [] {
      std::array<char, 200> pairs{};
      for (size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = char('0' + i / 10);
        pairs[2 * i + 1] = char('0' + i % 10);
      }
      return pairs;
    }();
    UInt64 rest = magnitude;
    size_t at = sign + size_t(count);
    for (; rest >= 100; rest /= 100, at -= 2) {
      const size_t pair = size_t(rest % 100) * 2;
      out[at - 1] = UInt8(kPairs[pair]);
      out[at] = UInt8(kPairs[pair + 1]);
    }
    if (rest >= 10) {
      out[at - 1] = UInt8(kPairs[rest * 2]);
      out[at] = UInt8(kPairs[rest * 2 + 1]);
    } else {
      out[at] = UInt8('0' + rest);
    }
    return;
  }
  std::array<char, 20> digits;
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr;
  applyformat(number < 0, std::string_view(digits.data(), size_t(end - digits.data())), {}, out);
}

}  // namespace

void formatnumbertext(const fred* value, StringPtr out) {
  SInt64 whole = 0;
  if (wholenumber(value, &whole)) return formatinteger(whole, out);
  const int digits = std::min(formtrail + formpound, 15);
  // Below 10^15 the fixed conversion's text is the decimal conversion's own: neither its "?" nor
  // its "Overflow" can arise, nor a text past 255 bytes. Not-a-number fails the test.
  if (std::fabs(value->real) < 1e15) {
    std::array<char, 40> buffer;
    const char* end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value->real), std::chars_format::fixed, digits).ptr;
    return applyfixedtext(std::signbit(value->real), std::string_view(buffer.data(), size_t(end - buffer.data())), out);
  }
  Str255 source;
  dbl2string(value->real, source, kStyleFixed, SInt16(digits));
  if (source[0] > 0 && source[source[0]] == '?') doubletostring(value->real, source);
  std::string_view text = PascalView(source);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  applyfixedtext(negative, text, out);
}

long numbertextlength(const fred* value) {
  SInt64 whole = 0;
  if (wholenumber(value, &whole) && formtrail == 0) {
    // As applyformat writes the digits alone: no padding, no point.
    const int digits = digitcount(whole < 0 ? 0 - UInt64(whole) : UInt64(whole));
    if (digits >= formlead) return digits + (whole < 0);
  }
  Str255 text;
  formatnumbertext(value, text);
  return text[0];
}

short stringisnumber(ConstStr255Param s) { return numbersyntax(PascalView(s)); }

short numbersyntax(std::string_view text) {
  const char local = localdecimalchar();
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return 0;
  if (text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return 0;
  if (text.size() == 1 && (text[0] == local || text[0] == '.')) return 0;
  int points = 0;
  for (const char c : text) {
    if (c == local || c == '.') {
      ++points;
    } else if (c < '0' || c > '9') {
      return 0;
    }
  }
  return points == 0 ? 1 : points == 1 ? 2 : 0;
}

int Sscanf(const char* input, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int stored = 0;
  const char* in = input;
  for (const char* f = format; *f != 0;) {
    const UInt8 byte = UInt8(*f);
    if (byte == '%') {
      if (f[1] == 'd') {
        f += 2;
      } else if (f[1] == 'l' && f[2] == 'd') {
        f += 3;
      } else {
        stored = -1;
        break;
      }
      char* end = nullptr;
      const long value = std::strtol(in, &end, 10);
      if (end == in) break;
      in = end;
      *va_arg(args, SInt32*) = SInt32(std::clamp<long>(value, INT32_MIN, INT32_MAX));
      ++stored;
    } else if (byte >= 1 && byte <= 32) {
      ++f;
      while ((UInt8(*in) >= 1 && UInt8(*in) <= 32) || UInt8(*in) >= 128) ++in;
      if (*in == 0) break;
    } else {
      if (*in != *f) break;
      ++in;
      ++f;
    }
  }
  va_end(args);
  return stored;
}
