// The wait for a window at start-up: events from other programs are handled until one opens a
// window, and the events deferred while a locating dialog was up are handled again.
#pragma once

// Returns true once a card window is open and no event waits deferred; false when no window is
// open and no event can come to open one. A signal asking the program to end ends it here.
bool waitforwindow();
