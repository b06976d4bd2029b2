// The connection to the X11 display the toolkit runs on. Inside the platform layer only.
#pragma once

#include <xcb/xcb.h>

// Null without an X11 display (offscreen, other platforms).
xcb_connection_t* X11Connection();
