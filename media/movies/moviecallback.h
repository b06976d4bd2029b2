// The movie's time callback: "movieCallBack" once the movie's time passes the callback time.
#pragma once

#include "platform/core/mactypes.h"

struct moov;

// Arms (or, with allow false, drops) the record's callback; setting the flag it has does nothing.
void setallowcallbacks(moov& record, bool allow);
// A new callback time; an armed callback is armed again for it.
void setcallbacktime(moov& record, SInt32 time);
// The check of each pass: fires the callback of the movie of that id when its time was passed in
// either direction since the last check (the message may remove movies: the record is found again
// by id afterwards).
void checkmoviecallback(SInt32 id);
