// Release of what the global record holds, at quit and on the fatal-error paths.
#pragma once

// Shows the menu bar, releases the settings record and the directory list, and closes the open
// resource files above the application's own (writing their changes). fatal: 1 on the fatal-error, start-up-error and
// open-failure paths, 0 on quit.
void dumpglobs(short fatal);
