// Whole-number and text operands read from expressions.
#include "commands/wholenumber.h"

#include "script/evaluator.h"
#include "values/conversions.h"
#include "values/fred.h"

short wholenumber(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* out) {
  fred value{};
  short err = expression(context, atoms, source, variables, used, &value);
  if (err == 0) err = fredtolong(&value, out);
  disposfred(&value);
  return err;
}

short textoperand(hier* context, atom* atoms, const char* source, Handle variables, long* used, Str255 text) {
  fred value{};
  if (const short err = expression(context, atoms, source, variables, used, &value)) return err;
  fredtotext(&value, text);
  disposfred(&value);
  return 0;
}
