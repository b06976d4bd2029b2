// What the getters and setters of object properties share: the object a property phrase names,
// the spot a descriptor holds, reporting its change and redrawing it where it is shown.
#pragma once

#include "platform/core/mactypes.h"
#include "shell/windowentry.h"
#include "textengine/txtypes.h"

struct hier;
struct atom;
struct objread;
struct spot;

// [the] property of reference: resolves the reference into the descriptor (a chunk of a field
// names the field; `item` that is no chunk names a menu item); *used covers the whole phrase.
// 5 when `of` does not follow the property word, else 0 or the parsers' error.
short propertyobject(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* d);
// [the] property of|in reference, the reference read as `dofront` reads it (readofobject: a
// chunk of a field names the field with the chunk flag set, a chunk of another container only
// sets the flag, `item` that is no chunk names a menu item).
// 5 when `of` does not follow the property word, else 0 or the reader's error.
short referencedobject(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* d);
// The atom after the property word of a phrase at `the` or at the property word.
atom* afterpropertyword(atom* atoms);

// The spot a descriptor of kind refspot names, in its list.
spot& namedspot(const objread& d);
// Lays a text field's record out again for the spot's rectangle, pen and margins and stores the
// spot; false when the field services are not present.
bool laytextout(const objread& d, spot& s, TXHandle rec);
// The descriptor's spot belongs to its background.
bool inbackground(const objread& d);
// Reports the change of the spot's card or background to the object cache.
void spotchanged(const objread& d);

// The window of the descriptor is open and shows the descriptor's card (for a background spot,
// a card of that background): its entry in *open.
bool windowshowsobject(const objread& d, wind* open);
// The same, and the spot is visible or its window shows invisible objects.
bool spotonscreen(const objread& d, wind* open);
// Redraws the spot's drawn rectangle in its window (drawedit, without the whole redraw module).
void redrawspot(const objread& d);
// Redraws the union of two drawn rectangles of the entry's window.
void redrawunion(wind* entry, const Rect& before, const Rect& after);

// A changed item shows again: the menu bar rebuilt (not redrawn) when its menu is installed, the
// dock menu rebuilt when it is the dock menu.
void rebuilditemmenus(objread& d);

// Closes the editors that hold the descriptor's spot: painting (its error), text-graphic editing,
// and with field set the open field when it is this one (its result). 0 otherwise.
short putdowneditors(const objread& d, bool field);
