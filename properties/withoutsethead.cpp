// The engine without the set-statement head: a property phrase without `of` still reaches the
// global setter; no object can be named to a setter.
#include "properties/objectproperty.h"
#include "properties/setheadseams.h"
#include "script/atom.h"
#include "script/tokens.h"

namespace {
constexpr short kErrOfExpected = 5;
constexpr short kNotAvailable = 124;
}  // namespace

short dofront(hier*, atom* atoms, const char*, Handle, long*, objread*, short) {
  return atoms != nullptr && afterpropertyword(atoms)->token != tkof ? kErrOfExpected : kNotAvailable;
}
