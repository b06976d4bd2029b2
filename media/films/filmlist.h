// Films: pictures cut into a grid of equal frames (a filmstrip), each kept whole in an offscreen
// world from open film to close film, found by name case aside.
#pragma once

#include <vector>

#include "platform/gui/draw/gworld.h"

struct hier;
struct atom;

struct filmentry {
  SInt16 width = 0, height = 0;  // of one frame
  SInt16 columns = 0;            // frames per row of the strip
  SInt16 lastframe = 0;          // the frame count less one
  GWorldPtr world = nullptr;     // the whole strip
  Handle name = nullptr;
};

// Frame i (from 0) of the film: the i mod columns'th of the i div columns'th row.
Rect framerect(const filmentry& film, SInt32 index);
// The size of the frames and the grid a strip of the picture's frame gives: a size of 0 or less,
// or one beyond the strip, is the strip's.
filmentry cutstrip(const Rect& strip, SInt16 width, SInt16 height);

// The open film of the name, or null.
filmentry* findfilm(Handle name);

// open film [data | file | container] source [as name] [using size], with the atoms at film.
short openfilm(hier* context, atom* atoms, const char* source, Handle variables);
// close film name, with the atoms at film.
short closefilm(hier* context, atom* atoms, const char* source, Handle variables);
// Connects open film, close film and play film.
void installfilms();
