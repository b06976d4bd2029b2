// The files that scripts open for reading and writing (open file, read from file, write to file,
// close file, write to console), and the closing of every file scripts and recorders hold open.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// open file path / close file path, with the atoms at file.
short openfilex(hier* context, atom* atoms, const char* source, Handle variables);
short closefilex(hier* context, atom* atoms, const char* source, Handle variables);
// read from file path [at offset] for count | until end | until eof | until char, at read.
short comread(hier* context, atom* atoms, const char* source, Handle variables);
// write value to|after console | file path [at start|end|eof|offset], at write.
short comwrite(hier* context, atom* atoms, const char* source, Handle variables);
// The expression at atoms[*at] as a new text handle (the caller's), *at moved past it; 0, 37
// or the expression's error.
short evaluatetext(hier* context, atom* atoms, const char* source, Handle variables, long* at, Handle* text);
// Connects open file and close file.
void installuserfiles();
// Closes every user file that scripts opened, the picture-sequence recording file and the movie
// being recorded; always 0.
short closealluserfiles();
