// Movie files from script paths: the file a play opens (searched in the usual folders) and the file
// a recording creates.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

struct moov;

// Opens the movie the path names into the record (player, path, size, duration and box at 0,0):
// true, else false with result text 13 in `the result`.
bool moviefrompath(Handle path, moov* record);
// The file a recording at the path creates: true with its POSIX path, else false with result
// text 10.
bool moviecreatepath(Handle path, std::string* posix);
