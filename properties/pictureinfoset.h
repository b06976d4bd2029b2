// Setting the picture info of picture objects: `pictureInfo` from key=value lines (the form the
// getter writes), or key=value pairs written in the statement itself; and the single picture
// properties (aspect, clickThrough, clickThroughLevel, destRect, dontCacheBits, magnify, opColor,
// quad, rotation, sourceRect, and opacity of an object), each run as a pictureInfo statement of
// one key.
//
// Keys, each optionally followed by `=`: imageRect and destRect (a rectangle, read and ignored:
// both follow from the picture and the aspect), sourceRect (a rectangle), aspect (clip, fit,
// fill, center, repeat, or reset: fill with the object resized to its picture), clickThrough and
// dontCacheBits (booleans), clickThroughLevel (0..255), opacity (0..100), opColor (three numbers
// with commas), magnify (a number), rotation (degrees, the remainder by 360 with its sign), quad
// (four points), and filters, pictPath and pictData (evaluated and ignored). Another key gives 2.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct PictInfo;

// set [the] pictureInfo of object to value: 11 for an object that is not a spot; an object
// without picture info is left alone and it is no error.
short setpictureinfo(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// set [the] property of object to value for the single picture properties: 7 without `to`.
short spotgrcproc(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// Parses keys into the change record (its change mask cleared first). textmode 1: the atoms of a
// tokenized text, a key a line, ended by the end of the text; 0: a statement's atoms, keys one
// after another, ended by the statement's end. 0 or the first error.
short lowsetpictureinfo(hier* context, atom* atoms, const char* source, Handle variables, PictInfo* change,
                        SInt16 textmode);
