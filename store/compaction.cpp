// Compaction into a copy beside the project file, renamed over it when complete.
#include "store/compaction.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/files/items.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/projectrecord.h"
#include "store/storefile.h"

namespace {

// Removes the copy unless it was renamed over the project.
struct scratchcopy {
  std::filesystem::path path;
  bool kept = false;
  ~scratchcopy() {
    std::error_code ignored;
    if (!kept) std::filesystem::remove(path, ignored);
  }
};

OSErr compactcopy(SInt16 volume, SInt32 folderid, ConstStr255Param name) {
  file* copy = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (copy == nullptr) return memFullErr;
  OSErr error = openstar(volume, folderid, name, copy);
  if (error == noErr) {
    error = compactstar(copy);
    copy->dirty = 1;
    if (error == noErr) error = flushstar(copy);
    const OSErr closed = closestar(copy);
    if (error == noErr) error = closed;
  }
  DisposePtr(reinterpret_cast<Ptr>(copy));
  return error;
}

}  // namespace

OSErr compactproject(file* f) {
  // The copy must start from the header of what is in memory, written or not.
  f->dirty = 1;
  if (const OSErr error = flushstar(f)) return error;
  std::string original;
  if (const OSErr error = PathOfRef(&f->fs.ref, &original)) return error;
  Str255 name;
  std::memcpy(name, f->fs.fsspec.name, size_t(f->fs.fsspec.name[0]) + 1);
  const std::string copyname = "." + std::string(PascalView(name)) + ".compacting";
  if (copyname.size() > 255) return bdNamErr;
  scratchcopy scratch{std::filesystem::path(original).parent_path() / copyname};
  std::error_code failure;
  std::filesystem::copy_file(original, scratch.path, std::filesystem::copy_options::overwrite_existing, failure);
  if (failure) return ioErr;
  Str255 scratchname;
  SetPascal(scratchname, copyname);
  if (const OSErr error = compactcopy(f->fs.volume, f->fs.folderid, scratchname)) return error;
  // The project's own fork still reads the old file until it is opened again on the new one.
  std::filesystem::rename(scratch.path, original, failure);
  if (failure) return ioErr;
  scratch.kept = true;
  const SInt16 volume = f->fs.volume;
  const SInt32 folderid = f->fs.folderid;
  if (fsclosestar(&f->fs) != 0) return ioErr;
  return openstar(volume, folderid, name, f);
}
