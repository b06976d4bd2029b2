// Maths, financial and list functions.
#include "commands/mathfunctions.h"

#include <cerrno>
#include <cmath>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/guardedalloc.h"

namespace {

// Just under a half, so that an exact half rounds down: round(2.5) is 2, round(-2.5) is -3.
constexpr double kRoundBias = 0.49999999999999;

// The platform's financial factors. At a zero rate the present-value factor is its limit, the
// number of periods, rather than 0 / 0.
double annuity(double rate, double periods) {
  if (rate == 0) return periods;
  return (1.0 - std::pow(1.0 + rate, -periods)) / rate;
}
double compound(double rate, double periods) { return std::pow(1.0 + rate, periods); }

}  // namespace

short funmath(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 word = t[funword(t)].token;
  fred operand{};
  if (const short err = operandform(h, t, text, vars, used, &operand)) return err;
  double x = 0;
  const short err = fredtodouble(&operand, &x);
  disposfred(&operand);
  if (err != 0) return err;
  errno = 0;
  double r = 0;
  switch (word) {
    case tkabs: r = std::fabs(x); break;
    case tkatan: r = std::atan(x); break;
    case tkcos: r = std::cos(x); break;
    case tksin: r = std::sin(x); break;
    case tktan: r = std::tan(x); break;
    case tkexp: r = std::exp(x); break;
    case tkexp1: r = std::expm1(x); break;
    case tkexp2: r = std::pow(2.0, x); break;
    case tkln: r = std::log(x); break;
    case tkln1: r = std::log1p(x); break;
    case tklog2: r = std::log2(x); break;
    case tkround: r = std::floor(x + kRoundBias); break;
    case tksqrt: r = std::sqrt(x); break;
    case tktrunc: r = x >= 0 ? std::floor(x) : -std::floor(-x); break;
    default: return kFunErrNotFunction;
  }
  if (errno != 0) return kFunErrMath;
  return doubletonewfred(r, value);
}

short fundual(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 word = t[0].token;
  fred args[2];
  int count = 0;
  if (const short err = argumentlist(h, t, text, vars, used, args, 2, 2, &count)) return err;
  double rate = 0;
  double periods = 0;
  short err = fredtodouble(&args[0], &rate);
  if (err == 0) err = fredtodouble(&args[1], &periods);
  releasearguments(args, count);
  if (err != 0) return err;
  errno = 0;
  double r = 0;
  switch (word) {
    case tkannuity: r = annuity(rate, periods); break;
    case tkcompound: r = compound(rate, periods); break;
    default: return kFunErrNotFunction;
  }
  if (errno != 0) return kFunErrMath;
  return doubletonewfred(r, value);
}

short lowlist(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value, SInt16 function) {
  *used = 0;
  long count = 0;
  double sum = 0;
  double least = 0;
  double most = 0;
  for (;;) {
    fred element{};
    long n = 0;
    if (const short err = expression(h, t + *used, text, vars, &n, &element)) return err;
    *used += n;
    double x = 0;
    const short err = fredtodouble(&element, &x);
    disposfred(&element);
    if (err != 0) return err;
    if (count++ == 0) {
      sum = least = most = x;
    } else {
      sum += x;
      if (x < least) least = x;
      if (x > most) most = x;
    }
    if (t[*used].token != tkcomma) break;
    ++*used;
  }
  errno = 0;
  double r = 0;
  switch (function) {
    case tkmax: r = most; break;
    case tkaverage: r = sum / double(count); break;
    case tkmin: r = least; break;
    case tksum: r = sum; break;
    default: return kFunErrNotFunction;
  }
  if (errno != 0) return kFunErrMath;
  return doubletonewfred(r, value);
}

short funlist(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 function = t[0].token;
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  // A single parenthesised value first: its text is read as the list.
  fred single{};
  long n = 0;
  if (factor(h, t + 1, text, vars, &n, &single) == 0) {
    Handle list = nullptr;
    short err = fredtonewh(&single, &list);
    disposfred(&single);
    if (err != 0) return err;
    Handle tokens = nullptr;
    err = tokenize(list, &tokens);
    if (err == 0) {
      long listused = 0;
      err = lowlist(h, atoms(tokens), *list, vars, &listused, value, function);
    }
    DisposeHandle(tokens);
    DisposeHandle(list);
    if (err == 0) *used = 1 + n;
    return err;
  }
  long listused = 0;
  if (const short err = lowlist(h, t + 2, text, vars, &listused, value, function)) return err;
  if (t[2 + listused].token != tkrightparen) {
    disposfred(value);
    *value = fred{};
    return kFunErrCloseExpected;
  }
  *used = 3 + listused;
  return 0;
}
