// Helpers the global property rows share: flag and number conversions, clamps, result texts.
#include <algorithm>

#include "properties/globalrows.h"
#include "values/conversions.h"
#include "values/stringlists.h"
#include "values/strings.h"

namespace {
// Converts setter values to flags and numbers, clamps them to 16 bits, and supplies the plain
// getter and setters that a row can name.
constexpr short kErrNoMemory = 37;
}  // namespace

short fredtoflag(fred* value, SInt16* out) {
  SInt16 flag = 0;
  // setflagfield passes the address of a live global field, so the conversion goes to a local
  // first.
  if (const short err = fredtobool(value, &flag)) return err;
  *out = flag != 0 ? 1 : 0;
  return 0;
}

short fredtonumber(fred* value, SInt32* out) { return fredtolong(value, out); }

// With low 1, 40000 becomes 32767 and -5 becomes 1.
SInt16 clamp16(SInt32 number, SInt32 low) { return SInt16(std::clamp<SInt32>(number, low, 32767)); }

short putresulttext(short n) {
  if (mainglobals.resulttext == nullptr) return kErrNoMemory;
  return stringtohand(resultstr(n), mainglobals.resulttext);
}

short getfalse(fred* value) { return booltonewfred(0, value); }
short setnothing(const globalinput&) { return 0; }
short setreadonly(const globalinput&) { return kErrReadOnly; }
