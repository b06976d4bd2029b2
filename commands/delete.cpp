// delete and clear of a chunk of a container, of a file and of a folder; every other form is the
// clear command's.
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/editcommands.h"
#include "commands/statementparts.h"
#include "commands/valuecommands.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/homefolders.h"
#include "platform/core/memory.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "system/filerefs.h"
#include "system/fileops.h"
#include "system/longpaths.h"
#include "system/projectfile.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/pututil.h"
#include "values/resulttext.h"

namespace {

constexpr SInt32 kSystemFailure = 227;
constexpr OSErr kUnresolvedFile = 56;
constexpr OSErr kRelativePath = 114;

// The path after `file`/`folder` as a NUL-ended handle.
short pathvalue(hier* context, atom* atoms, const char* source, Handle variables, Handle* path) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms, source, variables, &used, &value)) return err;
  const short err = fredtonewcstrh(&value, path);
  disposfred(&value);
  return err;
}

std::string canonical(const char* path) {
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? std::string(resolved) : std::string();
}

// A volume root, the user's home folder or a folder that holds it is never deleted: a script of
// any project could otherwise wipe a whole disk or the user's files.
bool protectedfolder(const FSRef* folder) {
  if (folder->node == fsRtDirID) return true;
  UInt8 path[PATH_MAX];
  if (FSRefMakePath(folder, path, sizeof path) != noErr) return true;
  const std::string target = canonical(reinterpret_cast<const char*>(path));
  if (target.empty() || target == "/") return true;
  const std::string home = UserHomeFolder();
  if (home.empty()) return false;
  const std::string homepath = canonical(home.c_str());
  if (homepath.empty()) return false;
  return homepath == target || (homepath.size() > target.size() && homepath.compare(0, target.size(), target) == 0 &&
                                homepath[target.size()] == '/');
}

// Where the item lies, so that the system hears its folder changed.
struct holder {
  SInt16 volume = 0;
  SInt32 folderid = 0;
};
holder holdingfolder(const FSRef* ref) {
  holder h;
  Str255 name;
  decomposefsref(ref, name, &h.volume, &h.folderid);
  return h;
}

short deletefile(hier* context, atom* atoms, const char* source, Handle variables) {
  if (windowrestricted() != 0) return kErrRestrictedCommand;
  Handle path = nullptr;
  if (const short err = pathvalue(context, atoms + 2, source, variables, &path)) return err;
  FSRef ref{};
  const SInt32 resolved = hfspath2fsref(*path, &ref);
  DisposeHandle(path);
  if (resolved != 0) return resultfilesystemerr(kUnresolvedFile);
  // A path naming a folder reaches the same folders as delete folder does.
  if (protectedfolder(&ref)) return resultfilesystemerr(permErr);
  const holder folder = holdingfolder(&ref);
  OSErr failure = noErr;
  if (fsrefdeletefile(&ref) != 0) {
    failure = OSErr(lastsyserr);
    if (FSRefIsPackage(&ref) == 1) failure = FSDeleteContainer(&ref);
  }
  if (failure != noErr) return resultfilesystemerr(failure);
  FNNotifyByFolderID(folder.volume, folder.folderid);
  return 0;
}

short deletefolder(hier* context, atom* atoms, const char* source, Handle variables) {
  if (windowrestricted() != 0) return kErrRestrictedCommand;
  Handle path = nullptr;
  if (const short err = pathvalue(context, atoms + 2, source, variables, &path)) return err;
  if (std::string_view(*path).find("::") != std::string_view::npos) {
    DisposeHandle(path);
    return resultfilesystemerr(kRelativePath);
  }
  FSRef ref{};
  const SInt32 resolved = hfspath2fsref(*path, &ref);
  DisposeHandle(path);
  if (resolved != 0) return resultfilesystemerr(resolved == kSystemFailure ? OSErr(lastsyserr) : OSErr(resolved));
  if (protectedfolder(&ref)) return resultfilesystemerr(permErr);
  const holder folder = holdingfolder(&ref);
  if (const OSErr err = FSDeleteContainer(&ref); err != noErr) return resultfilesystemerr(err);
  FNNotifyByFolderID(folder.volume, folder.folderid);
  return 0;
}

// The chunk goes with the delimiters that the container parser counts with it.
short deletechunk(hier* context, atom* atoms, const char* source, Handle variables) {
  objdest dest{};
  long used = 0;
  if (const short err = editdestination(context, atoms + 1, source, variables, &used, &dest, 0)) return err;
  if (!statementends(atoms[1 + used].token)) {
    releasedestination(&dest);
    return kErrWordsLeft;
  }
  if (dest.delimiterstodelete > 0) dest.end += dest.delimiterstodelete;
  if (dest.delimiterstodelete < 0) dest.start += dest.delimiterstodelete;
  dest.delimiterstodelete = 0;
  fred empty{};
  if (const short err = charstonewfred(nullptr, 0, &empty)) {
    releasedestination(&dest);
    return err;
  }
  return pututil(&dest, &empty, tkinto);
}

}  // namespace

short comdelete(hier* context, atom* atoms, const char* source, Handle variables) {
  const SInt16 word = atoms[1].token;
  if (word == tkfile) return deletefile(context, atoms, source, variables);
  if (word == tkfolder) return deletefolder(context, atoms, source, variables);
  const bool ordinal = intokenrange(word, ordinaltokens);
  if (intokenrange(ordinal ? atoms[2].token : word, chunktokens)) return deletechunk(context, atoms, source, variables);
  // Objects, cards, windows, menus and selections are cleared by the edit commands.
  return comclear(context, atoms + 1, source, variables);
}
