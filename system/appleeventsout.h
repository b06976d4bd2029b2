// Apple events out: request (ask a program to evaluate an expression, or read the event being
// handled), reply (answer it), the program form of send, notify, and the texts of their errors.
#pragma once

#include "platform/core/appleevents/descriptors.h"

struct hier;
struct atom;
struct fred;

short comrequest(hier* context, atom* atoms, const char* source, Handle variables);
short comreply(hier* context, atom* atoms, const char* source, Handle variables);
// send [file] M to program T [without reply | queue reply] [with C] [without reply]; the tokens
// from `program` on, M's value (released here) and the first token of M's expression.
short sendtoprogram(hier* context, atom* program, const char* source, Handle variables, fred* message, atom* messagestart,
             short fileflag);
// Asks to interact with the user (in the background: the desktop is asked for attention); a
// refusal goes into the result.
void notify(SInt32 ticks);
// The result text of an event error.
void aesetresult(OSErr error);
// The reply's answer into it of the variables (the result without them), then its error texts.
void extractdata(const AppleEvent* reply, Handle variables);
