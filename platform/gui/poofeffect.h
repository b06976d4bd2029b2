// The disappearing-item animation: a puff of smoke that swells and fades where an item went.
#ifndef KESTRAVOX_PLATFORM_GUI_POOFEFFECT_H
#define KESTRAVOX_PLATFORM_GUI_POOFEFFECT_H

#include <cstdint>

// Plays the animation centred on x,y of the main screen, with y counted upwards from the
// screen's bottom edge, width by height pixels (0 in either: the standard 48). Effects other
// than 10 show nothing. Returns at once; the animation runs in the event loop and closes itself.
void playanimationeffect(int32_t effect, float x, float y, float width, float height);

#endif
