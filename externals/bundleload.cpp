// Loading code bundles by path.
#include "externals/bundleload.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "externals/codedirectory.h"
#include "externals/codelife.h"
#include "externals/libraryimage.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/files/nodes.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/plist.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "commands/statementparts.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/projectrecord.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/resulttext.h"
#include "values/strings.h"

namespace {

constexpr short kErrNoMemory = 37;
constexpr short kErrFileSystem = 227;
constexpr short kErrNoBundle = 229;
constexpr short kErrNotExternal = 230;
constexpr std::string_view kLibrarySuffix = ".so";
// A Str31 holds 31 characters after its length byte.
constexpr std::size_t kMaxNameLength = 31;
constexpr SInt16 kExternalWords[] = {2220, 3201, 3202, 11108};  // xcmd, xfcn, xrtn, external
constexpr std::string_view kAlreadyLoaded =
    "That external is already loaded! You must quit KV first before you can debug a new version.";

struct externalkind {
  OSType type;
  SInt8 kind;
  SInt8 calltype;
};
// XFcn and XRtn share the function call type and differ only in kind, so lookups by call type can
// find either while the already-loaded check keeps them apart.
constexpr externalkind kExternalKinds[] = {
    {fourcc("XCmd"), kCodeLibraryXcmd, kCallCommand},
    {fourcc("XFcn"), kCodeLibraryXfcn, kCallFunction},
    {fourcc("XRtn"), kCodeLibraryXrtn, kCallFunction},
};

// Undoes the big-endian packing of getbe32: the top byte comes first, so the code of XCmd gives
// the text "XCmd" again.
std::string typetext(OSType type) {
  return {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
}

// The POSIX path of the script's path text (Mac Roman): an HFS path when it holds a colon; a
// relative path starts at the default folder.
std::optional<std::string> posixpath(std::string_view macroman) {
  const std::string text = MacRomanToUTF8(macroman);
  std::optional<std::string> path = text.find(':') != std::string::npos ? HFSPathToPosix(text) : text;
  if (!path || path->empty() || (*path)[0] == '/') return path;
  const std::optional<std::string> folder = PathOfNode(mainglobals.defaultvolume, UInt32(mainglobals.defaultfolder));
  return folder ? *folder + "/" + *path : path;
}

// Links, "." and ".." are worked out by realpath, which fails when the path does not exist. Two
// results can therefore be compared as plain strings.
std::optional<std::string> resolved(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return std::nullopt;
  return std::string(buffer);
}

// Null stands both for a missing key and for a value of another type, so callers need one test
// only.
const PlistValue* stringvalue(const PlistValue& info, std::string_view key) {
  const PlistValue* value = PlistLookup(info, key);
  return value != nullptr && value->type == PlistType::string ? value : nullptr;
}

struct bundleinfo {
  std::string executable;  // its resolved path, inside the bundle
  std::string name;
  OSType type = 0;
};

// The bundle's type and library. The library must be a plain file name of the bundle's own
// folder: a path or a link out of it would load code the bundle does not hold.
short readbundle(const std::string& path, bundleinfo* bundle) {
  const std::optional<std::string> folder = resolved(path);
  struct stat info {};
  if (!folder || ::stat(folder->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return kErrNoBundle;
  PlistValue plist;
  if (!ReadPlistFile(*folder + "/Info.plist", &plist, nullptr)) return kErrNotExternal;
  const PlistValue* type = stringvalue(plist, "KVExternalType");
  const PlistValue* executable = stringvalue(plist, "CFBundleExecutable");
  // The size must be exactly 4 because getbe32 reads four bytes from the text below.
  if (type == nullptr || type->text.size() != 4 || executable == nullptr) return kErrNotExternal;
  const std::string& file = executable->text;
  // With the 3-byte suffix the file name may have 4 to 34 bytes; ".so" alone is refused because it
  // would leave an empty name.
  if (file.find('/') != std::string::npos || file.size() <= kLibrarySuffix.size() ||
      file.size() > kMaxNameLength + kLibrarySuffix.size() || !std::string_view(file).ends_with(kLibrarySuffix))
    return kErrNotExternal;
  const std::optional<std::string> library = resolved(*folder + "/" + file);
  // Everything before the last slash must equal the resolved folder. If /a/x.so is a link to
  // /b/x.so, the resolved library lies in /b, which differs from /a, and the bundle is refused.
  if (!library || library->substr(0, library->rfind('/')) != *folder) return kErrNotExternal;
  bundle->executable = *library;
  bundle->name = file.substr(0, file.size() - kLibrarySuffix.size());
  bundle->type = getbe32(type->text.data());  // the four characters as a type code
  return 0;
}

// Compares the kind, not the call type, so an XFcn and an XRtn of one name may both be loaded.
// Only lists of code loaded by path are searched; a record of the same name in a code directory
// does not count.
bool alreadyloaded(SInt8 kind, ConstStr255Param name) {
  for (const file* project = mainglobals.openfiles; project != nullptr; project = project->next) {
    if (project->loadedlist == nullptr) continue;
    const long count = GetHandleSize(project->loadedlist) / long(sizeof(XLoadedRecord));
    for (long i = 0; i < count; ++i) {
      const XLoadedRecord& entry = reinterpret_cast<const XLoadedRecord*>(*project->loadedlist)[i];
      if (entry.record.kind == kind && myequalstring(entry.name, name)) return true;
    }
  }
  return false;
}

}  // namespace

short comtrace(hier* context, atom* atoms, const char* text, Handle variables) {
  // Ending here when the statement is already over keeps atoms[1] from being read beyond its end.
  if (statementends(atoms[0].token)) return 0;
  for (const SInt16 word : kExternalWords)
    if (atoms[1].token == word) return xload(context, atoms + 1, text, variables);
  return 0;
}

// The expression starts at atoms[1], and used tells how many atoms it took. With used = 3 the atom
// that must end the statement is atoms[4].
short xload(hier* context, atom* atoms, const char* text, Handle variables) {
  long used = 0;
  fred value{};
  if (const short err = expression(context, atoms + 1, text, variables, &used, &value); err != 0) return err;
  if (!statementends(atoms[1 + used].token)) {
    disposfred(&value);
    return kErrWordsLeft;
  }
  // The view points into the value's own bytes, so the value may be disposed only after loadbundle
  // has returned.
  const short result = loadbundle({fredaddr(&value), std::size_t(getfredsize(&value))});
  disposfred(&value);
  return result;
}

// Works in three stages, each with its own errors: the text becomes a POSIX path, readbundle
// checks the folder and names its library, and loadxcmd opens that library and records it.
short loadbundle(std::string_view text) {
  const std::optional<std::string> path = posixpath(text);
  if (!path) return kErrFileSystem;
  bundleinfo bundle;
  if (const short err = readbundle(*path, &bundle); err != 0) return err;
  // Without a current window the code belongs to the shared file, whose scripts then run.
  file* owner = mainglobals.current.project != nullptr ? mainglobals.current.project : mainglobals.sharedfile;
  return loadxcmd(owner, bundle.executable.c_str(), bundle.name.c_str(), bundle.type);
}

short loadxcmd(file* project, const char* path, const char* name, OSType type) {
  const externalkind* kind = nullptr;
  for (const externalkind& k : kExternalKinds)
    if (k.type == type) kind = &k;
  // The length is checked again here in Mac Roman, the form the record stores, because the name
  // arrives as UTF-8 and callers need not come through readbundle.
  const std::string macname = UTF8ToMacRomanLossy(name);
  if (kind == nullptr || macname.empty() || macname.size() > kMaxNameLength) return kErrNotExternal;
  XLoadedRecord entry{};
  SetPascal(entry.name, macname);
  // Asked before the file is read, so a repeated load opens nothing. It returns 0 and leaves the
  // message in the result.
  if (alreadyloaded(kind->kind, entry.name)) {
    setresult(kAlreadyLoaded);
    return 0;
  }
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return kErrNoMemory;
  XCodeRecord& record = entry.record;
  record.kind = kind->kind;
  record.calltype = kind->calltype;
  getkey(entry.name, &record.namekey);
  record.owner = project;
  // Any nonzero value would do for the lookup: findloaded skips records whose connection is 0.
  record.connection = -1;
  // The library is opened before the record joins the list, so a library that fails to open leaves
  // no entry behind.
  if (const short err = preparelibrary(&record, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), name);
      err != 0)
    return err;
  // Until the append succeeds only this local record knows the library, so it must be closed here
  // on failure. A null project, when there is neither a current project nor a shared file, ends
  // the same way.
  if (project == nullptr || appendloaded(project, entry) != 0) {
    releasecode(&record);
    return kErrNoMemory;
  }
  // For a command named Beep the result is "Beep", a return and "XCmd".
  setresult(macname + '\r' + typetext(type));
  return 0;
}
