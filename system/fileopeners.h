// Opening a file named by volume, folder id and name: its data fork (aliases resolved) or its resource fork.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/mactypes.h"

// The name may be a partial path; an alias is replaced by its target. 0, or 227.
SInt32 resolvename(Str255 name, SInt16* volume, SInt32* folderid, FSRef* ref);
// With readwrite given: read-write when possible (*readwrite 1), else read-only (*readwrite 0).
// Without it: the current permission. 0, or a system error (-43 when the item cannot be resolved).
OSErr fsopenit(ConstStr255Param name, SInt16 volume, SInt32 folderid, SInt16* forknumber, FSRef* ref,
               SInt16* readwrite);
// The path handle receives the item's own name. 0, or 227.
SInt32 resolvelongname(Handle path, SInt16* volume, SInt32* folderid, FSRef* ref);
SInt32 fsopenres(ConstStr255Param name, SInt16 volume, SInt32 folderid, SInt16* resrefnum);

// A picture from a picture file (data after its 512-byte header) or, with resflag set, from a
// 'PICT' resource (by name when resname is not empty, else by id) of that file's resource fork,
// looked for in the given folder, then the application's folder, the desktop, the user's pictures
// and the extra folder. 0, 37 memory, 123 no picture file, 130 no picture resource.
SInt32 getpicture(Handle* picture, ConstStr255Param filename, SInt16 volume, SInt32 folderid, SInt16 resflag,
                  ConstStr255Param resname, SInt16 resid);
