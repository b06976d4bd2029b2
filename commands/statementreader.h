// A cursor over a statement's atoms for commands that read their words and values one by one.
#pragma once

#include "commands/statementparts.h"
#include "platform/core/mactypes.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "values/conversions.h"
#include "values/fred.h"

struct hier;

struct statementreader {
  hier* context;
  atom* atoms;
  const char* source;
  Handle variables;
  long at = 0;

  SInt16 token() const { return atoms[at].token; }
  SInt16 ahead(int n) const { return tokenahead(atoms + at, n); }

  // The expression at the cursor as a number; the cursor moves past it.
  short real(double* out) {
    fred value{};
    long used = 0;
    if (const short err = expression(context, atoms + at, source, variables, &used, &value)) return err;
    const short err = fredtodouble(&value, out);
    disposfred(&value);
    at += used;
    return err;
  }

  // The expression at the cursor as text; the cursor moves past it.
  short text(Str255 out) {
    fred value{};
    long used = 0;
    if (const short err = expression(context, atoms + at, source, variables, &used, &value)) return err;
    fredtotext(&value, out);
    disposfred(&value);
    at += used;
    return 0;
  }
};
