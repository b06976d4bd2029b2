// Words and numbers of the script language to and from the engine's codes: text styles, inks,
// object kinds and styles, list styles, alignment, underline styles, rectangle parts, points and
// rectangles written in a statement, and delimiter characters.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"
#include "script/tokens.h"

struct hier;
struct atom;
struct fred;

// The text is the word, case aside.
bool sameword(ConstStr255Param text, std::string_view word);

// Property tokens of the parts of a rectangle.

// "bold,italic,..." of the set style bits in bit order; "plain" for none.
void stylelist(short bits, StringPtr text);

// Inks. patternform 0: the transfer-mode names; non-zero: shad1..shad10 (modes 0-9) and
// gray1..gray5 (modes 10-14). 2 for a mode or word without a name; `mask` only for a bitmap.
short modetofred(short mode, short patternform, fred* value);
short fredtomode(fred* value, short patternform, short style, short* mode);

// Class and style words of an object; 43 for a code without a word.
short spotkindstring(short objclass, StringPtr text);
short spotstylestring(short style, StringPtr text);

// List selection styles: words of the set bits ("selReset" for none), and the bits of a text of
// words; 83 for a word that is no list style.
void liststylenames(short bits, StringPtr text);
short getliststyles(ConstStr255Param text, short* bits);

// Alignment word to -2 left .. 2 full; 2 for any other word.
short getalign(ConstStr255Param text, short* align);

// Underline styles: the text engine's four-character codes and their words.
short ulinestyletofred(UInt32 code, fred* value);
short fredtoulinestyle(fred* value, UInt32* code);

// One part of a rectangle as a new value; any other token leaves the value untouched.
short rectoresult(SInt16 token, const Rect* rect, fred* value);
// Moves or resizes the rectangle by one part (h, v for the point parts, n for the single ones);
// false, with the rectangle unchanged, when an edge would fall outside -32768..32767.
bool makearect(SInt16 token, long h, long v, long n, Rect* rect);

// One whole number from the expression at atoms[*used], *used moved past it.
short readnumber(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* number);
// A point or rectangle from a statement: written as numbers with commas, or held by one operand's
// value. *used covers the phrase. 39 for a missing coordinate.
short getloc(hier* context, atom* atoms, const char* source, Handle variables, long* used, short* h, short* v);
short getrect(hier* context, atom* atoms, const char* source, Handle variables, long* used, Rect* rect);
short lowloc(hier* context, atom* atoms, const char* source, Handle variables, long* used, short* h, short* v);
short lowrect(hier* context, atom* atoms, const char* source, Handle variables, long* used, Rect* rect);
// The same point with its coordinates whole, for callers that refuse what 16 bits cannot hold.
short getlongloc(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* h,
                 SInt32* v);
short lowlongloc(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* h,
                 SInt32* v);

// The character a delimiter value names (two bytes as one big-endian character when two-byte text
// is on); 2 for a value that names none.
short getchardel(fred* value, SInt16* character);
