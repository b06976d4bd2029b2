// The file kinds of incoming text and documents: the type an extension stands for (the keys of the
// current drag choose for HTML files and web archives), and a file's own type and extension.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/mactypes.h"

// The file type for text import of an extension with its dot (length-prefixed), 0 when unknown.
OSType FileTypeFromExtension(ConstStr255Param extension);
// The type of a file name's extension (from its last dot), 0 when it has none.
OSType FileExtensionToType(ConstStr255Param name);
// A file's type and creator (as the catalog keeps them) and its extension with its dot (empty when
// it has none); kind and content type stay empty. Each out may be null. 0 or the catalog's error,
// the outs then untouched.
OSStatus FSTypeAndExtension(const FSRef* ref, OSType* type, OSType* creator, StringPtr extension, StringPtr kind,
                            StringPtr contenttype);
