// Speech recognition: the recognizer opened with a list of phrases, listening, and the phrases it
// hears sent to the current card as "speechHeard".
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// allowRecog set true: 1 when recognition is now open, else 0 with `the result` set.
SInt16 initspeechrecog();
// allowRecog set false: 1 when closed, else 0.
SInt16 closespeechrecog();
// recogPhrases set: the value's lines become the phrases; 0, the result text set on a refusal.
short setphrases(fred* value);
// *phrases becomes a new handle holding the recogniser's phrases, one per line (empty while
// recognition is not open); null when no handle could be made.
void buildphrases(Handle* phrases);
// start listening / stop listening, atoms at start or stop: 0 or a script error number.
short comlisten(hier* context, atom* atoms, const char* source, Handle variables);
// The recognition state text (recogState): an entry of string list 1008.
void getrecogstate(Str255 out);
// The idle step: each phrase heard goes to the current card as speechHeard.
void checkrecognition();
// Whether recognition is open (it is then polled by the idle task).
bool recognitionopen();
