// Files named to a property by path or bare name, followed through an alias.
#include "properties/aliasresolution.h"

#include <string_view>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "system/filerefs.h"
#include "system/pathforms.h"
#include "values/strings.h"

namespace {

constexpr short kErrNoFile = 227;

// The reference of the path, or of a bare name in the working folder.
bool reference(Handle path, FSRef* ref) {
  Handle copy = nullptr;
  if (handtonewh(path, &copy) != 0) return false;
  if (appendcharhand(copy, 0) != 0) {
    DisposeHandle(copy);
    return false;
  }
  bool found = hfspath2fsref(*copy, ref) == 0;
  const std::string_view name(*path, size_t(GetHandleSize(path)));
  if (!found && name.size() < 256 && name.find(':') == std::string_view::npos) {
    Str255 bare;
    SetPascal(bare, name);
    found = FSMakeFSRef(mainglobals.defaultvolume, mainglobals.defaultfolder, bare, ref) == noErr;
  }
  DisposeHandle(copy);
  return found;
}

}  // namespace

short resolvenamethrualias(Handle path) {
  FSRef ref{};
  if (!reference(path, &ref)) return kErrNoFile;
  Boolean folder = false;
  Boolean aliased = false;
  if (FSResolveAliasFile(&ref, false, &folder, &aliased) != noErr) return kErrNoFile;
  if (!aliased) return 0;
  Handle target = nullptr;
  if (FSRefMakeHFSPath(&ref, &target) != 0 || target == nullptr) return kErrNoFile;
  const short copied = handtohand(target, path);
  DisposeHandle(target);
  return copied == 0 ? 0 : kErrNoFile;
}
