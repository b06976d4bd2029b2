// The result text: file-system errors and tolerated version errors reported through `the result`.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

// The text becomes `the result`; 0, 37 on a shortage (the result unchanged), 1 when there is no
// result handle.
short setresult(std::string_view text);

// Puts result text 110, with the code in its integer placeholder, into the result; 0, 37 on a
// shortage, 1 when there is no result handle.
short resultfilesystemerr(OSErr code);
// The codes -30873 and 124 count as success (result text 82 goes into the result): 0. Any other
// code is returned unchanged.
OSErr maskBadOSVersionErr(OSErr code);
