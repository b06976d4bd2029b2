// One argument of a function call, evaluated from the atoms and released on every path.
#pragma once

#include "script/evaluator.h"
#include "script/tokens.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/variables.h"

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
  // read, for the call's last argument: a variable holding text, closed by the parenthesis, is
  // read where its text lies, as nothing evaluated after it can change it.
  short readlast(hier* h, atom* t, const char* text, Handle vars, long* at) {
    atom* operand = t + *at;
    if (operand->token == tkvariable && operand[1].token == tkrightparen && vars != nullptr) {
      const fred* record = variablevalue(operand, text, vars);
      if (record != nullptr && holdstext(record)) {
        value = *record;  // not made: the variable keeps it
        ++*at;
        return 0;
      }
    }
    return read(h, t, text, vars, at);
  }
  const char* bytes() { return fredaddr(&value); }
  long size() { return getfredsize(&value); }
};
