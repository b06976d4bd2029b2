// Running a picture object's filter list over its cached bits, and the one-source filters.
//
// The filters are one-source renderers of the effect registry (platform/gui/effects), found by
// the effect code of their description: 'blur' (3 x 3 box), 'edge' (the Laplacian, edges light
// on black), 'embs' (emboss about middle gray) and 'shrp' (sharpen); codes the registry does not
// know are skipped. An entry's description is its stored atom container, with a 'what' atom of
// the entry's effect code unless the container names its own. Entries that cannot be unflattened
// (also those without parameters) are removed from the spot's list; disabled entries, those of
// effect 0 and those whose parameters are no atom container are skipped.
#pragma once

#include "platform/core/atomcontainer.h"
#include "platform/core/draw/qdtypes.h"

struct spot;

// Registers the filters with the effect registry (once at start-up).
void installpicturefilters();
void runfilters(spot* s, PixMap* bits, const Rect& rect);
// One filter over the rectangle of a pixel map of any depth; false when the registry has no
// renderer for the description's code or the renderer failed.
bool applypicturefilter(const AtomList& description, PixMap* bits, const Rect& rect);
