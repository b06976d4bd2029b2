// Object references: reading a reference phrase into an object descriptor, releasing it, and the
// text of a field as a value.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct objread;

// Each reads one reference at the atoms into the descriptor and sets *count to the atoms it used;
// 0 or a script error number. Every successful read is released by exactly one writeobj; a read
// that fails has released what it took. The descriptor starts zeroed; readobj takes none (null)
// for a card, background, window or project whose existence alone is tested.
short readobj(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor);
short scanobj(hier* context, atom* atoms, const char* text, Handle variables, long* count, objread* descriptor);
// A field reference's text as a new text value; releases its descriptor itself.
short sourceobject(hier* context, atom* atoms, const char* text, Handle variables, long* count, fred* value);
// The text of the field a spot descriptor names as a new text value: the live text of the field
// being edited, of a changed text record of the shown card, else of its packed text; 11 for no
// spot, 10 for a button or graphic. The descriptor stays held.
short fieldvalue(const objread* descriptor, fred* value);
// The plain text of a packed field text {i16 n, n 20-byte styles, the text, a 14-byte tail} as a
// new text value.
short datatotext(Handle packed, fred* value);
void writeobj(objread* descriptor);
// writeobj for window-based descriptors, done only while the window still shows that card.
void safewriteobj(objread* descriptor, UInt32 serialA, UInt32 serialB, SInt32 cardnumber);
// Installs sourceobject and the existence test as the evaluator's services, and the receiver of
// scriptError as the error report's.
void installreferencehooks();
