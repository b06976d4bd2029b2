// File operations by path: delete, make folders, lock, hide, sizes, free space, busy and locked,
// case renaming, type tests, copying with both forks, and name extensions.
#include "system/pathops.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/asciitext.h"
#include "platform/core/files/appledouble.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/files/items.h"
#include "platform/core/files/volumes.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "system/filerefs.h"
#include "system/fileops.h"
#include "system/pathforms.h"
#include "system/projectfile.h"

namespace {

// Carries out file commands on HFS path text by resolving each path to an FSRef and then calling
// the catalog and fork routines. Most failures leave the system error in lastsyserr and return
// 227, so a caller reads the cause from there. Resource forks live in a sidecar file beside the
// data file, so sizes and copies have to deal with both. Copying is the longest path: it builds a
// complete scratch file next to the destination and then renames it into place.
constexpr SInt32 kFileSystemFailure = 227;
constexpr UInt32 kMostBytes = 0x7FFFFFFF;
constexpr size_t kLongestPath = 8181;
constexpr size_t kLongestExtension = 5;
constexpr size_t kCopyChunk = 1 << 20;

// Returns an empty string when the path cannot be made or does not fit the buffer.
std::string posixof(const FSRef& ref) {
  std::array<UInt8, PATH_MAX> path{};
  if (FSRefMakePath(&ref, path.data(), UInt32(path.size())) != noErr) return {};
  return reinterpret_cast<const char*>(path.data());
}

// The resource fork a file's sidecar holds; null when it has none.
std::optional<std::string> resourcefork(const FSRef& ref) {
  const auto sidecar = ReadSidecar(posixof(ref));
  const std::string* fork = sidecar ? FindEntry(*sidecar, kAppleDoubleResourceFork) : nullptr;
  if (fork == nullptr) return std::nullopt;
  return *fork;
}

// Lets a caller record the system error and return the general failure code in one statement.
SInt32 failed(SInt32 err) {
  lastsyserr = err;
  return kFileSystemFailure;
}

// The item the path names; false (lastsyserr -43) when none.
bool itemof(const char* path, FSRef* ref) {
  // A null or empty path is treated like a missing item. Since lastsyserr is set here, callers can
  // return 227 directly.
  if (path != nullptr && *path != 0 && hfspath2fsref(path, ref) == 0) return true;
  lastsyserr = fnfErr;
  return false;
}

// Caps a size at 2147483647, the largest signed 32-bit value, so 3000000000 bytes are reported as
// 2147483647.
UInt32 clamped(UInt64 bytes) { return bytes >= kMostBytes ? kMostBytes : UInt32(bytes); }

bool volumelocked(SInt16 volume) {
  const auto found = FindVolume(volume);
  // A volume that cannot be found counts as locked.
  return !found || found->readOnly;
}

// The path's last component (a trailing ':' aside) as a Unicode name of 1 to 255 units.
bool lastcomponent(const std::string& path, HFSUniStr255* name) {
  // "Disk:Docs:" and "Disk:Docs" both give "Docs". The 255 limit comes from the Pascal string the
  // name passes through, whose length is one byte.
  std::string text = path;
  if (!text.empty() && text.back() == ':') text.pop_back();
  const size_t colon = text.rfind(':');
  const std::string last = colon == std::string::npos ? text : text.substr(colon + 1);
  if (last.empty() || last.size() > 255) return false;
  Str255 macroman;
  SetPascal(macroman, last);
  return HFSNameGetUnicodeName(macroman, 0, name) == noErr && name->length >= 1;
}

// The folder part of a path: up to its last ':' (a trailing one aside).
std::string parentpath(const std::string& path) {
  // The separator stays on the result: "Disk:Docs:" gives "Disk:". A path with no inner colon,
  // such as "Disk:", has no parent and gives an empty string.
  std::string text = path;
  if (!text.empty() && text.back() == ':') text.pop_back();
  const size_t colon = text.rfind(':');
  return colon == std::string::npos ? std::string() : text.substr(0, colon + 1);
}

SInt32 setlock(const char* path, bool lock) {
  FSRef ref{};
  if (!itemof(path, &ref)) return kFileSystemFailure;
  FSCatalogInfo info{};
  if (const OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr)) return failed(err);
  // An item already in the wanted state is left unwritten, so locking twice succeeds.
  if (bool(info.nodeFlags & kFSNodeLockedMask) == lock) return 0;
  // Only the lock bit changes; the other flags go back as they were read.
  info.nodeFlags = UInt16(lock ? info.nodeFlags | kFSNodeLockedMask : info.nodeFlags & ~kFSNodeLockedMask);
  if (const OSErr err = FSSetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info)) return failed(err);
  return 0;
}


// Closes the forks it holds when it goes.
struct openforks {
  std::vector<SInt16> forks;
  ~openforks() {
    for (const SInt16 fork : forks) FSCloseFork(fork);
  }
};

// The copy of the source's data fork and resource fork into the file made for it.
OSErr copyforks(const FSRef& source, const FSCatalogInfo& sourceinfo, const FSRef& target) {
  // An empty data fork needs no copying, so neither file is opened for it.
  if (sourceinfo.dataLogicalSize > 0) {
    // The holder's scope ends before the sidecar is written, so both forks are closed by then,
    // also on an early error return.
    openforks held;
    SInt16 from = 0, to = 0;
    if (const OSErr err = FSOpenFork(&source, 0, nullptr, fsRdPermission, &from)) return err;
    held.forks.push_back(from);
    if (const OSErr err = FSOpenFork(&target, 0, nullptr, fsRdWrPermission, &to)) return err;
    held.forks.push_back(to);
    if (const OSErr err = fslowcopy(from, to, sourceinfo.dataLogicalSize)) return err;
    if (const OSErr err = FSSetForkSize(to, fsFromStart, SInt64(sourceinfo.dataLogicalSize))) return err;
  }
  if (const std::optional<std::string> fork = resourcefork(source); fork && !fork->empty()) {
    const std::string targetpath = posixof(target);
    // Starts from any sidecar the target already has, so that its other entries survive when the
    // resource fork is set.
    AppleDouble to = ReadSidecar(targetpath).value_or(AppleDouble{});
    SetEntry(&to, kAppleDoubleResourceFork, *fork);
    if (!WriteSidecar(targetpath, to)) return ioErr;
  }
  return noErr;
}

// The finished copy takes the destination's place, its sidecar with it.
OSErr replacewith(const std::string& made, const std::string& destination) {
  std::error_code err;
  // The data file moves first; if that fails, the destination is still the old file with its old
  // sidecar.
  std::filesystem::rename(made, destination, err);
  if (err) return ioErr;
  const std::string madesidecar = SidecarPath(made);
  // When the copy has no sidecar, the destination's old one must go, or its resource fork would be
  // attached to the new data. Removing one that does not exist is not an error.
  if (std::filesystem::exists(madesidecar, err)) std::filesystem::rename(madesidecar, SidecarPath(destination), err);
  else std::filesystem::remove(SidecarPath(destination), err);
  return err ? OSErr(ioErr) : OSErr(noErr);
}

}  // namespace

SInt32 fsdeletefile(const char* path) {
  FSRef ref{};
  if (!itemof(path, &ref)) return kFileSystemFailure;
  return fsrefdeletefile(&ref);
}

SInt32 fsdeletedir(const char* path) {
  FSRef ref{};
  // Replaces the error itemof() has just set, so a missing folder is reported as dirNFErr instead
  // of fnfErr.
  if (!itemof(path, &ref)) return failed(dirNFErr);
  if (const OSErr err = FSDeleteObject(&ref)) return failed(err);
  return 0;
}

SInt32 fscreatedir(const char* path) {
  if (path == nullptr || *path == 0) return kFileSystemFailure;
  FSRef ref{};
  // A folder that already exists is a success, while a file of that name gives dupFNErr.
  if (hfspath2fsref(path, &ref) == 0) {
    FSCatalogInfo info{};
    if (const OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr)) return failed(err);
    return (info.nodeFlags & kFSNodeIsDirectoryMask) ? 0 : failed(dupFNErr);
  }
  FSRef parent{};
  HFSUniStr255 name{};
  // Only the last level is created: for "Disk:A:B" the folder "Disk:A:" must already exist.
  const std::string parentText = parentpath(path);
  if (parentText.empty() || hfspath2fsref(parentText.c_str(), &parent) != 0 || !lastcomponent(path, &name))
    return coreFoundationUnknownErr;
  if (const OSErr err =
          FSCreateDirectoryUnicode(&parent, name.length, name.unicode, 0, nullptr, nullptr, nullptr, nullptr))
    return failed(err);
  return 0;
}

SInt32 fslockfile(const char* path) { return setlock(path, true); }
SInt32 fsunlockfile(const char* path) { return setlock(path, false); }

SInt32 fshidefile(const char* path) {
  FSRef ref{};
  if (!itemof(path, &ref)) return kFileSystemFailure;
  FSCatalogInfo info{};
  // The whole Finder info is read first, so that writing it back changes nothing but the invisible
  // bit.
  if (const OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr)) return failed(err);
  if (info.finderInfo.finderFlags & kIsInvisible) return 0;
  info.finderInfo.finderFlags |= kIsInvisible;
  if (const OSErr err = FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info)) return failed(err);
  return 0;
}

// The size is the data fork plus the resource fork from the sidecar, added before the total is
// capped.
SInt32 fsgetfilesize(const char* path, UInt32* size) {
  FSRef ref{};
  if (!itemof(path, &ref)) return kFileSystemFailure;
  FSCatalogInfo info{};
  if (const OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoDataSizes, &info, nullptr, nullptr, nullptr)) return failed(err);
  *size = clamped(info.dataLogicalSize + resourcefork(ref).value_or(std::string()).size());
  return 0;
}

SInt32 fsgetdiskfreespace(const char* path, UInt32* bytes) {
  FSRef ref{};
  if (!itemof(path, &ref)) return kFileSystemFailure;
  // Nothing can be written to a locked volume, so its free space is reported as 0 whatever it
  // really is.
  if (volumelocked(ref.volume)) {
    *bytes = 0;
    return 0;
  }
  UInt64 free = 0;
  if (const OSErr err = GetVolumeFreeBytes(ref.volume, &free)) return failed(err);
  *bytes = clamped(free);
  return 0;
}

SInt32 fsgetfolderinfo(const char* path, UInt16* locked) {
  FSRef ref{};
  if (!itemof(path, &ref)) return kFileSystemFailure;
  FSCatalogInfo info{};
  if (const OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr)) return failed(err);
  *locked = (info.nodeFlags & kFSNodeLockedMask) || volumelocked(ref.volume) ? 1 : 0;
  // An item that is not a folder fails with 227, but *locked has already been filled in by then.
  return (info.nodeFlags & kFSNodeIsDirectoryMask) ? 0 : kFileSystemFailure;
}

SInt32 fsgetfileinfo(const char* path, UInt16* busy, UInt16* locked) {
  // Both results are cleared before the path is looked up, so a failure leaves zeros in them.
  // Either pointer may be null.
  if (busy != nullptr) *busy = 0;
  if (locked != nullptr) *locked = 0;
  FSRef ref{};
  if (!itemof(path, &ref)) return kFileSystemFailure;
  FSCatalogInfo info{};
  if (const OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr)) return failed(err);
  const bool islocked = (info.nodeFlags & kFSNodeLockedMask) || volumelocked(ref.volume);
  if (locked != nullptr) *locked = islocked ? 1 : 0;
  if (busy == nullptr) return 0;
  SInt16 fork = 0;
  // The busy state is found by trying to open the data fork for writing and closing it at once.
  // That attempt is skipped when the caller does not ask for it.
  const OSErr err = FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork);
  if (err == noErr) FSCloseFork(fork);
  // A locked file refuses writing by its lock, which does not make it busy.
  else if (err == opWrErr || err == afpAccessDenied || (err == permErr && !islocked)) *busy = 1;
  return 0;
}

SInt32 fsrenamefile(const char* oldpath, const char* newpath) {
  if (oldpath == nullptr || newpath == nullptr) return failed(paramErr);
  // The two paths may differ only in letter case, so this cannot move a file or give it another
  // name. Only the last part of the new path is used: "Disk:readme" to "Disk:ReadMe" renames to
  // "ReadMe".
  if (!MacRomanEqualCaseless(oldpath, newpath)) return failed(paramErr);
  FSRef ref{};
  if (!itemof(oldpath, &ref)) return kFileSystemFailure;
  HFSUniStr255 name{};
  if (!lastcomponent(newpath, &name)) return failed(coreFoundationUnknownErr);
  if (const OSErr err = FSRenameUnicode(&ref, name.length, name.unicode, 2, nullptr)) return failed(err);
  return 0;
}

// Compares the extension first and reads the Finder type only if that differs, so a matching
// extension answers 1 even when no such file exists. The type is unpacked from its high byte down
// and loses its trailing spaces: 'PDF ' becomes ".PDF", which matches "Disk:a.pdf" in any case.
SInt32 fsfileistype(const char* path, OSType type) {
  std::string wanted = ".";
  for (int shift = 24; shift >= 0; shift -= 8) wanted += char((type >> shift) & 0xFF);
  while (wanted.size() > 1 && wanted.back() == ' ') wanted.pop_back();
  // Room for the longest extension, dot included, and the closing NUL.
  std::array<char, kLongestExtension + 1> extension{};
  grabpathextension(path, extension.data());
  if (AsciiEqualIgnoringCase(wanted, extension.data())) return 1;
  FSRef ref{};
  FSCatalogInfo info{};
  if (path == nullptr || hfspath2fsref(path, &ref) != 0 ||
      FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) != noErr)
    return 0;
  return info.finderInfo.fileType == type ? 1 : 0;
}

SInt32 fscopyfile(const char* source, const char* destination) {
  if (source == nullptr || destination == nullptr) return failed(paramErr);
  // Paths equal apart from case count as the same file: nothing is copied, and the call succeeds
  // without checking that the file exists.
  if (MacRomanEqualCaseless(source, destination)) return 0;
  FSRef from{}, folder{};
  HFSUniStr255 name{};
  const std::string folderText = parentpath(destination);
  if (!itemof(source, &from) || folderText.empty() || !itemof(folderText.c_str(), &folder)) return kFileSystemFailure;
  if (!lastcomponent(destination, &name)) return failed(paramErr);
  FSCatalogInfo sourceinfo{};
  if (const OSErr err = FSGetCatalogInfo(&from, kFSCatInfoNodeFlags | kFSCatInfoFinderInfo | kFSCatInfoDataSizes,
                                         &sourceinfo, nullptr, nullptr, nullptr))
    return err;
  if (sourceinfo.nodeFlags & kFSNodeIsDirectoryMask) return failed(notAFileErr);
  FSCatalogInfo made{};
  made.finderInfo = sourceinfo.finderInfo;
  // A new copy keeps the source's type and creator but not its Finder flags or position, so a
  // hidden source gives a visible copy.
  made.finderInfo.finderFlags = 0;
  made.finderInfo.location = Point{0, 0};
  FSRef existing{};
  const bool exists = FSMakeFSRefUnicode(&folder, name.length, name.unicode, 0, &existing) == noErr &&
                      FSIsFSRefValid(&existing);
  if (exists) {
    FSCatalogInfo old{};
    if (const OSErr err = FSGetCatalogInfo(&existing, kFSCatInfoNodeFlags | kFSCatInfoFinderInfo, &old, nullptr,
                                           nullptr, nullptr))
      return err;
    if ((old.nodeFlags & kFSNodeLockedMask) || volumelocked(existing.volume)) return failed(fLckdErr);
    if (old.nodeFlags & kFSNodeIsDirectoryMask) return failed(notAFileErr);
    // When a file is replaced, its own flags and position are kept, and only the type and creator
    // come from the source.
    made.finderInfo = old.finderInfo;
    made.finderInfo.fileType = sourceinfo.finderInfo.fileType;
    made.finderInfo.fileCreator = sourceinfo.finderInfo.fileCreator;
  }
  // The copy is made under a name of its own beside the destination.
  UInt32 seed = 0;
  // Working under a scratch name keeps the old destination intact while the forks are copied, and
  // being in the same folder lets the last step be a rename.
  HFSUniStr255 scratch{};
  FSRef target{};
  if (const OSErr err = GenerateUniqueHFSUniStr(&seed, &folder, &scratch)) return failed(err);
  if (const OSErr err = FSCreateFileUnicode(&folder, scratch.length, scratch.unicode, kFSCatInfoFinderInfo, &made,
                                            &target, nullptr))
    return failed(err);
  const std::string madepath = posixof(target);
  OSErr err = copyforks(from, sourceinfo, target);
  if (err == noErr) {
    const std::string folderposix = posixof(folder);
    // The folder "/" already ends in a slash, so it is handled apart to avoid "//name".
    const std::string last = PosixNameFromUnicode(name.unicode, name.length);
    err = replacewith(madepath, folderposix == "/" ? "/" + last : folderposix + "/" + last);
  }
  if (err != noErr) {
    FSDeleteObject(&target);
    return failed(err);
  }
  return 0;
}

// Copies in pieces of at most 1 MiB: 2621440 bytes go as 1048576, 1048576 and 524288. Offsets are
// explicit for both forks, so their current positions do not matter. A count of 0 copies nothing
// and succeeds.
OSErr fslowcopy(SInt16 source, SInt16 destination, UInt64 count) {
  std::vector<char> buffer(size_t(std::min<UInt64>(count, kCopyChunk)));
  for (UInt64 at = 0; at < count;) {
    const UInt32 chunk = UInt32(std::min<UInt64>(count - at, buffer.size()));
    UInt32 read = 0, written = 0;
    const OSErr readerr = FSReadFork(source, fsFromStart, SInt64(at), chunk, buffer.data(), &read);
    // A short read fails even if no error came with it, whereas an error that arrives with a full
    // piece is ignored.
    if (read < chunk) return readerr != noErr ? readerr : OSErr(eofErr);
    if (const OSErr err = FSWriteFork(destination, fsFromStart, SInt64(at), chunk, buffer.data(), &written)) return err;
    if (written < chunk) return dskFulErr;
    at += chunk;
  }
  return noErr;
}

// Gives the extension with its dot, or an empty string if there is none of use. The limit of five
// characters includes the dot: ".html" is returned, ".sqlite" is not. The caller's buffer needs
// six bytes.
void grabpathextension(const char* path, char* out) {
  out[0] = 0;
  if (path == nullptr) return;
  const size_t length = std::strlen(path);
  if (length == 0 || length > kLongestPath) return;
  const std::string_view text(path, length);
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return;
  const std::string_view extension = text.substr(dot);
  if (extension.size() > kLongestExtension || extension.size() == 1) return;
  // An all-digit ending, as in "Report.12", is not taken as an extension.
  if (std::all_of(extension.begin() + 1, extension.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
  std::memcpy(out, extension.data(), extension.size());
  out[extension.size()] = 0;
}

// Unlike grabpathextension(), this accepts digits and long extensions: "Notes.2024" gives ".2024".
// A name ending in a dot gives an empty result. The output must not be the name's own buffer,
// because its length is cleared before the name is read.
void grabfilextension(ConstStr255Param name, StringPtr out) {
  out[0] = 0;
  if (name == nullptr) return;
  const std::string_view text = PascalView(name);
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == text.size()) return;
  SetPascal(out, text.substr(dot));
}
