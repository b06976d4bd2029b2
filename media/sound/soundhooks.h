// Putting the sound, tune and speech services where the engine calls them.
#pragma once

void installsoundhooks();
