// Fills the routes by which start-up (its handlers, the launch's events, the wait for a window),
// the send command, the address property and the dialogs reach the Apple event handling.
#pragma once

void installappleevents();
