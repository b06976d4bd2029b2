// The two-operand operators of expressions and the equality of two values.
#include "script/operators.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/numberoperators.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/numberformat.h"
#include "values/textcompare.h"
#include "values/textsearch.h"

namespace {

constexpr double kEqualTolerance = 1e-13;

// The value's text without changing it: numbers, booleans and up/down values as the number
// format and the words write them.
std::string textof(const fred* f) {
  if (holdstext(f)) return std::string(fredtextview(f));
  fred copy = *f;
  copy.fclass = kFredTemp;
  copy.texthand = nullptr;
  copy.boundrec = nullptr;
  formatfred(&copy, kFredInline);
  std::string text(fredaddr(&copy), size_t(getfredsize(&copy)));
  disposfred(&copy);
  return text;
}

// Whether the value may take part in a numeric comparison: a number, boolean or up/down value,
// or a non-empty text.
bool numericcandidate(const fred* f) {
  if (f->format >= kFredLong && f->format <= kFredUpDown) return true;
  fred view = *f;
  return holdstext(f) && getfredsize(&view) > 0;
}

// The value as a double without changing it; false when it is none.
bool numberof(const fred* f, double* out) {
  fred copy = *f;  // fredtodouble only reads a text handle; the copy's fields take the change
  return fredtodouble(&copy, out) == 0;
}

bool bothnumbers(const fred* a, const fred* b, double* x, double* y) {
  if (heldnumber(a, x) && heldnumber(b, y)) return true;
  return numericcandidate(a) && numericcandidate(b) && numberof(a, x) && numberof(b, y);
}

// An operand's number: an integer or a real read in place, anything else converted.
short operandnumber(fred* f, double* out) { return heldnumber(f, out) ? 0 : fredtodouble(f, out); }

// The operands are converted only for the operation: the left takes the result and the right is
// released after it, so neither keeps the form it was read in.
[[gnu::noinline]] short arithmetic(fred* left, SInt16 op, fred* right) {
  double x = 0;
  double y = 0;
  if (const short err = operandnumber(left, &x)) return err;
  if (const short err = operandnumber(right, &y)) return err;
  doubletofred(arithmeticresult(op, x, y), left);
  return 0;
}

// Joins the right operand's text to the left's, a space between them for &&: the left becomes the
// joined text in its handle, as appending to its text in a handle leaves it. The texts are read
// where they lie or written into scratch; only the result's handle is made or grown. 0 or 37.
[[gnu::noinline]] short concatenate(fred* left, fred* right, bool spaced) {
  Str255 lefttext;
  Str255 righttext;
  const std::string_view tail = fredtextform(right, righttext);
  const std::string_view head = fredtextform(left, lefttext);
  const long size = long(head.size() + (spaced ? 1 : 0) + tail.size());
  Handle h = left->texthand;  // the text's handle, or a spare one to reuse
  const bool inhandle = left->format == kFredHand && h != nullptr;
  if (h == nullptr) {
    h = guardednewhandle(size);
    if (h == nullptr) return kErrNoMemory;
  } else if (!guardedresize(h, inhandle ? long(head.size()) : GetHandleSize(h), size)) {
    return kErrNoMemory;
  }
  char* at = *h;
  if (!inhandle && !head.empty()) std::memcpy(at, head.data(), head.size());
  at += head.size();
  if (spaced) *at++ = ' ';
  if (!tail.empty()) std::memcpy(at, tail.data(), tail.size());
  left->texthand = h;
  left->format = kFredHand;
  return 0;
}

// The international ordering: letters first apart from case and diacritics, then diacritics.
short intlorder(ConstStr255Param a, ConstStr255Param b) {
  const short primary = RelString(a, b, false, false);
  return primary != 0 ? primary : RelString(a, b, false, true);
}

// The order of two values that are not both numbers, as texts.
[[gnu::noinline]] short textorder(fred* left, fred* right) {
  Str255 a;
  Str255 b;
  fredtostring(left, a);
  fredtostring(right, b);
  return mainglobals.intlcompare == 0 ? RelString(a, b, false, true) : intlorder(a, b);
}

[[gnu::noinline]] short ordering(fred* left, SInt16 op, fred* right) {
  double x = 0;
  double y = 0;
  const short order = bothnumbers(left, right, &x, &y) ? numberorder(x, y) : textorder(left, right);
  booltofred(orderholds(op, order), left);
  return 0;
}

[[gnu::noinline]] short search(fred* left, SInt16 op, fred* right) {
  const std::string l = textof(left);
  const std::string r = textof(right);
  bool result = false;
  switch (op) {
    case tkcontains: result = stringoff(l.data(), long(l.size()), r.data(), long(r.size())) != 0; break;
    case tkisin: result = stringoff(r.data(), long(r.size()), l.data(), long(l.size())) != 0; break;
    case tkisnotin: result = stringoff(r.data(), long(r.size()), l.data(), long(l.size())) == 0; break;
    case tkstarts:
      result = !(r.empty() && !l.empty()) && r.size() <= l.size() && equalchars(l.data(), r.data(), long(r.size()));
      break;
    default:  // ends with
      result = !(r.empty() && !l.empty()) && r.size() <= l.size() &&
               equalchars(l.data() + (l.size() - r.size()), r.data(), long(r.size()));
      break;
  }
  booltofred(result, left);
  return 0;
}

[[gnu::noinline]] short logic(fred* left, SInt16 op, fred* right) {
  SInt16 a = 0;
  SInt16 b = 0;
  if (const short err = fredtobool(left, &a)) return err;
  if (const short err = fredtobool(right, &b)) return err;
  booltofred(op == tkand ? (a && b) : (a || b), left);
  return 0;
}

// Commas become spaces and the numbers are read from a length-prefixed copy.
std::string spacedcopy(fred* f) {
  Str255 s;
  fredtostring(f, s);
  std::string text(reinterpret_cast<const char*>(s + 1), s[0]);
  std::replace(text.begin(), text.end(), ',', ' ');
  return text;
}

[[gnu::noinline]] short within(fred* left, SInt16 op, fred* right) {
  const std::string pointtext = spacedcopy(left);
  const std::string recttext = spacedcopy(right);
  SInt32 h = 0;
  SInt32 v = 0;
  if (Sscanf(pointtext.c_str(), "%d %d", &h, &v) < 2) return 3;
  SInt32 l = 0;
  SInt32 t = 0;
  SInt32 r = 0;
  SInt32 b = 0;
  if (Sscanf(recttext.c_str(), "%ld %ld %ld %ld", &l, &t, &r, &b) < 4) return 3;
  // Stored as 16-bit coordinates, as points and rectangles are.
  const SInt16 ph = SInt16(h);
  const SInt16 pv = SInt16(v);
  const bool inside = ph >= SInt16(l) && ph < SInt16(r) && pv >= SInt16(t) && pv < SInt16(b);
  booltofred(op == tkiswithin ? inside : !inside, left);
  return 0;
}

[[gnu::noinline]] short equality(fred* left, SInt16 op, fred* right) {
  const bool same = fredisfred(left, right) != 0;
  booltofred(op == tkis ? same : !same, left);
  return 0;
}

}  // namespace

double roundfraction(double r) {
  // The fixed conversion writes printf's digits, and the reading rounds as strtod rounds, without
  // the format's parsing and the locale.
  char text[64];
  const char* end = std::to_chars(text, text + sizeof text, r, std::chars_format::fixed, 15).ptr;
  double rounded = r;
  std::from_chars(text, end, rounded, std::chars_format::fixed);
  return rounded;
}

// Each operation has a frame of its own, never inlined here: operate stays a table of jumps
// that saves no registers.
short operate(fred* left, SInt16 op, fred* right) {
  switch (op) {
    case tkplus: case tkminus: case tkmult: case tkdivide: case tkpower: case tkdiv: case tkmod:
      return arithmetic(left, op, right);
    case tkconcat: case tkcatspace:
      return concatenate(left, right, op == tkcatspace);
    case tklessthan: case tkgreaterthan: case tklessequal: case tkgreaterequal:
      return ordering(left, op, right);
    case tkcontains: case tkisin: case tkisnotin: case tkstarts: case tkends:
      return search(left, op, right);
    case tkis: case tkisnot:
      return equality(left, op, right);
    case tkand: case tkor:
      return logic(left, op, right);
    case tkiswithin: case tknotwithin:
      return within(left, op, right);
    default:
      return 0;
  }
}

// Never inlined: the runner's case test calls it too, and the statement loop's frame would grow.
[[gnu::noinline]] short fredisfred(fred* a, fred* b) {
  if (a->format == b->format) {
    switch (a->format) {
      case kFredLong: case kFredBool: case kFredUpDown: return a->number == b->number;
      case kFredDouble: return std::fabs(a->real - b->real) <= kEqualTolerance;
      default: break;
    }
  }
  double x = 0;
  double y = 0;
  if (bothnumbers(a, b, &x, &y)) return std::fabs(x - y) <= kEqualTolerance;
  const std::string l = textof(a);
  const std::string r = textof(b);
  return l.size() == r.size() && equalchars(l.data(), r.data(), long(l.size()));
}
