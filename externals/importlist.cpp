// The import list ('STR#' 998): each string a four-character type followed by a resource name.
#include "externals/importlist.h"

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "store/fatal.h"
#include "store/namedresources.h"
#include "store/objectcache.h"
#include "store/resourcebook.h"
#include "store/storefile.h"
#include "system/projectfile.h"
#include "values/runtime.h"

namespace {

constexpr short kImportList = 998;
constexpr UInt32 kImportFlag = 1;

OSType listedtype(ConstStr255Param entry) {
  return OSType(entry[1]) << 24 | OSType(entry[2]) << 16 | OSType(entry[3]) << 8 | OSType(entry[4]);
}

// Moves one named resource of the current file into the store. The store copy it replaces goes
// only once the new one is stored, and the fork keeps the resource unless the store took it.
void importresource(file* project, OSType type, ConstStr255Param name) {
  Handle resource = Get1NamedResource(type, name);
  if (resource == nullptr) return;
  Handle book = nullptr;
  checkerr(getvir(project, storeresources, &book));
  const SInt32 older = nametoindex(project, book, type, name);
  checkerr(putvir(project, storeresources));
  if (addres(type, name, resource, project) == 0) {
    ReleaseResource(resource);
    return;
  }
  if (older >= 0) {
    checkerr(getvir(project, storeresources, &book));
    delresat(project, book, older);
    checkerr(putvir(project, storeresources));
    checkerr(flushstar(project));
  }
  RemoveResource(resource);
  if (ResError() == noErr) DisposeHandle(resource);
}

void importfromfork(file* project, short fork) {
  Handle list = Get1Resource(fourcc("STR#"), kImportList);
  if (list == nullptr) return;
  for (short index = 1;; ++index) {
    Str255 entry;
    GetIndString(entry, kImportList, index);
    if (entry[0] == 0) break;
    if (entry[0] < 4) continue;
    Str255 name;
    SetPascal(name, {reinterpret_cast<const char*>(entry) + 5, std::size_t(entry[0] - 4)});
    importresource(project, listedtype(entry), name);
  }
  RemoveResource(list);
  if (ResError() == noErr) DisposeHandle(list);
  UpdateResFile(fork);
}

}  // namespace

void initload(file* project) {
  if ((project->header.projectflags & kImportFlag) == 0 || islocked(project) != 0) return;
  const short current = CurResFile();
  const SInt16 openbefore = countresfiles();
  SInt16 fork = 0;
  if (fspopenresfile(project->fs.volume, project->fs.folderid, project->fs.shortname, fsRdWrPerm, &fork) == 0) {
    UseResFile(fork);
    importfromfork(project, fork);
    if (project->application == 0 && countresfiles() != openbefore) CloseResFile(fork);
    UseResFile(current);
  }
  // Tried once only, whatever became of it.
  project->dirty = 1;
  project->header.projectflags &= ~kImportFlag;
  checkerr(flushstar(project));
}
