// Putting text into the message box.
#pragma once

struct fred;

// Shows the value's first line (up to the first return) in the message box: flag 0 as its text,
// nonzero as its status line. Without a display nobody sees the box, so the line of flag 0 also
// goes to standard output (UTF-8, then a line feed, flushed). The caller still releases the value.
void drawmessage(fred* value, short flag);
