// Whether a path names an existing folder, and which.
#include "system/dirthere.h"

#include "platform/core/files/filetypes.h"
#include "system/filerefs.h"
#include "system/longpaths.h"

short dirthere(Handle path, SInt32* folderid, SInt16* volume) {
  Str255 name{};
  SInt16 parentvolume = 0;
  SInt32 parent = 0;
  if (path == nullptr || decomposepath(path, name, &parentvolume, &parent, nullptr) != 0) return 0;
  FSRef ref{};
  if (name[0] == 0) {
    ref = FSRef{parentvolume, 0, UInt32(parent)};
  } else if (!isfolder(name, parentvolume, parent) || FSMakeFSRef(parentvolume, parent, name, &ref) != noErr) {
    return 0;
  }
  *volume = ref.volume;
  *folderid = SInt32(ref.node);
  return 1;
}
