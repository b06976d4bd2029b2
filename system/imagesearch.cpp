// The folders a bare image name is looked for in.
#include "system/imagesearch.h"

#include "platform/core/files/catalog.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "store/projectrecord.h"
#include "system/filerefs.h"

#include <array>
#include <cstring>

std::string findimagename(std::string_view name) {
  if (name.empty() || name.size() > 255) return {};
  Str255 pascal;
  pascal[0] = UInt8(name.size());
  std::memcpy(pascal + 1, name.data(), name.size());
  const auto& g = mainglobals;
  const bool standalone = settingsword(kSettingsStandalone) != 0;
  const file* project = g.current.project;
  const std::array<folderref, 5> folders{
      project ? folderref{project->fs.volume, project->fs.folderid} : folderref{},
      standalone ? folderref{g.appvref, g.appdirid} : folderref{},
      folderref{g.defaultvolume, g.defaultfolder},
      g.picturesfolder,
      standalone ? folderref{} : g.extrafolder,
  };
  for (const folderref& folder : folders) {
    if (folder.vref == 0 && folder.dirid == 0) continue;
    FSRef ref;
    if (FSMakeFSRef(folder.vref, folder.dirid, pascal, &ref) != noErr) continue;
    FSCatalogInfo info{};
    if (FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) != noErr ||
        (info.nodeFlags & kFSNodeIsDirectoryMask))
      continue;  // a folder of that name is no image
    UInt8 path[4096];
    if (FSRefMakePath(&ref, path, sizeof path) == noErr) return reinterpret_cast<const char*>(path);
  }
  return {};
}
