// The operators on two numbers read in place: arithmetic and orderings, with their rounding. In
// line, as the evaluator's plain expressions (`n - 1`, `i < 10`) apply them once per operation.
#pragma once

#include <cmath>
#include <cstdint>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "platform/core/mactypes.h"
#include "script/tokens.h"
#include "values/fred.h"

inline bool isarithmetic(SInt16 op) {
  switch (op) {
    case tkplus: case tkminus: case tkmult: case tkdivide: case tkpower: case tkdiv: case tkmod: return true;
    default: return false;
  }
}

inline bool isordering(SInt16 op) {
  return op == tklessthan || op == tkgreaterthan || op == tklessequal || op == tkgreaterequal;
}

// Whether the operator is arithmetic or an ordering, the operators operateplain applies.
inline bool isnumberoperator(SInt16 op) { return isarithmetic(op) || isordering(op); }

// The double truncated to a 64-bit integer; outside that range, and for a NaN, an integer that
// does not read back as the double (on x86-64 the one truncation instruction, defined there for
// every double).
inline std::int64_t truncated(double r) {
#if defined(__x86_64__)
  return _mm_cvttsd_si64(_mm_set_sd(r));
#else
  return r > -0x1p63 && r < 0x1p63 ? std::int64_t(r) : 0;
#endif
}

// A fractional result rounded to 15 decimals by reading back its "%.15f" text.
[[gnu::noinline]] double roundfraction(double r);

[[gnu::always_inline]] inline double roundresult(double r) {
  // Most results are whole numbers, which read back from their truncation: one test for them.
  if (double(truncated(r)) == r) return r;
  // Doubles of 2^52 and more have no fraction bits.
  if (!std::isfinite(r) || std::fabs(r) >= 0x1p52) return r;
  return roundfraction(r);
}

// x op y for an arithmetic operator, rounded as every arithmetic result is.
[[gnu::always_inline]] inline double arithmeticresult(SInt16 op, double x, double y) {
  double r = 0;
  switch (op) {
    case tkplus: r = x + y; break;
    case tkminus: r = x - y; break;
    case tkmult: r = x * y; break;
    case tkdivide: r = x / y; break;
    case tkpower: r = std::pow(x, y); break;
    case tkdiv: {
      const double q = x / y;
      r = q >= 0 ? std::floor(q) : std::ceil(q);
      break;
    }
    default: r = std::fmod(x, y); break;
  }
  return roundresult(r);
}

// -1, 0 or 1; 2 when either is not a number, for which every ordering is false.
inline short numberorder(double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return 2;
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Whether the order of two operands satisfies the ordering operator.
inline bool orderholds(SInt16 op, short order) {
  switch (op) {
    case tklessthan: return order == -1;
    case tkgreaterthan: return order == 1;
    case tklessequal: return order == -1 || order == 0;
    default: return order == 1 || order == 0;
  }
}

// orderholds(op, numberorder(x, y)) by one comparison of the numbers, false for a NaN as there.
inline bool numbersordered(SInt16 op, double x, double y) {
  switch (op) {
    case tklessthan: return x < y;
    case tkgreaterthan: return x > y;
    case tklessequal: return x <= y;
    default: return x >= y;
  }
}

// operate for a right operand that is an integer or a real as it is, given its number: false,
// with nothing changed, unless the left is one too and the operator arithmetic or an ordering.
[[gnu::always_inline]] inline bool operateplain(fred* left, SInt16 op, double y) {
  double x = 0;
  if (!heldnumber(left, &x)) return false;
  if (isarithmetic(op)) {
    doubletofred(arithmeticresult(op, x, y), left);
  } else if (isordering(op)) {
    booltofred(numbersordered(op, x, y), left);
  } else {
    return false;
  }
  return true;
}
