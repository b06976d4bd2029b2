// Project locator: path resolution, the qualifying test, the remembered folders and the ask hook.
#include "system/locate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/asciitext.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "system/filerefs.h"

locateservices locatehooks{};

namespace {

constexpr short kNotLocated = 62;

struct folderref {
  SInt16 volume;
  SInt32 folderid;
};
std::vector<folderref> dirq;  // the remembered folders

bool hasprojectextension(ConstStr255Param name) {
  return ::hasprojectextension(std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
}

}  // namespace

bool hasprojectextension(std::string_view text) {
  const size_t dot = text.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string ext = AsciiLowered(text.substr(dot + 1));
  return std::string(",kv45,kp45,proj,project,").find("," + ext + ",") != std::string::npos;
}

namespace {

bool barename(Handle path) {
  return std::find(*path, *path + GetHandleSize(path), ':') == *path + GetHandleSize(path);
}

}  // namespace

short isprojectfile(SInt16 volume, SInt32 folderid, ConstStr255Param name) {
  FSSpec fsspec{};
  if (FSMakeFSSpec(volume, folderid, name, &fsspec) != noErr) return 0;
  FSRef ref{};
  FSCatalogInfo info{};
  if (FSpMakeFSRef(&fsspec, &ref) != noErr || FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) != noErr)
    return 0;
  const OSType type = info.finderInfo.fileType;
  return type == fourcc("TQAx") || type == fourcc("TQBx") || info.finderInfo.fileCreator == fourcc("TQAx") ||
         hasprojectextension(name);
}

void rememberfolder(SInt16 volume, SInt32 folderid) {
  std::erase_if(dirq, [&](const folderref& r) { return r.volume == volume && r.folderid == folderid; });
  dirq.insert(dirq.begin(), folderref{volume, folderid});
}

short findfile(Handle path, SInt16* volume, SInt32* folderid, StringPtr name) {
  SInt16 vol = 0;
  SInt32 dir = 0;
  if (decomposepath(path, name, &vol, &dir, nullptr) == 0 && isprojectfile(vol, dir, name)) {
    *volume = vol;
    *folderid = dir;
    return 0;
  }
  if (barename(path)) {
    for (const folderref& r : dirq)
      if (isprojectfile(r.volume, r.folderid, name)) {
        *volume = r.volume;
        *folderid = r.folderid;
        return 0;
      }
  }
  if (locatehooks.askuser != nullptr && locatehooks.askuser(name, volume, folderid, name) != 0) return 0;
  return kNotLocated;
}

short shortfindfile(ConstStr255Param path, SInt16* volume, SInt32* folderid, StringPtr name) {
  Handle h = NewHandle(path[0]);
  if (h == nullptr) return kNotLocated;
  BlockMoveData(path + 1, *h, path[0]);
  const short err = findfile(h, volume, folderid, name);
  DisposeHandle(h);
  return err;
}
