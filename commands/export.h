// export: field text to document files, and the current card or a picture object's image to
// image files, the clipboard or a container.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// export text of|in field to format file path
// export [raw|transparent] card|picture of object [from point to point] to … | into container [as …]
// 0 or a script error number (the table at the top of export.cpp).
short comexport(hier* context, atom* atoms, const char* source, Handle variables);
