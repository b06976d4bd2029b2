// The picture of picture objects (graphics of styles 100-102, 104, 106 and 107, and imageWell
// buttons): set from a source named by the value's first word, and moved between graphics.
//
// Sources: none or empty (cleared); data and a picture resource of the project; resource and a
// picture resource of the open resource files or, with `of [file] path`, of that file; clipBoard
// (its picture flavor); display and the image bytes themselves, optionally `as` a type word;
// ref [file] and a path kept by reference; pictData of another object (a copy); pictData ... from
// a graphic (moved, the source left without one); file and a path, or any other expression as a
// path, read by the image importers. A picture of fewer than 10 bytes clears the object's. Soft
// failures leave a result text and change nothing: 15 no such project picture, 46 no such
// resource or no picture on the clipboard, 14 an image the importers cannot read, 56 no file.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct objread;

// set [the] pictData|picture of object to source.
short setpicturedata(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);

// Stores the handle as the picture of the descriptor's spot: kind 1 picture data, 0 a path
// text; kind 1 without a handle clears the picture. The handle is taken in every case and the
// descriptor released. 0, 112 an object that cannot hold a picture, 37 memory.
short lowsetpicturedata(objread* d, Handle picture, short kind);
// Gives the descriptor's graphic the alt list (picture, picture info and filters) of another
// object, whose id was sourceid, in place of its own. 0 with the list taken and the descriptor
// released; 112 for an object that cannot take it: the list is then the caller's again and the
// descriptor still held.
short lowmovepicturedata(objread* d, Handle alts, SInt32 sourceid, SInt32 targetid, short kind, short redraw);
// Moves the picture of one graphic of a card's (descriptor kind card) or background's list to
// another; the descriptor stays the caller's. 0, 185 for a spot that is not a graphic, 112 for
// one that cannot hold a picture, 151 for a source without picture; on an error both keep what
// they had.
short shufflepicture(objread* d, SInt16 sourceindex, SInt16 targetindex, short redraw);
