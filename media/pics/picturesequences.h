// Picture sequences: cards recorded frame by frame into a PICS file (a file of type 'PICS' whose
// resource fork holds 'PICT' 128, 129 … in recording order) and played back as a flip-book.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// open pics [file] path [at rect], with the atoms at pics.
short openpics(hier* context, atom* atoms, const char* source, Handle variables);
// record pics: the current card as one more frame.
short recordpics(hier* context, atom* atoms, const char* source, Handle variables);
// close pics [file]; without atoms (every file closed) silent when none is open.
short closepics(hier* context, atom* atoms, const char* source, Handle variables);
// play pics [file] path {frame n | repeat forever | repeat n [times] | at point | fast | slow |
// very fast | very slow | keep picture | until click | until mouse}.
short playpics(hier* context, atom* atoms, const char* source, Handle variables);
void installpicturesequences();
