// The script forms of insert and remove: an object's script put into or taken out of the front or
// back scripts of the message path (or the editor's), and a whole slot set emptied.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

enum : short { kRemoveScript = 0, kInsertScript = 1 };

// The atoms start at `script` (script of object into|from [editor] front|back) or, removing, at
// `all` (all scripts from [editor] front|back; the running handler's own slot stays). 5 without
// `of`, 46 without `from`, 114 without `into`, 2 for another slot name; the reference's errors.
short lowusing(hier* context, atom* atoms, const char* source, Handle variables, short mode);
