// What the window code calls of the project life cycle: declared here with the signature that
// module gives it, and defined by it (tests bring doubles).
#pragma once

// Closes the current window with its closing messages; the last window also quits.
void closewindow();
