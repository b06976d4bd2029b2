// The engine without the property listing of objects: there is no listing to give.
#include "commands/functions.h"
#include "properties/spotlistingseams.h"

short GetSpotProps(const objread*, fred*) { return kFunErrNotFunction; }
