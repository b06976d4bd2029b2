// Small routines the subsystems share: the default script and name, modifier-key tests, the
// black-on-white colours, eight-byte patterns, the default text trailer and the RTF size scale.
//
// A script handle holds the script text followed by a 24-byte trailer (big-endian):
//    0  0x0D00
//    2  script text font, from the settings (offset 4)
//    4  script text size, from the settings (offset 6)
//    6  third script text setting, from the settings (offset 8)
//    8  11 for the default script of kind 1, 14 for kind 2, else 0
//   10  six zero bytes
//   16  script editor window: top 60, left 20, bottom 322, right 492
#pragma once

#include "platform/core/mactypes.h"

inline constexpr Size kScriptTrailerSize = 24;

// A new script: item 7 (kind 1) or 8 (kind 2) of string list 1000, else no text, then the trailer.
// Null when memory is short.
Handle newscript(short kind);
// An empty name becomes item 4 of string list 1000; the same buffer.
StringPtr checkname(StringPtr name);

// Whether the key is held now (the keyboard's state, not an event's): 0 or 1.
short command();
short shift();
short option();
short control();

// Foreground black, background white.
void restcolor();

// Eight-byte patterns (rows top to bottom): two big-endian words, the first at the lower address.
void copypat(const void* source, void* destination);
void initpat(UInt32 first, UInt32 second, void* destination);
short compat(const void* a, const void* b);

// Around copying pictures or bits into indexed paint bits, with the flag and colour drawing on:
// a temporary 8-bit device over the current port's pixels with a copy of the program's colour
// table is made current (addsearch), then the previous device comes back (delsearch). Both leave
// black on white.
void addsearch(short flag);
void delsearch(short flag);

// The font, size and style words (offsets 4, 6, 8) of a packed 14-byte text trailer from the
// global text defaults.
void setdefaultail(unsigned char* trailer);

// The scale the RTF reader applies to point sizes.
void setRTFSizeScaleFactor(float scale);
float rtfSizeScaleFactor();
