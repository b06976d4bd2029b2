// The graphic content of theme buttons (image wells, bevel, round and push buttons): the icon a
// button's icon value names, by its content type, and the release of what a content record holds.
#pragma once

#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/draw/picture.h"
#include "render/renderers/iconresources.h"

struct spot;

// The icon value as an icon reference: a file type's system icon, the program's own icon family,
// the 'icns' resource of that id; null when none is found. The caller releases it.
void* lookupicon(SInt32 value);

// What a picture content (type 3) does with an inverted frame: image wells make it empty, bevel
// buttons keep it as stored.
enum class pictureframe { uninverted, kept };
// The colour icon of that number from the project or the shared file, else its 'cicn' resource;
// null when neither is found.
CIconHandle colouricon(SInt32 id);
// The 'PICT' resource of that id as a picture of its own, when the picture decoder reads it.
PicHandle resourcepicture(SInt32 id, pictureframe frame);
// The content record of the spot's icon by its content type: 0 or 5 an icon reference, 1 the
// icon suite of that id, 2 its colour icon, 3 its 'PICT' resource, 4 its black-and-white icon as
// a picture; kind 0 when none is found.
ControlButtonContentInfo iconcontent(const spot* s, pictureframe frame);
// Releases what a content record holds, by its kind; the record becomes none.
void releasecontent(ControlButtonContentInfo* content);
// The controls' plotter of the kinds only the engine decodes: an icon suite by resource id (found
// as icon suites are, each time it is drawn), a colour icon by id (as `colouricon` finds it) or as
// a record, scaled into the box.
Boolean plotownedcontent(const ControlButtonContentInfo* content, const Rect* box, SInt16 transform);
