// Item paths, catalog names and error codes of the file calls.
#include "platform/core/files/items.h"

#include "platform/core/files/appledouble.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/files/nodes.h"
#include "platform/core/files/volumes.h"
#include "platform/core/files/nametext.h"
#include "platform/core/utf.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

OSErr OSErrFromErrno(int error) {
  switch (error) {
    case ENOENT: return fnfErr;
    case ENOTDIR: return dirNFErr;
    case EEXIST: return dupFNErr;
    case ENOTEMPTY: return fBsyErr;
    case EBUSY: return fBsyErr;
    case EACCES: case EPERM: return permErr;
    case EROFS: return vLckdErr;
    case ENOSPC: case EDQUOT: return dskFulErr;
    case ENAMETOOLONG: return bdNamErr;
    case EMFILE: case ENFILE: return tmfoErr;
    case ENOMEM: return memFullErr;
    case EISDIR: return paramErr;
    default: return ioErr;
  }
}

OSErr FolderPath(SInt16 volume, SInt32 folderId, std::string* posixPath) {
  if (volume == 0) {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return ioErr;
    if (folderId == 0) {
      *posixPath = buffer;
      return noErr;
    }
    volume = VolumeOfPosixPath(buffer).vRefNum;
  }
  if (!FindVolume(volume)) return nsvErr;
  if (folderId == 0) folderId = fsRtDirID;
  auto path = PathOfNode(volume, UInt32(folderId));
  struct stat st {};
  if (!path || stat(path->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dirNFErr;
  *posixPath = *path;
  return noErr;
}

OSErr PathOfRef(const FSRef* ref, std::string* posixPath) {
  if (ref == nullptr || ref->node == 0) return errFSBadFSRef;
  if (!FindVolume(ref->volume)) return nsvErr;
  auto path = PathOfNode(ref->volume, ref->node);
  if (!path) return fnfErr;
  *posixPath = *path;
  return noErr;
}

OSErr RefForPath(const std::string& posixPath, FSRef* ref) {
  SInt16 volume = VolumeOfPosixPath(posixPath).vRefNum;
  auto node = NodeIdForPath(volume, posixPath);
  if (!node) return fnfErr;
  *ref = FSRef{volume, 0, *node};
  return noErr;
}

std::string PosixNameFromMacRoman(std::string_view macRomanName) {
  return SwapNameSeparators(PosixFileText(macRomanName));
}

std::string MacRomanNameFromPosix(std::string_view posixName) { return MacRomanFileText(SwapNameSeparators(posixName)); }

std::string PosixNameFromUnicode(const UniChar* units, UniCharCount count) {
  return SwapNameSeparators(UTF16ToUTF8(std::u16string(units, units + count)));
}

bool UnicodeNameFromPosix(std::string_view posixName, HFSUniStr255* name) {
  const std::u16string text = UTF8ToUTF16(SwapNameSeparators(posixName));
  if (text.size() > 255) return false;
  name->length = UInt16(text.size());
  std::copy(text.begin(), text.end(), name->unicode);
  return true;
}

bool IsBadCatalogName(std::string_view posixName) {
  return posixName.empty() || posixName == "." || posixName == ".." ||
         posixName.find('/') != std::string_view::npos || posixName.find('\0') != std::string_view::npos ||
         IsSidecarName(std::string(posixName));
}

std::string LastComponent(const std::string& posixPath) {
  auto slash = posixPath.rfind('/');
  return slash == std::string::npos ? posixPath : posixPath.substr(slash + 1);
}

std::string ParentPath(const std::string& posixPath) {
  auto slash = posixPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return posixPath.substr(0, slash);
}

bool IsLocked(const struct stat& st) { return !S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR) == 0; }

bool VolumeIsReadOnly(const std::string& posixPath) {
  struct statvfs info {};
  if (statvfs(posixPath.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0) return true;
  return VolumeOfPosixPath(posixPath).readOnly;
}
