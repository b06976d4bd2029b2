// What the drag code asks of the file kinds, declared here with the signature the file-kind code
// gives it and defined by it (the program's stand-in knows no extension).
#pragma once

#include "platform/core/mactypes.h"

// The file type for text import of an extension with its dot (length-prefixed), 0 when unknown.
OSType FileTypeFromExtension(ConstStr255Param extension);
