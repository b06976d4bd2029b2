// Speech recognition: the phrases the recogniser listens for.
#pragma once

#include "platform/core/mactypes.h"

// *phrases becomes a new handle holding the recogniser's phrases, one per line (empty while
// recognition is not open); null when no handle could be made.
void buildphrases(Handle* phrases);
