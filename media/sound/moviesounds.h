// Sound files played with no picture: the queue of 20 movie sounds and the looping one.
#pragma once

#include "platform/core/mactypes.h"

// Plays the sound file the path names (after the queued ones, or looping with forever): 0 when
// handled (failures reported in `the result`), 1 when the file cannot be found.
short lowplaymoovsnd(Handle path, bool forever);
// Whether a further movie sound must be refused: 20 wait, or a looping one plays already.
bool moviesoundsfull(bool forever);
bool moviesoundsqueued();
// The idle step: finished movie sounds released, the next started, the looping one restarted.
void checkmoviesounds();
void stopmoviesounds();
// The name of the movie sound playing now (queued first, then the looping one): false when none.
bool moviesoundname(Str255 out);
// The play time of that movie sound as movie time text, else empty (filePlayTime).
void getmoovfileplaytime(Str255 out);
