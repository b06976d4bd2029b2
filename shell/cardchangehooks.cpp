// The table of services that card changes reach in subsystems not part of this build, on its own
// so that reading an entry links nothing of the card switch.
#include "shell/cardchangeroutes.h"

cardchangeroutes cardchangehooks{};
