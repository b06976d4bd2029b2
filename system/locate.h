// Locating a project file that is not open: a full path, a path from the default folder (the
// current project's for paths beginning with ':'), or a bare name in the default folder and then
// in the remembered folders. A file qualifies by its Finder type ('TQAx', 'TQBx'), its creator
// ('TQAx') or its name's extension (kv45, kp45, proj, project).
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

// The step that asks the user where the file is; null (headless) means not found.
struct locateservices {
  short (*askuser)(ConstStr255Param name, SInt16* volume, SInt32* folderid, StringPtr found);
};
extern locateservices locatehooks;

// 0 with the volume, folder id and name of the file; 62 when it cannot be located.
short findfile(Handle path, SInt16* volume, SInt32* folderid, StringPtr name);
// A path of at most 255 bytes without long components: the same search.
short shortfindfile(ConstStr255Param path, SInt16* volume, SInt32* folderid, StringPtr name);
// 1 when the item is a file that qualifies as a project.
short isprojectfile(SInt16 volume, SInt32 folderid, ConstStr255Param name);
// The name ends in a project file's extension (.kv45, .kp45, .proj, .project), case aside.
bool hasprojectextension(std::string_view name);
// The folders searched for bare names after the default one, most recent first.
void rememberfolder(SInt16 volume, SInt32 folderid);
