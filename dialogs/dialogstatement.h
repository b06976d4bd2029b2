// What the dialog commands share: the busy refusal, operands as texts, the placement clauses,
// bringing the engine forward and choosing between dialog windows and the console.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/dialogs/dialogs.h"

struct hier;
struct atom;

// The busy refusal: in the background while a drag is tracked or received, a dialog command shows
// nothing and puts result text 70 into the result. True when it refused.
bool dialogrefused();
// The expression (or, with plainword, the one operand whose plain word is its own text) at the
// tokens, as a text of at most 255 bytes; *used counts its tokens.
short operandtext(hier* context, atom* atoms, const char* source, Handle variables, bool plainword, long* used,
                  Str255 out);
// The optional `at <point>` and `without cancel` clauses, in that order: h and v stay −1 without
// a point, `without cancel` sets the global `withoutcancel`. *used counts the tokens read.
short placementclauses(hier* context, atom* atoms, const char* source, Handle variables, long* used, short* h,
                       short* v);
// Empties `the result`.
void emptyresult();
// A dialog cancelled: result text 1 ("Cancel") into the result and `it` empty; 0 or an error.
short cancelledtoit(Handle variables);
// The item a chooser gave to `it` as its full path, a folder's (withcolon) ending in a colon; 0 or
// an error.
short chosenpathtoit(ConstStr255Param name, SInt16 volume, SInt32 folder, bool withcolon, Handle variables);
// The current window's look around a dialog: inactive while it is up.
void dimcurrentwindow(bool dim);
// Ends a dialog window: disposes of it and makes the port current again that was current before;
// when that port's pen is visible, the current window is drawn again whole.
void enddialog(DialogRef dialog, GrafPtr saved);
// Asks for the person's attention before a dialog: the engine comes to the front.
void bringengineforward();
// True when dialogs have no display to show their windows on and go to the console.
bool dialogsonconsole();
