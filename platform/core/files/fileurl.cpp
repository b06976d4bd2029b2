// File URLs as reference-counted POSIX paths.
#include "platform/core/files/fileurl.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/files/items.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <memory>

struct FileURL {
  std::string path;  // POSIX, UTF-8; absolute unless relative is set
  bool directory;
  bool relative;
  long references;
};

namespace {

std::map<const FileURL*, std::unique_ptr<FileURL>>& liveURLs() {
  static std::map<const FileURL*, std::unique_ptr<FileURL>> urls;
  return urls;
}

CFURLRef makeURL(std::string path, bool directory, bool relative) {
  auto url = std::make_unique<FileURL>(FileURL{std::move(path), directory, relative, 1});
  CFURLRef key = url.get();
  liveURLs()[key] = std::move(url);
  return key;
}

FileURL* live(CFURLRef url) {
  auto found = liveURLs().find(url);
  return found == liveURLs().end() ? nullptr : found->second.get();
}

}  // namespace

CFURLRef CFURLCreateWithFileSystemPath(std::string_view utf8Path, CFURLPathStyle style, bool isDirectory) {
  if (utf8Path.empty() || utf8Path.find('\0') != std::string_view::npos) return nullptr;
  std::string posix;
  if (style == kCFURLHFSPathStyle) {
    auto mapped = HFSPathToPosix(utf8Path);
    if (!mapped) return nullptr;
    posix = *mapped;
  } else {
    posix = std::string(utf8Path);
  }
  bool relative = posix.front() != '/';
  return makeURL(relative ? posix : CanonicalPosixPath(posix), isDirectory, relative);
}

CFURLRef CFURLCopyAbsoluteURL(CFURLRef url) {
  FileURL* u = live(url);
  if (u == nullptr) return nullptr;
  if (!u->relative) return makeURL(u->path, u->directory, false);
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return nullptr;
  return makeURL(CanonicalPosixPath(std::string(buffer) + "/" + u->path), u->directory, false);
}

std::optional<std::string> CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style) {
  FileURL* u = live(url);
  if (u == nullptr) return std::nullopt;
  if (style == kCFURLPOSIXPathStyle) return u->path;
  if (u->relative) {
    // A relative POSIX path in HFS form: each '/' a ':', each name swapped.
    std::string out = ":";
    std::string name;
    for (char c : u->path + "/") {
      if (c != '/') {
        name += c;
        continue;
      }
      if (name == "..") out += ":";
      else if (!name.empty() && name != ".") out += SwapNameSeparators(name) + ":";
      name.clear();
    }
    if (out.size() > 1 && out.back() == ':' && out[out.size() - 2] != ':') out.pop_back();
    return out;
  }
  return PosixPathToHFS(u->path);
}

CFURLRef CFURLCreateFromFSRef(const FSRef* ref) {
  std::string path;
  if (PathOfRef(ref, &path) != noErr) return nullptr;
  struct stat st {};
  bool directory = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return makeURL(path, directory, false);
}

bool CFURLGetFSRef(CFURLRef url, FSRef* ref) {
  FileURL* u = live(url);
  if (u == nullptr || ref == nullptr) return false;
  std::string path = u->path;
  if (u->relative) {
    CFURLRef absolute = CFURLCopyAbsoluteURL(url);
    if (absolute == nullptr) return false;
    path = live(absolute)->path;
    CFURLRelease(absolute);
  }
  if (IsBadCatalogName(LastComponent(path)) && path != "/") return false;
  return RefForPath(path, ref) == noErr;
}

std::optional<std::string> CFURLCopyLastPathComponent(CFURLRef url) {
  FileURL* u = live(url);
  if (u == nullptr || u->path == "/") return std::nullopt;
  return SwapNameSeparators(LastComponent(u->path));
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFURLRef url) {
  FileURL* u = live(url);
  if (u == nullptr) return nullptr;
  return makeURL(u->relative && u->path.find('/') == std::string::npos ? "." : ParentPath(u->path), true, u->relative);
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFURLRef url, std::string_view name, bool isDirectory) {
  FileURL* u = live(url);
  if (u == nullptr || name.empty()) return nullptr;
  std::string posixName = SwapNameSeparators(name);
  std::string path = u->path == "/" ? "/" + posixName : u->path + "/" + posixName;
  return makeURL(path, isDirectory, u->relative);
}

bool CFURLHasDirectoryPath(CFURLRef url) {
  FileURL* u = live(url);
  return u != nullptr && u->directory;
}

CFURLRef CFURLRetain(CFURLRef url) {
  if (FileURL* u = live(url)) ++u->references;
  return url;
}

void CFURLRelease(CFURLRef url) {
  FileURL* u = live(url);
  if (u != nullptr && --u->references == 0) liveURLs().erase(url);
}

long LiveFileURLCount() { return long(liveURLs().size()); }
