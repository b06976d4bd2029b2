// The POSIX path of a file in a folder, when the file exists there.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

bool existingfile(SInt16 volume, SInt32 folder, ConstStr255Param name, std::string* path);
