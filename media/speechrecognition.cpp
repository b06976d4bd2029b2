// Speech recognition: the phrases the recogniser listens for.
#include "media/speechrecognition.h"

#include "platform/core/memory.h"

void buildphrases(Handle* phrases) {
  // No recogniser can be opened in this build, so its language model is never there and the
  // list stays empty.
  *phrases = NewHandle(0);
}
