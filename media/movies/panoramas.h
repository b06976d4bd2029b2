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
// The data of the 'CURS' resource of the number (with no name) or of the name, looked up in the
// project's resource book: a new handle, or null when the project has none.
Handle lowgetcursdata(const struct file* project, ConstStr255Param name, SInt16 number);
