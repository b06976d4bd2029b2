// Pictures turned into editable graphic objects: the picture is played in a private port whose
// drawing procedures gather each shape, line, text run and image into a selected graphic of the
// matching style, its colours as indexes of the object scrap's colour table, which the gathering
// fills from the picture (its first 8-bit image's table, else the default table). Picture
// comments bracket groups (group graphics of the objects inside), commented polygons, text blocks
// (one text graphic of several runs) and banded images (one bitmap over the bands).
#pragma once

#include "platform/gui/draw/picture.h"

// A new spot list of the picture's objects in drawing order (a fill followed by a frame of the same
// shape gives one object), group graphics holding their objects. Empty for a picture of 9 bytes or
// fewer, a damaged picture's objects up to the damage, empty again when memory ran out; null only
// when no list can be made.
Handle pictospot(PicHandle picture);
// The gathering of one picture into a new list in the current port, without the colour table's
// set-up; group graphics still hold their recorded pictures.
Handle getlayer(PicHandle picture);
// Turns the recorded pictures of the list's group graphics into nested lists, recursively.
void regroup(Handle list);
// Fills the emptied scrap colour table from the picture's first 8-bit image with a colour table;
// the caller provides the current port.
void extractclut(PicHandle picture);

// The transfer mode a gathered shape keeps for its verb and the port's pen mode.
SInt16 gatheredmode(GrafVerb verb, SInt16 penmode);
