// Value conversions: values to numbers, booleans, strings and handles, and texts, handles and
// numbers back to values.
//
// The reading conversions (fredtolong, fredtodouble, fredtobool, fredtostring and those that take
// a value's text in handle form) change the value in place to the form they read, and a bound
// value carries that form back to its variable. fredtotext and fredtotexthand leave the value
// alone and give doubles with 15 significant digits. Failures are script error numbers: 1 out of
// the double range, 9 a handle text that is no number, 12 no number, 13 no integer, 15 no
// boolean, 37 short of memory; a failed conversion leaves its target unchanged.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/mactypes.h"
#include "values/fred.h"

struct atom;

// Value to number or boolean.
short fredtolong(fred* f, SInt32* out);
short fredtodouble(fred* f, double* out);
// fredtobool of a value that is no boolean: its text read as one.
short textasbool(fred* f, SInt16* out);
// Inline for the boolean that every condition's comparison gives.
inline short fredtobool(fred* f, SInt16* out) {
  if (f->format != kFredBool) return textasbool(f, out);
  *out = SInt16(f->number);
  return 0;
}

// Value to text.
// The text the value becomes when made text (formatfred), read without changing it: a text where
// it lies, a number under the number format (written into `scratch`), a boolean or up/down value
// as its word.
std::string_view fredtextform(const fred* f, StringPtr scratch);
short fredtostring(fred* f, StringPtr out);
void fredtotext(const fred* f, StringPtr out);
// A new handle of the text fredtotext gives (a handle text whole); null on a shortage.
void fredtotexthand(const fred* f, Handle* out);
short fredtohand(fred* f, Handle h);
short fredtonewh(fred* f, Handle* out);
// The text fredtonewh gives, as a string; 0 or its error.
short fredtostdstring(fred* f, std::string* out);
// As fredtonewh, ended by a NUL byte.
short fredtonewcstrh(fred* f, Handle* out);
// The value's text tokenized into a new token handle (the caller owns it).
short tokenizefred(fred* f, Handle* tokens);
// "Disk:Users:me" becomes "/Volumes/Disk/Users/me"; a text without a colon is left alone.
short hfs2posixfred(fred* f);

// Texts and handles to values (class kept).
short handtofred(Handle h, fred* f);
short atomtofred(const atom* token, const char* scripttext, fred* f);

// Handles and strings to numbers and booleans.
short stringtolong(ConstStr255Param s, SInt32* out);
short stringtodouble(ConstStr255Param s, double* out);
// Digits after an optional minus, blanks around them, few enough to be exact in a double: read
// at once, giving what stringtodouble gives. False, with nothing read, for any other text.
bool plaindigits(std::string_view text, double* out);
// Whether stringtodouble reads the text's first 255 bytes as a number, told where it lies.
bool readsasnumber(std::string_view text);
short handtolong(Handle h, SInt32* out);
short handtodouble(Handle h, double* out);
short handtobool(Handle h, SInt16* out);
// 1 when the handle's text equals the string apart from case.
short equalhand(Handle h, ConstStr255Param s);
// A colour depth in bits from "bw", "thousands", "millions" or a number of colours 4, 16, 256;
// 2 (depth untouched) for anything else.
short stringtomode(ConstStr255Param s, SInt16* depth);

// Numbers and booleans into handles; 1 for a null handle, 37 on a shortage.
short booltohand(long flag, Handle h);
short longtohand(SInt32 value, Handle h);
short doubletohand(double value, Handle h);
short booltonewh(long flag, Handle* out);
short longtonewh(SInt32 value, Handle* out);
short doubletonewh(double value, Handle* out);
short loctonewh(long a, long b, Handle* out);
