// Recording cards into a movie file: open movie, record movie and close movie.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// open movie [file] path [at rect] [with dialog], with the atoms at movie.
short openmovie(hier* context, atom* atoms, const char* source, Handle variables);
// record movie: the current card as one more frame.
short recordmovie(hier* context, atom* atoms, const char* source, Handle variables);
// close movie [file], with the atoms at movie.
short closemovie(hier* context, atom* atoms, const char* source, Handle variables);
// Ends the open recording: with finish its movie is written (when a frame was recorded). 0 or 139.
short lowclosemovie(bool finish);
// A recording is open.
bool recordingmovie();
