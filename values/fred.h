// Script values: the value record `fred`, its constructors, copy, release and text access.
//
// A value is an integer, a double, a boolean, an up/down state or a text. Texts under 32 bytes
// may live inline in the record; longer texts always live in the text handle, which the record
// owns when it is a temporary. A value bound to a variable is a working copy of the variable's
// own record and writes its content back into it when released.
#pragma once

#include "platform/core/mactypes.h"

// Ownership classes.
enum : SInt16 {
  kFredBound = 6,     // working copy of a variable's value record, written back when released
  kFredTemp = 7,      // owns its text handle (also a spare one)
  kFredBorrowed = 8,  // the text handle belongs to a container; releasing leaves it alone
  kFredReleased = 9,  // owns nothing
};

// Formats.
enum : SInt16 {
  kFredLong = 0,    // number: the integer
  kFredDouble = 1,  // real: the value
  kFredBool = 2,    // number: 1 true, 0 false (only the low 16 bits count)
  kFredUpDown = 3,  // number: 1 down, 0 up (only the low 16 bits count)
  kFredHand = 4,    // texthand: the text's bytes, exactly the handle's size
  kFredInline = 5,  // inlinetext: a length byte and up to 31 bytes
};

// Texts shorter than this may be inline; texts of this length or more are always in the handle.
constexpr long kFredInlineLimit = 32;

struct fred {
  SInt16 fclass;       // ownership class (0 when only zeroed: owns nothing)
  SInt16 format;
  SInt32 number;       // formats 0, 2 and 3
  double real;         // format 1
  Handle texthand;     // format 4: the text; other formats: a spare handle kept for reuse
  Handle boundrec;     // class 6: the variable's own value record (a handle holding a fred)
  Str31 inlinetext;    // format 5: length-prefixed text of 0 to 31 bytes
};

// Initialising, copying and releasing.
void newfred(fred* f, SInt16 fclass, SInt16 format, long size);
// copyfred and disposfred for a value that holds a handle or is bound to a variable; kept out of
// line behind the inline tests.
[[gnu::noinline]] short copyheldfred(fred* f);
[[gnu::noinline]] void disposheldfred(fred* f);

// Makes the value a temporary owning a copy of its text; 37 (value unchanged) when short of memory.
// Inline: most values the evaluator makes are temporaries already, or numbers with no handle.
[[gnu::always_inline]] inline short copyfred(fred* f) {
  if (f->fclass == kFredTemp) return 0;
  if (f->texthand != nullptr) return copyheldfred(f);
  f->boundrec = nullptr;
  f->fclass = kFredTemp;
  return 0;
}
// Copies the source's value into the destination, keeping the destination's class; 0 or 37.
short fredtofred(fred* source, fred* dest);
// Releases the value: a bound value writes its content back into its variable, a temporary
// disposes its text handle; the value then owns nothing. Inline: most values hold neither.
[[gnu::always_inline]] inline void disposfred(fred* f) {
  if (f->fclass == kFredBound || (f->fclass == kFredTemp && f->texthand != nullptr)) {
    disposheldfred(f);
    return;
  }
  f->fclass = kFredReleased;
}

// Whether the value is a number: an integer or a real.
inline bool holdsnumber(const fred* f) { return f->format == kFredDouble || f->format == kFredLong; }
// The number of a value that holds one, read in place with one test of its format.
inline double numberheld(const fred* f) { return f->format == kFredDouble ? f->real : f->number; }
// The number of an integer or a real, read in place; false, with nothing read, for any other format.
inline bool heldnumber(const fred* f, double* out) {
  if (!holdsnumber(f)) return false;
  *out = numberheld(f);
  return true;
}

// Storing into an existing value (class kept). The numbers and flags in line: loops, arithmetic
// and comparisons store one at every round.
inline void longtofred(SInt32 value, fred* f) {
  f->format = kFredLong;
  f->number = value;
}
inline void doubletofred(double value, fred* f) {
  f->format = kFredDouble;
  f->real = value;
}
// Only the low 16 bits of the flag count.
inline void booltofred(long flag, fred* f) {
  f->format = kFredBool;
  f->number = UInt16(flag) != 0;
}
short stringtofred(ConstStr255Param s, fred* f);
// The bytes as the value's text in its handle (format 4), as copying a handle text into it would
// leave it; 0, or 37 with the value unchanged.
short charstofred(const char* bytes, long length, fred* f);
void givehandtofred(Handle h, fred* f);

// New temporaries; 0 or 37.
short longtonewfred(SInt32 value, fred* f);
// In line: the evaluator makes one for every number token it reads.
inline short doubletonewfred(double value, fred* f) {
  *f = fred{};
  f->fclass = kFredTemp;
  doubletofred(value, f);
  return 0;
}
short booltonewfred(long flag, fred* f);
short fooltonewfred(long flag, fred* f);
short stringtonewfred(ConstStr255Param s, fred* f);
short handtonewfred(Handle h, fred* f);
short textonewfred(const char* text, fred* f);
short charstonewfred(const char* bytes, long length, fred* f);
// The bytes inline when shorter than the inline limit, else in the handle.
short bytestonewfred(const char* bytes, long length, fred* f);

// Text access and editing; the editing calls first make the value text (target 4).
char* fredaddr(fred* f);
long getfredsize(fred* f);
short setfredsize(fred* f, long size);
short appendcharfred(fred* f, char byte);
short fredandhand(fred* f, Handle h);
short fredandfred(fred* source, fred* dest);
long replacefred(fred* f, const char* oldtext, const char* newtext);
// Changes the value's form in place to text in the handle (target 4) or inline when short (5).
short formatfred(fred* f, SInt16 target);
