// The selected lines of a list field, as `hilitedLines` reads them.
#pragma once

struct spot;
struct fred;

// The row numbers (from 1) of the selected cells, joined by commas, into a new text; a field
// without its list record is read through a temporary one. 0, or 43 for no list field.
short lowcells(spot* s, fred* value);
