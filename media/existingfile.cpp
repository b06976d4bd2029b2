// The POSIX path of a file in a folder, when the file exists there.
#include "media/existingfile.h"

#include "system/filerefs.h"

bool existingfile(SInt16 volume, SInt32 folder, ConstStr255Param name, std::string* path) {
  UInt8 buffer[4096];
  if (FSMakePath(volume, folder, name, buffer, sizeof buffer) != noErr) return false;
  *path = reinterpret_cast<const char*>(buffer);
  return true;
}
