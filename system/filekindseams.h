// The file kinds of incoming text and documents: the type an extension stands for (the keys of the
// current drag choose for HTML files and web archives).
#pragma once

#include "platform/core/mactypes.h"

// The file type for text import of an extension with its dot (length-prefixed), 0 when unknown.
OSType FileTypeFromExtension(ConstStr255Param extension);
// The type of a file name's extension (from its last dot), 0 when it has none.
OSType FileExtensionToType(ConstStr255Param name);
