// What the window code calls to end editing before another window takes the clicks: declared
// here with the signatures the field and paint editing give them, and defined there (tests bring
// doubles).
#pragma once

// Ends the editing of the open field, writing its text back; the closing message's result.
short putdownfield();
// Ends the tool and editing modes of the current window; 0 or an error.
short putdownmodes();
