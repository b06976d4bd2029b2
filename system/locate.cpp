// Locating files: the long and short searches, the remembered folders, the "Where is" dialog and
// the probes of paths.
#include "system/locate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "platform/core/asciitext.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "shell/globals.h"
#include "shell/windowentry.h"
#include "store/projectrecord.h"
#include "system/chooserroutes.h"
#include "system/filerefs.h"
#include "system/fileops.h"
#include "system/longpaths.h"
#include "system/pathforms.h"
#include "system/projectfile.h"
#include "values/handlearrays.h"
#include "values/systemstrings.h"

// Finds the place of a file whose recorded path may no longer hold. findfile makes a path from ':'
// full, hands one that fits a Pascal string to shortfindfile and resolves a longer one itself;
// depending on the path's form, the search goes on to checkdirq and then to a dialog run by
// runlocatedialog. The filter is shared state: setcodes must run before a search, because passes
// reads the wanted codes through the global pointers and writes the found ones back. Inside the
// searches a folder id of 0 means not found, and a successful search ends in addir, whose
// counterpart is the killdir in fsclose.
chooserroutes chooserhooks{};

namespace {

constexpr OSType kApplicationType = fourcc("APPL");
constexpr OSType kApplicationAliasType = fourcc("adrp");
constexpr OSType kAnyFile = fourcc("****");
constexpr OSType kProjectCreator = fourcc("TQAx");
constexpr std::array<OSType, 2> kProjectTypes{fourcc("TQAx"), fourcc("TQBx")};
constexpr size_t kShortLimit = 255;

// A handle's text has no terminating zero, so its length comes from the handle's size. The handle
// is dereferenced unchecked: callers must rule out null first.
std::string handletext(Handle h) { return std::string(*h, size_t(GetHandleSize(h))); }

// An empty result stands for a failed conversion, which isexecutable then takes as not executable.
std::string posixof(const FSRef& ref) {
  std::array<UInt8, PATH_MAX> path{};
  if (FSRefMakePath(&ref, path.data(), UInt32(path.size())) != noErr) return {};
  return reinterpret_cast<const char*>(path.data());
}

// An executable file, following a symbolic link.
bool isexecutable(const std::string& path) {
  // The regular file test is needed besides the execute bit, because on a folder that bit means
  // permission to enter it.
  struct stat target {};
  return !path.empty() && stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The path matters just for a wanted type of 'APPL'; passes leaves it empty for other types.
bool typepasses(OSType wanted, const FileInfo& info, const std::string& path) {
  if (wanted == 0 || info.fileType == wanted) return true;
  if (wanted != kApplicationType) return false;
  if (info.fileType == kApplicationAliasType) return true;
  // This system marks programs by their execute bit, and aliases to them are symbolic links.
  return isexecutable(path);
}

// Example: for a wanted 'TQAx', a file without codes named "plan.kp45" passes by its extension,
// and one of type 'TQBx' passes whatever its name.
bool creatorpasses(OSType wanted, const FileInfo& info, ConstStr255Param name) {
  if (wanted == 0 || wanted == kAnyFile || info.fileCreator == wanted) return true;
  if (wanted != kProjectCreator) return false;
  return std::find(kProjectTypes.begin(), kProjectTypes.end(), info.fileType) != kProjectTypes.end() ||
         hasprojectextension(PascalView(name));
}

// Whether the item passes the search's filter; a file that passes has its type and creator
// written back through the filter pointers.
bool passes(const FSRef& ref, ConstStr255Param name) {
  FSCatalogInfo info{};
  if (FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags | kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) != noErr)
    return false;
  // A folder is decided here, before the write-back below, so the caller's type and creator keep
  // the values asked for.
  if (info.nodeFlags & kFSNodeIsDirectoryMask)
    return (info.finderInfo.finderFlags & kHasBundle) != 0 || info.finderInfo.fileType == kApplicationType;
  const OSType type = cktype != nullptr ? *cktype : 0;
  const OSType creator = ckcreator != nullptr ? *ckcreator : 0;
  const std::string path = type == kApplicationType ? posixof(ref) : std::string();
  // Creator '****' skips the type test as well as the creator test.
  const bool byany = creator == kAnyFile;
  if (!byany && (!typepasses(type, info.finderInfo, path) || !creatorpasses(creator, info.finderInfo, name)))
    return false;
  // The write-back changes the filter itself, since the pointers lead to the values the next
  // search reads. After a search for type 0 finds a 'TEXT' file, another with the same variables
  // accepts just 'TEXT' unless the caller sets them again.
  if (cktype != nullptr) *cktype = info.finderInfo.fileType;
  if (ckcreator != nullptr) *ckcreator = info.finderInfo.fileCreator;
  return true;
}

bool isfolderref(const FSRef& ref) {
  FSCatalogInfo info{};
  return FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) == noErr &&
         (info.nodeFlags & kFSNodeIsDirectoryMask) != 0;
}

// The path of the current project's folder, without its last ':'; empty without a project.
std::string projectfolder() {
  const projectfilefields* project = currentprojectfile();
  const Handle path = project != nullptr ? project->path : nullptr;
  if (path == nullptr) return {};
  // The last ':' is dropped because the partial path brings its own: project "Disk:Work:plan"
  // gives "Disk:Work", and fullfromproject joins ":img:a" to it as "Disk:Work:img:a".
  const std::string text = handletext(path);
  const size_t colon = text.rfind(':');
  return colon == std::string::npos ? std::string() : text.substr(0, colon);
}

// A path from ':' made full from the current project's folder; without a project it stays as it
// is, and resolves from the default folder.
std::string fullfromproject(const std::string& text) {
  if (text.empty() || text.front() != ':') return text;
  const std::string folder = projectfolder();
  return folder.empty() ? text : folder + text;
}

// The caller owns the handle and must dispose of it; null means there was no memory.
Handle newhandleof(const std::string& text) {
  Handle h = NewHandle(Size(text.size()));
  if (h != nullptr) BlockMoveData(text.data(), *h, Size(text.size()));
  return h;
}

// The parent folder of an item that a name or partial path reaches from a remembered folder.
bool holder(SInt16 volume, SInt32 folderid, ConstStr255Param name, SInt16* outvolume, SInt32* outfolder) {
  // The name may be partial: ":img:a" found from a remembered folder lies in its subfolder "img",
  // so the parent is read from the item's own reference and not taken from the list.
  FSRef ref{};
  Str255 own;
  return FSMakeFSRef(volume, folderid, name, &ref) == noErr && decomposefsref(&ref, own, outvolume, outfolder) == noErr;
}

// While a locating dialog is up, events from other programs wait; they are handled after it in
// their order (unless an outer dialog still holds them).
class eventdeferral {
 public:
  // The initializer reads the flag before the body sets it. A nested deferral therefore sees 1,
  // counts as inner and leaves the resuming to the outermost one.
  eventdeferral() : outer_(mainglobals.appleeventsuspended != 0) { mainglobals.appleeventsuspended = 1; }
  ~eventdeferral() {
    if (!outer_ && chooserhooks.resumedeferredevents != nullptr) chooserhooks.resumedeferredevents();
  }
  // A copy would run the destructor a second time and resume the events twice.
  eventdeferral(const eventdeferral&) = delete;
  eventdeferral& operator=(const eventdeferral&) = delete;

 private:
  bool outer_;
};

using naveventproc = void (*)(SInt32, const navcallbackrecord*, void*);

// The chooser of the file asked for: the system's, or "locate:" on the console.
std::string runlocatedialog(const std::string& prompt, naveventproc proc) {
  Str255 message;
  // A Pascal string counts its bytes in one byte, so a longer prompt is cut at 255.
  SetPascal(message, std::string_view(prompt).substr(0, 255));
  // Constructed before the start callback, so events are held for the whole dialog; its destructor
  // resumes them on return, before the caller turns the chosen path into a place.
  const eventdeferral deferral;
  proc(kNavCBStart, nullptr, nullptr);
  // Run by the chooser while it waits: drains the queued high-level events through the callback.
  // The record points at the local event, so it is good just for the duration of that call.
  const auto whileup = [proc] {
    EventRecord event{};
    while (GetNextEvent(highLevelEventMask, &event)) {
      const navcallbackrecord record{&event};
      proc(kNavCBEvent, &record, nullptr);
    }
  };
  return chooserhooks.choosefile != nullptr ? chooserhooks.choosefile("locate", message, nullptr, whileup) : std::string();
}

// The chosen file's place (volume, folder, name) and reference; false when the path names nothing.
bool chosenitem(const std::string& chosen, FSSpec* place, FSRef* ref) {
  // An empty path is what a cancelled dialog, or a missing chooser hook, gives; it fails here
  // before a lookup. The folder flag is required by the call and not used.
  Boolean folder = false;
  return !chosen.empty() && FSPathMakeRef(reinterpret_cast<const UInt8*>(chosen.c_str()), ref, &folder) == noErr &&
         FSRefMakeFSSpec(ref, place) == noErr;
}

void naveventbody(SInt32 selector, const navcallbackrecord* params) {
  if (selector == kNavCBStart) {
    InitCursor();
  } else if (selector == kNavCBEvent && params != nullptr && params->event != nullptr &&
             params->event->what == kHighLevelEvent) {
    // Set here too, because the public callbacks can be called without an eventdeferral around
    // them; doapplevent must find the flag up.
    mainglobals.appleeventsuspended = 1;
    if (chooserhooks.doapplevent != nullptr) chooserhooks.doapplevent(params->event);
  }
}

}  // namespace

bool hasprojectextension(std::string_view text) {
  const size_t dot = text.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string ext = AsciiLowered(text.substr(dot + 1));
  // The commas on both sides make the match cover a whole extension: "Plan.PROJ" becomes ",proj,"
  // and is found, while "a.kv" becomes ",kv," and is not. A name ending in '.' gives ",,", which
  // is not in the list either.
  return std::string_view(",kv45,kp45,proj,project,").find("," + ext + ",") != std::string_view::npos;
}

void askusernaveventproc(SInt32 selector, const navcallbackrecord* params, void*) { naveventbody(selector, params); }
void shortaskusernaveventproc(SInt32 selector, const navcallbackrecord* params, void*) {
  naveventbody(selector, params);
}

// The name handed out comes from the catalog's Unicode name, unlike shortaskuser, which takes the
// one in the FSSpec. Both results are written after the last conversion has succeeded, so a cancel
// or a name that can't be converted changes neither.
void askuser(Handle path, StringPtr name, FSSpec* place) {
  const std::string chosen = runlocatedialog("Where is " + handletext(path) + "?", askusernaveventproc);
  FSSpec chosenplace{};
  FSRef ref{};
  HFSUniStr255 unicode{};
  Str255 chosenname;
  if (!chosenitem(chosen, &chosenplace, &ref) || FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &unicode, nullptr, nullptr) != noErr ||
      !hfsunistr255tostring(&unicode, chosenname))
    return;
  // The extra byte is the Pascal string's length byte.
  BlockMoveData(chosenname, name, chosenname[0] + 1);
  *place = chosenplace;
}

void shortaskuser(ConstStr255Param path, StringPtr name, FSSpec* place) {
  const std::string chosen = runlocatedialog("Where is " + std::string(PascalView(path)) + "?", shortaskusernaveventproc);
  FSSpec chosenplace{};
  FSRef ref{};
  if (!chosenitem(chosen, &chosenplace, &ref)) return;
  BlockMoveData(chosenplace.name, name, chosenplace.name[0] + 1);
  *place = chosenplace;
}

// The path is looked up as it stands or from the project's folder, without the filter or the
// remembered folders. On success the name is replaced by the one the catalog holds for the item
// found.
SInt32 checkfullpath(Handle path, StringPtr name, FSRef* outref) {
  if (handispath(path) == 0) return 1;
  const std::string full = fullfromproject(handletext(path));
  FSRef ref{};
  if (hfspath2fsref(full.c_str(), &ref) != 0) {
    // Starts zeroed because askuser leaves it alone on a cancel: a parent id still 0 is how the
    // cancel is recognized below.
    FSSpec answered{};
    askuser(path, name, &answered);
    if (answered.parID == 0 || FSpMakeFSRef(&answered, &ref) != noErr) return 1;
  }
  // Set before the name is fetched, so the reference may have been written even when the answer is
  // 1.
  if (outref != nullptr) *outref = ref;
  HFSUniStr255 unicode{};
  if (FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &unicode, nullptr, nullptr) != noErr) return 1;
  return hfsunistr255tostring(&unicode, name) ? 0 : 1;
}

SInt32 checkdirq(ConstStr255Param name, SInt16* volume, SInt32* folderid) {
  const Handle list = mainglobals.dirlist;
  if (list == nullptr || name == nullptr || name[0] == 0) return 1;
  const long count = long(GetHandleSize(list) / Size(sizeof(dirlistentry)));
  for (long i = 0; i < count; ++i) {
    // The entry is copied out and the handle dereferenced anew in each round, so no pointer into
    // the list's block is kept across the file calls below.
    const dirlistentry entry = reinterpret_cast<const dirlistentry*>(*list)[i];
    FSRef ref{};
    // The first entry that passes ends the loop. This matters because passes has by then
    // overwritten the filter with the found file's codes.
    if (FSMakeFSRef(entry.volume, entry.dirid, name, &ref) != noErr || !passes(ref, name)) continue;
    *volume = entry.volume;
    *folderid = entry.dirid;
    return 0;
  }
  return 1;
}

SInt32 shortfindfile(ConstStr255Param path, StringPtr name, SInt16* volume, SInt32* folderid, OSType* type,
                     OSType* creator) {
  if (path == nullptr || path[0] == 0 || name == nullptr || volume == nullptr || folderid == nullptr ||
      type == nullptr || creator == nullptr)
    return 0;
  Str255 folderpart;
  // Done before the searches, so the name holds the path's last component even when nothing is
  // found.
  shortsplitnames(path, folderpart, name);
  setcodes(type, creator);
  SInt16 vol = 0;
  SInt32 dir = 0;
  bool ask = false;
  FSRef folder{};
  // "Disk:Work:a" splits into "Disk:Work:" and "a" and is full; ":img:a" gives ":img:" and a bare
  // "a" gives an empty folder part, so both count as partial.
  const bool fullpath = folderpart[0] > 0 && folderpart[1] != ':';
  if (fullpath && hfspath2fsref(std::string(PascalView(folderpart)).c_str(), &folder) == 0 && isfolderref(folder)) {
    // The folder exists: the file is there or the user says where.
    FSRef item{};
    if (FSMakeFSRef(folder.volume, SInt32(folder.node), name, &item) == noErr && passes(item, name)) {
      vol = folder.volume;
      dir = SInt32(folder.node);
    } else {
      ask = true;
    }
  } else {
    // A full path whose folder is gone is sought by its name; a partial path as it stands.
    Str255 sought;
    BlockMoveData(fullpath ? name : path, sought, (fullpath ? name : path)[0] + 1);
    SInt16 listed = 0;
    SInt32 listedfolder = 0;
    // holder runs when checkdirq has found something, and turns the remembered folder into the
    // item's real parent. A failure of either leads to the dialog.
    ask = checkdirq(sought, &listed, &listedfolder) != 0 || !holder(listed, listedfolder, sought, &vol, &dir);
  }
  if (ask) {
    // Zeroed so that a cancel leaves folder 0 and ends in the answer 0 below. The user's choice is
    // taken without the filter, and the type and creator keep their values.
    FSSpec answered{};
    shortaskuser(path, name, &answered);
    vol = answered.vRefNum;
    dir = answered.parID;
  }
  // The caller's volume and folder are written after this test, so a failed search leaves them
  // unchanged.
  if (dir == 0) return 0;
  *volume = vol;
  *folderid = dir;
  addir(vol, dir);
  return 1;
}

SInt32 findfile(Handle path, StringPtr name, SInt16* volume, SInt32* folderid, OSType* type, OSType* creator,
                FSRef* outref) {
  if (path == nullptr || !IsHandleValid(path) || GetHandleSize(path) == 0 || name == nullptr || volume == nullptr ||
      folderid == nullptr || type == nullptr || creator == nullptr)
    return 0;
  setcodes(type, creator);
  const std::string text = handletext(path);
  SInt16 vol = 0;
  SInt32 dir = 0;
  FSRef ref{};
  // Fills just the volume and folder; the name was already set by checkfullpath.
  const auto fromref = [&] { decomposefsref(&ref, nullptr, &vol, &dir); };
  const auto askwhere = [&] {
    FSSpec answered{};
    askuser(path, name, &answered);
    vol = answered.vRefNum;
    dir = answered.parID;
  };
  if (text.front() == ':') {
    // checkfullpath takes a handle, so the completed path goes into a temporary one, disposed of
    // before the result is examined.
    Handle full = newhandleof(fullfromproject(text));
    if (full == nullptr) return 0;
    const SInt32 missing = checkfullpath(full, name, &ref);
    DisposeHandle(full);
    if (missing == 0) {
      fromref();
    } else {
      askwhere();
    }
  } else if (text.size() <= kShortLimit && pathHasLongComponent(text.c_str()) == 0) {
    Str255 shortpath;
    SetPascal(shortpath, text);
    // The short search writes the volume and folder and calls addir itself, so this branch returns
    // at once; going on to the end would add the folder twice.
    if (shortfindfile(shortpath, name, volume, folderid, type, creator) == 0) return 0;
    if (outref != nullptr && FSMakeFSRef(*volume, *folderid, name, &ref) == noErr) *outref = ref;
    return 1;
  } else {
    const size_t colon = text.rfind(':');
    // Set in advance because checkdirq searches by it when the path fails. It contains no ':', so
    // the remembered folder found is itself the parent and holder is not needed.
    SetPascal(name, std::string_view(text).substr(colon == std::string::npos ? 0 : colon + 1).substr(0, 255));
    if (colon != std::string::npos && checkfullpath(path, name, &ref) == 0) {
      fromref();
    } else if (checkdirq(name, &vol, &dir) != 0) {
      askwhere();
    }
  }
  if (dir == 0) return 0;
  *volume = vol;
  *folderid = dir;
  // If no valid reference can be made, the caller's one stays as it was and the answer is still 1.
  if (outref != nullptr && FSMakeFSRef(vol, dir, name, &ref) == noErr && FSRefValid(&ref)) *outref = ref;
  addir(vol, dir);
  return 1;
}

SInt16 fsclose(SInt16 forknumber) {
  FSRef ref{};
  SInt16 volume = 0;
  SInt32 parent = 0;
  // The folder must be read while the fork is open, since the number no longer leads to a file
  // after closing. If that fails the count is left alone, but the fork is closed all the same.
  if (FSGetForkCBInfo(forknumber, &ref) == noErr && decomposefsref(&ref, nullptr, &volume, &parent) == noErr)
    killdir(volume, parent);
  return myFSCloseFork(forknumber);
}

SInt32 dirthere(Handle path, SInt32* folderid, SInt16* volume) {
  *folderid = 0;
  *volume = 0;
  if (path == nullptr || GetHandleSize(path) == 0) return 0;
  Str255 name{};
  SInt16 parentvolume = 0;
  SInt32 parent = 0;
  if (decomposepath(path, name, &parentvolume, &parent, nullptr) != 0) return 0;
  // A path ending in ':' names its folder itself.
  FSRef ref{parentvolume, 0, UInt32(parent)};
  // With an empty name the reference already built from the parent is the item, and it just has to
  // be valid; otherwise the name is looked up in that parent.
  if (name[0] != 0 ? FSMakeFSRef(parentvolume, parent, name, &ref) != noErr : !FSRefValid(&ref)) return 0;
  if (isfolderref(ref)) {
    *folderid = SInt32(ref.node);
    *volume = ref.volume;
  }
  return 1;
}

// Unlike dirthere, it refuses files and leaves the id and volume untouched when it answers 0.
SInt32 shortdirthere(ConstStr255Param path, SInt32* folderid, SInt16* volume) {
  FSRef ref{};
  if (path == nullptr || path[0] == 0 || hfspath2fsref(std::string(PascalView(path)).c_str(), &ref) != 0 ||
      !isfolderref(ref))
    return 0;
  *folderid = SInt32(ref.node);
  *volume = ref.volume;
  return 1;
}

// Reads the filter without writing back, so testing one file doesn't change the test for the next.
// An alias passes for 'APPL' when it has both the 'adrp' type and the alias flag; the execute bit
// is not consulted.
UInt8 PlocateMPthefilter(const CInfoPBRec* pb) {
  constexpr UInt8 kShow = 0, kHide = 255;
  if (pb == nullptr) return kHide;
  const OSType type = cktype != nullptr ? *cktype : 0;
  const OSType creator = ckcreator != nullptr ? *ckcreator : 0;
  const FInfo& info = pb->ioFlFndrInfo;
  const bool typeok = type == 0 || info.fileType == type ||
                      (type == kApplicationType && info.fileType == kApplicationAliasType && (info.finderFlags & kIsAlias));
  const bool creatorok = creator == 0 || creator == kAnyFile || info.fileCreator == creator;
  return typeok && creatorok ? kShow : kHide;
}
