// What menu choices need of window management: declared here for it, which defines them (tests
// bring doubles).
#pragma once

struct wind;

// The frontmost visible card window, else the frontmost visible floating one, else the frontmost
// card window, else the frontmost floating one; null when there is none.
wind* topwindow();
// The current window's open-window entry, null when no window is open.
wind* currentwindow();
