// Exported files: paths resolved like the engine's, contents replaced whole.
#include "exchange/export/exportfiles.h"

#include "fields/rtf/rtfentries.h"
#include "fields/rtf/rtfpackage.h"
#include "platform/core/files/appledouble.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "platform/core/files/items.h"
#include "platform/core/files/nodes.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "system/filerefs.h"
#include "textengine/txrecord.h"

#include <filesystem>
#include <system_error>

namespace {
constexpr SInt32 kErrBadPath = 227, kErrCannotWrite = 13, kErrNotAFolder = 186;
// Plays two parts in writeexportfile: as a type it means there is nothing to record, and as a
// creator it is stamped on each file whose type is recorded.
constexpr OSType kUnknownType = fourcc("????");
}  // namespace

SInt32 exportpathof(SInt16 volume, SInt32 folderid, ConstStr255Param name, std::string* posix) {
  const std::optional<std::string> folder = PathOfNode(volume, UInt32(folderid));
  // An unknown folder and an empty name share one error. Without the name test the joined path
  // would end at the folder itself. *posix is written only on success.
  if (!folder || name[0] == 0) return kErrBadPath;
  *posix = *folder + (folder->back() == '/' ? "" : "/") + PosixNameFromMacRoman(PascalView(name));
  return 0;
}

SInt32 exportpath(Handle path, std::string* posix) {
  if (path == nullptr || GetHandleSize(path) == 0) return kErrBadPath;
  const std::string_view text(*path, std::size_t(GetHandleSize(path)));
  const folderref chosen = mainglobals.dialogfolder;
  // A bare name such as "notes" is joined to the chosen folder, while "Disk:notes" or a POSIX path
  // falls through to decomposepath, as does everything when vref is 0 because no folder is set.
  if (chosen.vref != 0 && text.find(':') == std::string_view::npos && !namesposixpath(text)) {
    Str255 bare;
    SetPascal(bare, text);
    return exportpathof(chosen.vref, chosen.dirid, bare, posix);
  }
  Str255 name;
  SInt16 volume = 0;
  SInt32 folderid = 0;
  // Whatever error decomposepath gives, callers see only 227.
  if (decomposepath(path, name, &volume, &folderid, nullptr) != 0) return kErrBadPath;
  return exportpathof(volume, folderid, name, posix);
}

bool writeexportfile(const std::string& posix, std::string_view bytes, OSType type) {
  // The temporary name is the target's own path with a suffix, so the new contents are prepared in
  // the same folder as the file they replace.
  if (!ReplaceWholeFile(posix, posix + ".XXXXXX", bytes, ReplacementMode(posix))) return false;
  // Done after the contents are in place, and its outcome is not looked at: the answer tells only
  // whether the bytes were written.
  if (type != 0 && type != kUnknownType) WriteFinderInfo(posix, FileInfo{type, kUnknownType, 0, Point{}, 0});
  return true;
}

// Turns the path into a file reference, then a location, then an open fork, stopping at the first
// step that fails. The zero-length fork name selects the data fork. *fork is meaningful only when
// the answer is true, and the caller must then close it.
bool openexportfork(const std::string& posix, SInt8 permission, FSSpec* location, SInt16* fork) {
  FSRef ref{};
  return FSPathMakeRef(reinterpret_cast<const UInt8*>(posix.c_str()), &ref, nullptr) == noErr &&
         FSGetCatalogInfo(&ref, 0, nullptr, nullptr, location, nullptr) == noErr &&
         FSOpenFork(&ref, 0, nullptr, permission, fork) == noErr;
}

SInt32 writertfdpackage(const std::string& folder, TXHandle rec, const char* footer, SInt16 flags) {
  std::error_code error;
  // Makes the last folder of the path only. Its error is ignored because the test below decides:
  // an existing folder is fine, a plain file of that name gives 186.
  std::filesystem::create_directory(folder, error);
  if (!std::filesystem::is_directory(folder, error)) return kErrNotAFolder;
  const std::string item = folder + "/" + std::string(kPackageTextName);
  // The file has to exist before openexportfork, since a file reference can be made only for an
  // existing item. A text file already in the package is not replaced at this step.
  if (!std::filesystem::exists(item, error) && !writeexportfile(item, "", fourcc("RTF "))) return kErrCannotWrite;
  FSSpec location{};
  SInt16 fork = 0;
  if (!openexportfork(item, fsRdWrPermission, &location, &fork)) return kErrCannotWrite;
  const SInt32 result = RTFWriteFileCrutch(0, TXGetTextLength(rec), rec, fourcc("RTFD"), fork, &location, footer, flags);
  // Closed before the writer's result is returned, so success and failure both release the fork.
  FSCloseFork(fork);
  return result;
}
