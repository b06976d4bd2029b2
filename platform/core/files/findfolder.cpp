// The engine's special folders, from the XDG user folders and the environment.
#include "platform/core/files/findfolder.h"

#include "platform/core/files/homefolders.h"
#include "platform/core/files/items.h"
#include "platform/core/files/nodes.h"
#include "platform/core/files/userdirs.h"
#include "platform/core/files/volumes.h"
#include "platform/core/files/wholefile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct userfolder {
  OSType type;
  const char* xdgkey;    // key in user-dirs.dirs, or null
  const char* fallback;  // folder under $HOME when the key is absent
};

constexpr OSType kMusicType = (OSType(0xB5) << 24) | (OSType('d') << 16) | (OSType('o') << 8) | OSType('c');

constexpr userfolder kUserFolders[] = {
    {fourcc("desk"), "XDG_DESKTOP_DIR", "Desktop"},     {fourcc("docs"), "XDG_DOCUMENTS_DIR", "Documents"},
    {kMusicType, "XDG_MUSIC_DIR", "Music"},             {fourcc("pdoc"), "XDG_PICTURES_DIR", "Pictures"},
    {fourcc("mdoc"), "XDG_VIDEOS_DIR", "Videos"},
};

// The path without empty and "." segments, each ".." taking away the segment before it where
// there is one (a leading ".." stays, after the root too); "." for a relative path that comes to
// nothing, "" for "".
std::string cleanpath(std::string_view path) {
  if (path.empty()) return {};
  std::vector<std::string_view> kept;
  for (size_t at = 0; at <= path.size();) {
    const size_t slash = std::min(path.find('/', at), path.size());
    const std::string_view segment = path.substr(at, slash - at);
    at = slash + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == ".." && !kept.empty() && kept.back() != "..")
      kept.pop_back();
    else
      kept.push_back(segment);
  }
  std::string clean = path[0] == '/' ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) clean += '/';
    clean += kept[i];
  }
  return clean.empty() ? "." : clean;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string home() {
  const std::string value = UserHomeFolder();
  return cleanpath(value.empty() ? "/" : value);
}

bool isfolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and the parents it lacks; false with errno telling why (EEXIST when something
// other than a folder has the name).
bool makefolders(const std::string& path) {
  if (mkdir(path.c_str(), 0777) == 0) return true;
  if (errno == EEXIST) return isfolder(path);
  if (errno != ENOENT) return false;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0 || !makefolders(path.substr(0, slash))) return false;
  if (mkdir(path.c_str(), 0777) == 0) return true;
  return errno == EEXIST && isfolder(path);
}

// The value of a key of the user-folder file, cleaned.
std::optional<std::string> xdgvalue(std::string_view key) {
  const std::string config = UserConfigFolder();
  std::string text;
  if (!config.empty()) ReadWholeFile(config + "/user-dirs.dirs", &text);  // a missing file names no folder
  const std::optional<std::string> value = UserDirsValue(text, key, home());
  if (!value) return std::nullopt;
  return cleanpath(*value);
}

std::optional<std::string> folderpath(OSType type) {
  if (type == fourcc("temp") || type == fourcc("utmp")) {
    const std::string tmp = environment("TMPDIR");
    return tmp.starts_with('/') ? cleanpath(tmp) : "/tmp";
  }
  if (type == fourcc("usrs")) return cleanpath(home() + "/..");
  for (const userfolder& folder : kUserFolders)
    if (folder.type == type) return xdgvalue(folder.xdgkey).value_or(home() + "/" + folder.fallback);
  return std::nullopt;
}

}  // namespace

OSErr FindFolder(SInt16, OSType folderType, Boolean createFolder, SInt16* foundVRefNum, SInt32* foundDirID) {
  if (foundVRefNum == nullptr || foundDirID == nullptr) return paramErr;
  const std::optional<std::string> path = folderpath(folderType);
  if (!path) return fnfErr;
  if (!isfolder(*path)) {
    if (!createFolder) return fnfErr;
    errno = 0;
    if (!makefolders(*path)) return errno != 0 ? OSErrFromErrno(errno) : OSErr(ioErr);
  }
  const SInt16 volume = VolumeOfPosixPath(*path).vRefNum;
  const std::optional<UInt32> node = NodeIdForPath(volume, *path);
  if (!node) return fnfErr;
  *foundVRefNum = volume;
  *foundDirID = SInt32(*node);
  return noErr;
}
