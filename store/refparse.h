// Reading the parts of a reference phrase into selectors: the class of what it names, the spot,
// card, menu and embedded-object parts, and the rest of a statement as text.
//
// The parsers take the running script's entry, the atoms at the part, the script text and the
// handler's variables (passed on to the evaluator); they set *count to the atoms consumed and
// give 0 or a script error. A selector's name handle is the caller's to release.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct selector;

// The kind (objread.h) a phrase names, 0 for none; *theflag (may be null) is 1 when a leading
// "the" goes before its ordinal. Reads nothing.
SInt16 whichobj(const atom* atoms, SInt16* theflag);

// layer 4 card, 5 background; spotclass 0 graphic, 1 button, 2 field, 4 part.
short viewspot(hier* context, atom* atoms, const char* text, Handle variables, long* count, SInt16* layer,
               SInt16* spotclass, selector* which);
// layer 4 card, 5 background, 6 window, 0 for none. With first 0 the part must begin with "of".
short viewcard(hier* context, atom* atoms, const char* text, Handle variables, long* count, SInt16* layer,
               selector* which, SInt16 first);
// kind 1 item, 2 menu, 0 for none.
short viewmenu(hier* context, atom* atoms, const char* text, Handle variables, long* count, SInt16* kind,
               selector* which, SInt16 first);
short viewiota(hier* context, atom* atoms, const char* text, Handle variables, long* count, selector* which);

// The script text from the atoms to the end of the statement; 14 past 254 bytes.
short grabstring(const atom* atoms, const char* text, long* count, StringPtr out);
short grabytes(const atom* atoms, const char* text, Handle* out, long* count);
