// The offset and lineOffset functions.
#include "values/offsetfunctions.h"

#include <algorithm>
#include <string_view>

#include "script/atom.h"
#include "script/evaluatedargument.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/strings.h"
#include "values/textcompare.h"
#include "values/twobyte.h"

namespace {

constexpr short kErrNoParenthesis = 49;
constexpr short kErrNoComma = 39;
constexpr short kErrNotClosed = 88;

// Two-byte offset: characters walked from the start while the pattern still fits.
long intloffset(const char* text, long length, const char* pattern, long patternlength) {
  long number = 1;
  for (long at = 0; at + patternlength <= length; at += charbytes(text, at, length), ++number) {
    if (equalchars(text + at, pattern, patternlength)) return number;
  }
  return 0;
}

// The pattern argument's text: a quoted literal that is the whole argument where it lies in the
// script, any other argument evaluated into `holder`.
short readpattern(hier* h, atom* t, const char* text, Handle vars, long* at, evaluatedargument* holder,
                  std::string_view* pattern) {
  if (t[*at].token == tkstring && t[*at + 1].token == tkcomma && quoteview(t + *at, text, pattern)) {
    ++*at;
    return 0;
  }
  if (const short err = holder->read(h, t, text, vars, at)) return err;
  *pattern = std::string_view(holder->bytes(), size_t(holder->size()));
  return 0;
}

}  // namespace

short funoffs(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const bool lines = t[0].token == tklineoffset;
  if (t[1].token != tkleftparen) return kErrNoParenthesis;
  long at = 2;
  evaluatedargument patternvalue;
  evaluatedargument source;
  evaluatedargument skip;
  std::string_view pattern;
  if (const short err = readpattern(h, t, text, vars, &at, &patternvalue, &pattern)) return err;
  if (t[at].token != tkcomma) return kErrNoComma;
  ++at;
  if (const short err = source.readlast(h, t, text, vars, &at)) return err;
  SInt32 count = 0;
  if (t[at].token == tkcomma) {
    ++at;
    if (const short err = skip.read(h, t, text, vars, &at)) return err;
    if (const short err = fredtolong(&skip.value, &count)) return err;
  }
  if (t[at].token != tkrightparen) return kErrNotClosed;
  *used = at + 1;

  const long patternlength = long(pattern.size());
  const char* patternbytes = pattern.data();
  const long length = source.size();
  const char* bytes = source.bytes();
  const unsigned char line = UInt8(mainglobals.linedelimiter & 0xFF);
  // A skip count below 0 or past the text never moves the search outside it.
  long start = std::clamp<long>(count, 0, length);
  if (lines) {
    start = 0;
    if (count > 0) {
      long found = 0;
      while (start < length && found < count) {
        if (UInt8(bytes[start++]) == line) ++found;
      }
      if (found < count) return longtonewfred(0, value);
    }
  }
  long result = 0;
  if (!lines && twobytetext()) {
    result = intloffset(bytes + start, length - start, patternbytes, patternlength);
  } else {
    const long p = domeststringoff(bytes + start, length - start, patternbytes, patternlength);
    result = p;
    if (lines && p != 0) result = 1 + std::count_if(bytes + start, bytes + start + p, [&](char c) { return UInt8(c) == line; });
  }
  return longtonewfred(SInt32(result), value);
}
