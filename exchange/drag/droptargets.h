// Which object under a drag may take it: shape tests on one object and the searches of a card
// window's objects for a field or picture target.
#pragma once

#include "store/objectrecords.h"
#include "textengine/txtypes.h"

// The point (card coordinates) lies on the object's shape; an invisible object is never hit
// unless the current window shows invisible objects.
Boolean lowinsidespot(const spot& s, Point where);
// The object is a shape graphic that takes drops and the point lies on it.
Boolean lowinpicturespot(const spot& s, Point where);
// The searches: on success the object found is copied into gTargetObj and its list, index (and
// record) given; nothing is given on failure. The point is global.
Boolean DragIsInOpenField(Point where, Handle* list, SInt16* index, TXHandle* rec);
Boolean DragIsInOtherField(Point where, Handle* list, SInt16* index, TXHandle* rec);
Boolean DragIsInPictureDataContainer(Point where, Handle* list, SInt16* index);
// The topmost object the point (local) hits, card list then background list, passing over the
// object being dragged out of this window; false when none.
Boolean topspotunder(Point local, Handle* list, SInt16* index);
