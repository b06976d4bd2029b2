// Which items the file and picture choosers show.
#include "dialogs/chooserfilter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/core/files/catalog.h"
#include "platform/core/files/volumes.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"

namespace {

// Decides whether a chooser offers a path by gathering its folder flag, file type and name, then
// matching them against the caller's lists. Both tests go through factsof, which follows links.
// Only the file chooser has a second way for a link whose target can't be reached: it judges the
// recorded target's name. For a dialog that takes name patterns instead of a test, the extensions
// can be turned into patterns. No state is kept between calls.
struct itemfacts {
  bool folder = false;
  OSType type = 0;
  std::string name;  // UTF-8, the last component
};

std::string lastcomponent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the catalog says of the item a path names, following a link; false when it is gone.
bool factsof(const std::string& path, itemfacts* facts) {
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) return false;
  facts->folder = S_ISDIR(target.st_mode);
  // A link goes by its target's name.
  std::array<char, PATH_MAX> resolved{};
  facts->name = lastcomponent(realpath(path.c_str(), resolved.data()) != nullptr ? resolved.data() : path);
  // A folder needs no type, since both choosers show it whatever the lists say.
  if (facts->folder) return true;
  FSRef ref{};
  Boolean isfolder = false;
  FSCatalogInfo info{};
  // When the catalog can't answer, the type stays 0 and the name alone decides.
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &isfolder) == noErr &&
      FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) == noErr)
    facts->type = info.finderInfo.fileType;
  return true;
}

bool islink(const std::string& path) {
  struct stat own {};
  return lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
}

// The target a link recorded, made absolute from the link's folder.
std::string recordedtarget(const std::string& link) {
  std::array<char, 4096> buffer{};
  const ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  std::string target(buffer.data(), size_t(n));
  // A relative target is joined to the link's folder without being tidied: /a/b/link recording
  // ../x gives /a/b/../x.
  if (target.front() != '/') target = link.substr(0, link.find_last_of('/') + 1) + target;
  return target;
}

// A path under a mount folder of user disks whose disk is not mounted now.
bool onabsentvolume(const std::string& path) {
  static constexpr std::array<std::string_view, 4> kMountFolders{"/media/", "/run/media/", "/mnt/", "/Volumes/"};
  if (std::none_of(kMountFolders.begin(), kMountFolders.end(), [&](std::string_view f) { return path.starts_with(f); }))
    return false;
  // The added slash keeps /mnt/disk2 from counting as part of a volume mounted at /mnt/disk.
  for (const VolumeInfo& volume : MountedVolumes())
    if (volume.root != "/" && (path == volume.root || path.starts_with(volume.root + "/"))) return false;
  return true;
}

char upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

bool sametype(OSType a, OSType b) {
  // Compares the four characters of the code one byte at a time, so 'pict' equals 'PICT'.
  for (int shift = 0; shift < 32; shift += 8)
    if (upper(char((a >> shift) & 0xFF)) != upper(char((b >> shift) & 0xFF))) return false;
  return true;
}

bool typelisted(const std::vector<OSType>& types, OSType type) {
  // Type 0 stands for a file without a type and matches nothing, even if 0 is in the list.
  return type != 0 && std::any_of(types.begin(), types.end(), [&](OSType t) { return sametype(t, type); });
}

bool extensionlisted(const std::vector<std::string>& extensions, const std::string& name) {
  // Only the part from the last period counts: "a.tar.gz" is compared as ".gz".
  const size_t period = name.find_last_of('.');
  if (period == std::string::npos) return false;
  Str255 own;
  SetPascal(own, UTF8ToMacRomanLossy(name.substr(period)).substr(0, 255));
  return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) {
    Str255 given;
    SetPascal(given, e.substr(0, 255));
    return EqualString(own, given, false, true) != 0;
  });
}

bool listedfile(const chooserfilter& filter, const itemfacts& facts) {
  return facts.folder || typelisted(filter.types, facts.type) || extensionlisted(filter.extensions, facts.name);
}

}  // namespace

bool filechoosershows(const chooserfilter& filter, const std::string& posixpath) {
  itemfacts facts;
  if (factsof(posixpath, &facts)) return listedfile(filter, facts);
  if (!islink(posixpath)) return false;
  const std::string target = recordedtarget(posixpath);
  if (target.empty() || !onabsentvolume(target)) return false;
  // The file itself can't be read now, so there is no type to compare and only the extension is
  // left.
  return extensionlisted(filter.extensions, lastcomponent(target));
}

bool picturechoosershows(const std::vector<OSType>& imagetypes, const std::vector<std::string>& imageextensions,
                         const std::string& posixpath) {
  itemfacts facts;
  if (!factsof(posixpath, &facts)) return false;
  if (facts.folder || typelisted(imagetypes, facts.type)) return true;
  const size_t period = facts.name.find_last_of('.');
  if (period == std::string::npos) return false;
  // The period is dropped and the case lowered to suit the readers' list: "Photo.JPG" is looked up
  // as "jpg", which the list must hold in lower case.
  std::string extension = facts.name.substr(period + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
  return std::find(imageextensions.begin(), imageextensions.end(), extension) != imageextensions.end();
}

std::vector<std::string> extensionpatterns(const std::vector<std::string>& extensions) {
  std::vector<std::string> patterns;
  for (const std::string& extension : extensions) {
    // A lone period is passed over too; it would give "*.", a pattern without an extension.
    if (extension.size() < 2 || extension.front() != '.') continue;
    std::string pattern = "*.";
    for (const char c : MacRomanToUTF8(extension.substr(1))) {
      const unsigned char u = static_cast<unsigned char>(c);
      // Letters become a pair of cases, and wildcard characters are bracketed to stand for
      // themselves. Digits and the rest are copied: ".jp2" gives "*.[jJ][pP]2".
      if (std::isalpha(u) != 0)
        pattern += std::string("[") + char(std::tolower(u)) + char(std::toupper(u)) + "]";
      else if (c == '*' || c == '?' || c == '[' || c == ']')
        pattern += std::string("[") + c + "]";
      else
        pattern += c;
    }
    patterns.push_back(std::move(pattern));
  }
  return patterns;
}
