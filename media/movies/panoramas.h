// Panorama movies: no player of this system shows panoramas or object movies with their nodes
// and hot spots, so every movie is an ordinary one, and the panorama words answer so.
#pragma once

#include "platform/core/mactypes.h"

struct moov;

// The panorama property words.
bool panoramaproperty(SInt16 word);
// The result text a panorama property, nudge or trigger gives (69 while panoramas are
// unavailable, 68 for a movie that is no panorama).
short panoramaanswer(const moov& record);
