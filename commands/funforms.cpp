// The argument forms the function families share.
#include "commands/funforms.h"

#include "commands/functions.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/guardedalloc.h"

long funword(const atom* t) { return t[0].token == tkthe ? 1 : 0; }

short formstart(const atom* t, long* at, bool* paren) {
  *paren = false;
  if (t[0].token == tkthe) {
    if (t[2].token != tkof) return kFunErrOfExpected;
    *at = 3;
  } else if (t[1].token == tkof) {
    *at = 2;
  } else if (t[1].token == tkleftparen) {
    *at = 1;
    *paren = true;
  } else {
    return kFunErrParenExpected;
  }
  return 0;
}

short operandform(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value, bool full) {
  *value = fred{};
  long at = 0;
  bool paren = false;
  if (const short err = formstart(t, &at, &paren)) return err;
  long count = 0;
  short err = 0;
  // A parenthesised operand is read as factor reads it, without factor's frame: `length(x)`,
  // `the length of (a * b)`.
  if (full ? paren : t[at].token == tkleftparen) {
    err = expression(h, t + at + 1, text, vars, &count, value);
    if (err == 0 && t[at + 1 + count].token != tkrightparen) {
      disposfred(value);
      *value = fred{};
      return kFunErrCloseExpected;
    }
    count += 2;
  } else if (full) {
    err = expression(h, t + at, text, vars, &count, value);
  } else {
    err = factor(h, t + at, text, vars, &count, value);
  }
  if (err != 0) {
    *value = fred{};
    return err;
  }
  // The operand may be a variable's working copy: the families change it in place.
  if (copyfred(value) != 0) {
    if (value->fclass != kFredBound) disposfred(value);
    *value = fred{};
    return kErrNoMemory;
  }
  *used = at + count;
  return 0;
}

void releasearguments(fred* args, int count) {
  for (int i = 0; i < count; ++i) disposfred(&args[i]);
}

short argumentlist(hier* h, atom* t, const char* text, Handle vars, long* used, fred* args, int least, int most,
                   int* count) {
  *count = 0;
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  long at = 2;
  for (;;) {
    long n = 0;
    args[*count] = fred{};
    if (const short err = expression(h, t + at, text, vars, &n, &args[*count])) {
      releasearguments(args, *count);
      return err;
    }
    ++*count;
    at += n;
    if (t[at].token != tkcomma || *count >= most) break;
    ++at;
  }
  short err = 0;
  if (*count < least) {
    err = kFunErrCommaExpected;
  } else if (t[at].token != tkrightparen) {
    err = kFunErrCloseExpected;
  }
  if (err != 0) {
    releasearguments(args, *count);
    *count = 0;
    return err;
  }
  *used = at + 1;
  return 0;
}

namespace {

// Evaluates the expression at atoms[*at] and hands its value to the conversion.
template <class Convert>
short readarg(hier* h, atom* t, const char* text, Handle vars, long* at, Convert convert) {
  fred arg{};
  long n = 0;
  if (const short err = expression(h, t + *at, text, vars, &n, &arg)) return err;
  *at += n;
  const short err = convert(&arg);
  disposfred(&arg);
  return err;
}

}  // namespace

short readlongarg(hier* h, atom* t, const char* text, Handle vars, long* at, SInt32* out) {
  return readarg(h, t, text, vars, at, [&](fred* f) { return fredtolong(f, out); });
}

short readdoublearg(hier* h, atom* t, const char* text, Handle vars, long* at, double* out) {
  return readarg(h, t, text, vars, at, [&](fred* f) { return fredtodouble(f, out); });
}

short readboolarg(hier* h, atom* t, const char* text, Handle vars, long* at, bool* out) {
  return readarg(h, t, text, vars, at, [&](fred* f) {
    SInt16 flag = 0;
    const short err = fredtobool(f, &flag);
    *out = flag != 0;
    return err;
  });
}

short readtextarg(hier* h, atom* t, const char* text, Handle vars, long* at, std::string* out) {
  return readarg(h, t, text, vars, at, [&](fred* f) { return fredtostdstring(f, out); });
}
