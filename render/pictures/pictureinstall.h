// Hands the picture layer's routines to the subsystems that reach it through hooks: the memory
// guard's picture pass (cleanpicts), the global properties' cache purge (purgepictbuffer), the
// filters of the effect registry and the image import's search for bare names. Once at start-up.
#pragma once

void installpictures();
