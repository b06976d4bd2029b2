// A new project file: its store records, first window, background and card, written under a
// scratch name and renamed over the final name only once complete, so that replacing an existing
// project never loses it to a failure part-way.
#pragma once

#include "platform/core/mactypes.h"

// The file gets type 'TQAx' and the engine's owner signature as creator. An existing project file
// of the engine that is not locked is replaced; any other existing file or folder gives 44, as
// does a failure to create the store or a volume with 29999 free bytes or fewer.
short makeprojectfile(SInt16 volume, SInt32 folderid, ConstStr255Param name, short hideextension);
