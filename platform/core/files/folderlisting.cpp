// Folder items in a stable order, sidecars left out.
#include "platform/core/files/folderlisting.h"

#include "platform/core/files/appledouble.h"

#include <dirent.h>

#include <algorithm>

std::vector<std::string> FolderItemNames(const std::string& posixFolder) {
  std::vector<std::string> names;
  DIR* dir = opendir(posixFolder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || IsSidecarName(name)) continue;
    names.push_back(std::move(name));
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}
