// Point lists.
#include "commands/pointlist.h"

#include <algorithm>
#include <limits>

#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "platform/core/draw/qdtypes.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/listvalues.h"

namespace {

constexpr short kErrBadList = 2;
constexpr short kErrCommaExpected = 39;
constexpr short kErrOutOfRange = 209;
constexpr short kErrNoMemory = 37;

short readcoordinate(hier* context, atom** at, const char* text, Handle variables, SInt16* out) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, *at, text, variables, &used, &value)) return err;
  SInt32 number = 0;
  const short err = fredtolong(&value, &number);
  disposfred(&value);
  if (err != 0) return err;
  if (number < std::numeric_limits<SInt16>::min() || number > std::numeric_limits<SInt16>::max()) return kErrOutOfRange;
  *out = SInt16(number);
  *at += used;
  return 0;
}

// The pairs of the tokenized text appended to the point handle.
short readpairs(hier* context, atom* at, const char* text, Handle variables, Handle points) {
  while (!statementends(at->token)) {
    Point p{};
    if (const short err = readcoordinate(context, &at, text, variables, &p.h)) return err;
    if (at->token != tkcomma) return kErrCommaExpected;
    ++at;
    if (const short err = readcoordinate(context, &at, text, variables, &p.v)) return err;
    if (PtrAndHand(&p, points, Size(sizeof p)) != noErr) return kErrNoMemory;
    if (at->token == tkcomma) ++at;
  }
  return 0;
}

}  // namespace

short getloclist(hier* context, atom* start, const char* source, Handle variables, long* used, Handle* points) {
  *points = nullptr;
  Handle text = nullptr;
  if (const short err = listonewh(context, start, source, variables, used, &text)) return err;
  const Size size = GetHandleSize(text);
  const long numbers = size == 0 ? 0 : long(std::count(*text, *text + size, ',')) + 1;
  short err = numbers == 0 || numbers % 2 != 0 ? kErrBadList : 0;
  Handle tokens = nullptr;
  Handle list = err == 0 ? NewHandle(0) : nullptr;
  if (err == 0 && list == nullptr) err = kErrNoMemory;
  if (err == 0) err = tokenize(text, &tokens);
  if (err == 0) err = readpairs(context, atoms(tokens), *text, variables, list);
  if (tokens != nullptr) DisposeHandle(tokens);
  DisposeHandle(text);
  if (err != 0) {
    if (list != nullptr) DisposeHandle(list);
    return err;
  }
  *points = list;
  return 0;
}
