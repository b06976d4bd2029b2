// The POSIX path of a file in a folder, when the file exists there.
#include "media/existingfile.h"

#include "platform/core/files/catalog.h"
#include "system/filerefs.h"

bool existingfile(SInt16 volume, SInt32 folder, ConstStr255Param name, std::string* path) {
  FSRef ref{};
  if (FSMakeFSRef(volume, folder, name, &ref) != noErr) return false;
  UInt8 buffer[4096];
  if (FSRefMakePath(&ref, buffer, sizeof buffer) != noErr) return false;
  *path = reinterpret_cast<const char*>(buffer);
  return true;
}
