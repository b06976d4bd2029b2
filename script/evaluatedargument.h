// One argument of a function call, evaluated from the atoms and released on every path.
#pragma once

#include "script/evaluator.h"
#include "values/fred.h"

struct evaluatedargument {
  fred value{};
  bool made = false;
  evaluatedargument() = default;
  evaluatedargument(const evaluatedargument&) = delete;
  evaluatedargument& operator=(const evaluatedargument&) = delete;
  ~evaluatedargument() {
    if (made) disposfred(&value);
  }
  // Evaluates the expression at *at and moves *at past it.
  short read(hier* h, atom* t, const char* text, Handle vars, long* at) {
    long used = 0;
    if (const short err = expression(h, t + *at, text, vars, &used, &value)) return err;
    made = true;
    *at += used;
    return 0;
  }
  const char* bytes() { return fredaddr(&value); }
  long size() { return getfredsize(&value); }
};
