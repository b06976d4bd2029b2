// The sounds a film plays on the way down and up of its frames: an open sound, or a sound of the
// store held for the length of the play.
#pragma once

#include "media/sound/soundqueue.h"

struct hier;
struct atom;

// The channels of a film's down and up sounds.
inline constexpr int kFilmDownChannel = 6, kFilmUpChannel = 7;

// The sound name at the atoms (*used: the atoms it took): 0 with the entry filled from the open
// sounds (its object fetched once more), from the current project or the shared file (kept 0),
// or left empty when there is no such sound; 37 when memory is short, or an expression's error.
short getsound(hier* context, atom* atoms, const char* source, Handle variables, long* used, opensoundentry* out);
// The same for a name already evaluated.
short findfilmsound(ConstStr255Param name, opensoundentry* out);
// Plays the entry's sound on the channel from its start; an empty entry or data that does not
// play is silence.
void startfilmsound(const opensoundentry& sound, int channel);
// Silences the channel (nothing when no sound was ever played).
void stopfilmsound(int channel);
// Hands the entry's object back to the cache and empties the entry.
void releasefilmsound(opensoundentry* sound);
