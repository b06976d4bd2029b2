// What key handling calls of the paint and text-graphic editors and of the clear command.
// Declared here with the signatures those modules give them and defined by them (tests bring
// doubles); the text graphic's is tools/graphkey.cpp's, the clear command
// commands/editcommands.cpp's, the bitmap's tools/paintkeys.cpp's.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// A key typed into the paint text of the bitmap open for painting; a key typed into the text graphic
// being edited.
void bmapkey(UInt8 key);
void graphkey(UInt8 key);
// The clear command; null atoms (no argument) clear the current selection.
short comclear(hier* context, atom* atoms, const char* source, Handle variables);
