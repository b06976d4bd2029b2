// Number format and number text: the global numberFormat, numbers rendered under it, the plain
// 15-digit number text, the number syntax test and a scanner of integer fields.
//
// A format text is read from the left: "0" before the point counts a digit always shown in the
// integer part, "#" there is accepted and counts nothing; one "." shows a decimal point; after it
// each "0" is a fraction digit always shown and each "#" a further digit shown when not zero (no
// "0" may follow a "#"). Anything else makes the format invalid, and the default "0.######" is
// put back.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

struct fred;

// The decoded format: least integer digits, decimal point shown, fraction digits always shown,
// further fraction digits shown when not zero.
extern SInt16 formlead;
extern SInt16 formdeci;
extern SInt16 formtrail;
extern SInt16 formpound;

// The local decimal separator, 0 until a number parser first needs it.
extern SInt16 decimalchar;
// The local decimal separator, read from the region once.
char localdecimalchar();

void initformat();
void decodeformat();

enum : short { kStyleFloating = 0, kStyleFixed = 1 };
// Plain number text: style floating with `digits` significant digits, or fixed with `digits`
// digits after the point. Always written with the full stop.
void dbl2string(double x, StringPtr out, short style, short digits);
// Floating style, 15 digits.
void doubletostring(double x, StringPtr out);
// The text of an integer or double value under the number format.
void formatnumbertext(const fred* value, StringPtr out);
// The length of that text, without writing it where the digits alone tell it.
long numbertextlength(const fred* value);

// 1 an integer, 2 a number with one decimal point, 0 no number.
short stringisnumber(ConstStr255Param s);
short numbersyntax(std::string_view text);

// Reads decimal integers into the SInt32* arguments as the format asks ("%d" or "%ld"); the
// number stored, or -1 for an unsupported conversion.
int Sscanf(const char* input, const char* format, ...);
