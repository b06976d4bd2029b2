// Fills the routes by which start-up, the send command, the address property and the dialogs
// reach the Apple event handling.
#pragma once

void installappleevents();
