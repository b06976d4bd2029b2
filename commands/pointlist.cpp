// Point lists: the text of one expression list read as numbers in pairs. The numbers are data, so
// each is read as plain arithmetic and never evaluated as script.
#include "commands/pointlist.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/core/draw/qdtypes.h"
#include "values/arithmetictext.h"
#include "values/listvalues.h"

namespace {

constexpr short kErrBadList = 2;
constexpr short kErrNotInteger = 13;
constexpr short kErrNoMemory = 37;
constexpr short kErrCommaExpected = 39;
constexpr short kErrOutOfRange = 209;

// One number of the list: arithmetic filling the piece between its commas, truncated to a whole
// number that fits 16 bits.
short readcoordinate(std::string_view piece, SInt16* out) {
  double value = 0;
  size_t used = 0;
  if (!readarithmetic(piece, &value, &used)) return kErrNotInteger;
  if (used != piece.size()) return kErrCommaExpected;
  const double whole = std::trunc(value);
  if (whole < std::numeric_limits<SInt16>::min() || whole > std::numeric_limits<SInt16>::max()) return kErrOutOfRange;
  *out = SInt16(whole);
  return 0;
}

// The next piece of the text up to a comma (or its end); *at moves past the comma.
std::string_view nextpiece(std::string_view text, size_t* at) {
  const size_t comma = std::min(text.find(',', *at), text.size());
  const std::string_view piece = text.substr(*at, comma - *at);
  *at = comma + 1;
  return piece;
}

short readpairs(std::string_view text, Handle points) {
  for (size_t at = 0; at < text.size();) {
    Point p{};
    if (const short err = readcoordinate(nextpiece(text, &at), &p.h)) return err;
    if (const short err = readcoordinate(nextpiece(text, &at), &p.v)) return err;
    if (PtrAndHand(&p, points, Size(sizeof p)) != noErr) return kErrNoMemory;
  }
  return 0;
}

}  // namespace

short getloclist(hier* context, atom* start, const char* source, Handle variables, long* used, Handle* points) {
  *points = nullptr;
  Handle text = nullptr;
  if (const short err = listonewh(context, start, source, variables, used, &text)) return err;
  const std::string_view list(*text, size_t(GetHandleSize(text)));
  const size_t numbers = list.empty() ? 0 : size_t(std::count(list.begin(), list.end(), ',')) + 1;
  short err = numbers == 0 || numbers % 2 != 0 ? kErrBadList : 0;
  Handle pairs = err == 0 ? NewHandle(0) : nullptr;
  if (err == 0 && pairs == nullptr) err = kErrNoMemory;
  if (err == 0) err = readpairs(list, pairs);
  DisposeHandle(text);
  if (err != 0) {
    if (pairs != nullptr) DisposeHandle(pairs);
    return err;
  }
  *points = pairs;
  return 0;
}
