// The printer and paper words: read as argument-less functions, set as global properties.
#pragma once

#include "platform/core/mactypes.h"

#include <string>

struct fred;

// The value of a printing word; modifier is tkinches, tkname or 0 for paperSize(s). 0 or an error.
short printervalue(SInt16 word, SInt16 modifier, fred* value);

short setprintorientation(SInt16 word);
short setprintrange(SInt32 first, SInt32 last);
short setprintcopies(SInt32 count);
short setprinter(ConstStr255Param name);
short setpapersize(ConstStr255Param text);

// The name list 205 gives a paper of width by height points (either way round, within two
// points); 1 with the name, else 0 with an empty name.
short pixelstosizename(short listid, Point size, StringPtr name);
// The paper size text of width by height: "612x792", in inches "8.50x11.00", or the list's name
// ("Custom" when none).
std::string papersizetext(double width, double height, SInt16 modifier);
