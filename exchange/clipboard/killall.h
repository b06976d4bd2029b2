// Emptying every clipboard of the engine: at quit, and when another program took the clipboard.
#pragma once

// Closes whatever of the clipboard and drag state is still open before the program ends.
void killall();
