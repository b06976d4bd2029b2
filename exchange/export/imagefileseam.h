// The image-file writer of the export code, reached through this entry, filled by that module
// when it is built; while it is empty a picture cannot be written to a file (124, not available).
#pragma once

#include "platform/core/mactypes.h"

struct imagefileservices {
  // A picture file for the type 'PICT' (512 zero bytes, then the data); any other type writes
  // the data alone. 0 or a script error number.
  short (*newimagefile)(Handle path, Handle data, OSType type);
};

inline imagefileservices imagefilehooks{};
