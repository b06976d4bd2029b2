// The engine without native controls: no spot has a live control to put down or dispose of.
#include "render/controlseams.h"

void putdowncontrols(Handle) {}
void dumpspotcontrol(spot*) {}
