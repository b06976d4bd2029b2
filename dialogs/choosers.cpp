// The file, folder, volume and picture choosers, the save dialog and their externals' entries:
// the system's choosers where a person can answer, the console otherwise.
#include "dialogs/choosers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string>

#include "dialogs/chooserfilter.h"
#include "dialogs/console.h"
#include "dialogs/dialogstatement.h"
#include "dialogs/listchooser.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/volumes.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/imagefiles.h"
#include "platform/gui/navigation.h"
#include "properties/globalrows.h"
#include "shell/globals.h"
#include "system/filerefs.h"
#include "values/stringlists.h"

namespace {

// Lets the person choose a file, folder, volume, picture or place to save, and hands back a name,
// volume and parent folder, or a path in the case of choosefile. Console replies and the system's
// chooser both end in a POSIX path, where an empty one means nothing was chosen; volumes go
// through the list chooser instead. The extension filter is shared state that must be set before
// runchooser is called and cleared after it. The x entries wrap runchooser and dim the current
// window while it runs.
enum : short { kFileKind = 1, kFolderKind = 2, kVolumeKind = 3, kPictureKind = 4 };
constexpr short kCancelText = 1, kAliasChosenText = 117;
constexpr size_t kMostExtensions = 10;
constexpr SInt16 kDialogOffsetH = 211, kDialogOffsetV = 130;

// Copied by each runchooser call that gets past the volume kind, and kept until
// setchooserextensions replaces it, so a caller that sets it has to empty it again.
std::vector<std::string> chooserextensions;

// The image lists, built on the first picture chooser.
struct imagelists {
  std::vector<OSType> types;
  std::vector<std::string> extensions;
};

const imagelists& BuildFileTypeList() {
  // Built once and kept for the life of the program, so the reference handed out stays valid for
  // the tests that capture it.
  static const imagelists built = [] {
    imagelists lists{{fourcc("qtif"), fourcc("PICT")}, ImageReaderExtensions()};
    static constexpr std::array<std::pair<std::string_view, OSType>, 5> kTypeOfFormat{{{"jpeg", fourcc("JPEG")},
                                                                                     {"png", fourcc("PNGf")},
                                                                                     {"gif", fourcc("GIFf")},
                                                                                     {"tiff", fourcc("TIFF")},
                                                                                     {"bmp", fourcc("BMPf")}}};
    // A file type joins the list only when the readers name that very extension: "jpeg" adds
    // 'JPEG', while "jpg" alone would not.
    for (const auto& [format, type] : kTypeOfFormat)
      for (const std::string& e : lists.extensions)
        if (e == format) lists.types.push_back(type);
    return lists;
  }();
  return built;
}

std::string utf8(ConstStr255Param text) { return text != nullptr ? MacRomanToUTF8(PascalView(text)) : std::string(); }

// The folder of the global defaultFolder, where the choosers start; empty when none is set.
std::string startfolder() {
  const folderref folder = mainglobals.dialogfolder;
  // Volume 0 marks an unset folder. A folder that no longer gives a path ends the same way, as an
  // empty string.
  if (folder.vref == 0) return {};
  const FSRef ref{folder.vref, 0, UInt32(folder.dirid)};
  std::array<UInt8, PATH_MAX> path{};
  if (FSRefMakePath(&ref, path.data(), UInt32(path.size())) != noErr) return {};
  return reinterpret_cast<const char*>(path.data());
}

bool islink(const std::string& path) {
  struct stat own {};
  return lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
}

bool isfolder(const std::string& path) {
  struct stat target {};
  return stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

// An absolute path of a console reply: relative ones from the current folder.
std::string absolute(const std::string& reply) {
  if (!reply.empty() && reply.front() == '/') return reply;
  std::array<char, PATH_MAX> here{};
  // If the current folder can't be read, the reply goes back as it was given.
  if (getcwd(here.data(), here.size()) == nullptr) return reply;
  return std::string(here.data()) + "/" + reply;
}

// The item's name, volume and parent folder; false when the path names nothing the catalog knows.
bool decomposed(const std::string& path, Str255 name, SInt16* volume, SInt32* folder) {
  FSRef ref{};
  Boolean folderflag = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &folderflag) != noErr) return false;
  SInt16 v = 0;
  SInt32 parent = 0;
  // The outputs for volume and folder may be null, and they are written only once both lookups
  // have succeeded.
  if (decomposefsref(&ref, name, &v, &parent) != noErr) return false;
  if (volume != nullptr) *volume = v;
  if (folder != nullptr) *folder = parent;
  return true;
}

std::string filterline(const chooserfilter& filter, short kind) {
  if (kind == kFolderKind) return "folders";
  if (kind == kPictureKind) return "pictures";
  // The line serves as the hint above the prompt and as the end of the refusal. Type 'TEXT' with
  // extension ".txt" reads "type TEXT, extension .txt".
  if (filter.types.empty() && filter.extensions.empty()) return "all files";
  std::string line;
  for (const OSType type : filter.types) {
    std::string code;
    appendbe32(&code, type);
    line += (line.empty() ? "type " : ", type ") + code;
  }
  for (const std::string& e : filter.extensions) line += (line.empty() ? "extension " : ", extension ") + e;
  return line;
}

// The console's chooser of an existing item that passes the test.
std::string consolechooser(short kind, ConstStr255Param prompt, const chooserfilter& filter,
                           const std::function<bool(const std::string&)>& shows) {
  const std::array<std::string, 1> lines{filterline(filter, kind)};
  std::string reply;
  // The check returns an empty string to accept a reply and otherwise the message that refuses it.
  const auto check = [&](const std::string& given) -> std::string {
    const std::string path = absolute(MacRomanToUTF8(given));
    struct stat own {};
    // lstat looks at the link itself, so a dangling link counts as existing here and is left to
    // the test to judge.
    if (lstat(path.c_str(), &own) != 0) return "no such item \"" + given + "\": reply with a path";
    // For the folder kind only folders pass. For the others a folder is refused before the test is
    // asked, because the tests accept folders so that a dialog can show them.
    if (kind == kFolderKind ? !isfolder(path) : isfolder(path) || !shows(path))
      return "\"" + given + "\" is not offered: reply with the path of " + lines[0];
    return {};
  };
  const std::string_view kindname = kind == kFolderKind ? "folder" : kind == kPictureKind ? "picture" : "file";
  if (!consolechecked(kindname, PascalView(prompt), lines, check, &reply)) return {};
  return absolute(MacRomanToUTF8(reply));
}

// The POSIX path of a console reply naming an existing item by an HFS path ("Disk:Users:me:a"),
// else the reply as a POSIX path.
std::string posixofreply(const std::string& given) {
  // A colon alone doesn't settle it: a reply that looks like an HFS path but doesn't resolve is
  // still tried as a POSIX path, so a file name containing a colon can be reached.
  if (given.find(':') != std::string::npos && !namesposixpath(given)) {
    FSRef ref{};
    std::array<UInt8, PATH_MAX> path{};
    if (hfspath2fsref(given.c_str(), &ref) == 0 && FSRefMakePath(&ref, path.data(), UInt32(path.size())) == noErr)
      return reinterpret_cast<const char*>(path.data());
  }
  return absolute(MacRomanToUTF8(given));
}

// The volume chooser: the mounted volumes by name in the list chooser, or numbered on the console.
bool choosevolume(ConstStr255Param prompt, Str255 name, SInt16* volume, SInt32* folder) {
  const std::vector<VolumeInfo> volumes = MountedVolumes();
  if (volumes.empty()) return false;
  std::string text;
  for (const VolumeInfo& v : volumes) text += v.name + "\r";
  int chosen = 0;
  if (dialogsonconsole()) {
    std::vector<std::string> lines;
    std::string numbered;
    for (size_t i = 0; i < volumes.size(); ++i)
      numbered += (i > 0 ? "  " : "") + std::to_string(i + 1) + " " + volumes[i].name;
    lines.push_back(numbered);
    std::string reply;
    // Gives the volume's number counted from 1, or 0 for no match. Each volume is tried by number
    // and by name before the next one, so the reply "2" picks the first volume if that is its
    // name.
    const auto pick = [&](const std::string& given) {
      for (size_t i = 0; i < volumes.size(); ++i) {
        Str255 a, b;
        SetPascal(a, given);
        SetPascal(b, volumes[i].name);
        if (given == std::to_string(i + 1) || EqualString(a, b, false, true)) return int(i) + 1;
      }
      return 0;
    };
    const auto check = [&](const std::string& given) -> std::string {
      return pick(given) != 0 ? std::string() : "no volume \"" + given + "\": reply with a volume's name or number";
    };
    if (!consolechecked("volume", PascalView(prompt), lines, check, &reply)) return false;
    chosen = pick(reply);
  } else {
    listparams params{};
    const std::string lines = text + '\0';
    params.text = lines.c_str();
    params.h = params.v = -1;
    params.count = 2;
    SetPascal(params.button1, PascalView(resultstr(kCancelText)));
    SetPascal(params.button2, PascalView(upstrsrc(1)));
    SetPascal(params.prompt, PascalView(prompt));
    params.selflags = 0x80;
    // The handle belongs to this function and is disposed on both outcomes of the list. Only
    // result 1 with a non-empty answer sets chosen; otherwise it stays 0 and the range check below
    // turns it into a cancel.
    Handle answer = NewHandle(0);
    if (answer == nullptr) return false;
    if (runlist(&params, answer) == 1 && GetHandleSize(answer) > 0)
      chosen = std::atoi(std::string(*answer, size_t(GetHandleSize(answer))).c_str());
    DisposeHandle(answer);
  }
  if (chosen < 1 || chosen > int(volumes.size())) return false;
  const VolumeInfo& picked = volumes[size_t(chosen - 1)];
  SetPascal(name, picked.name.substr(0, 255));
  if (volume != nullptr) *volume = picked.vRefNum;
  // fsRtParID is the parent of a volume's root folder, so the volume's name together with this
  // folder names the root itself.
  if (folder != nullptr) *folder = SInt32(fsRtParID);
  return true;
}

Point topleftof(short h, short v) {
  // Only the pair of -1 asks for the default place; a single -1 is an ordinary coordinate. For h
  // 500 and v 400 the corner is h 289 and v 270, and Point takes v first.
  if (h == -1 && v == -1) return Point{-1, -1};
  return Point{SInt16(v - kDialogOffsetV), SInt16(h - kDialogOffsetH)};
}

}  // namespace

void setchooserextensions(const std::vector<std::string>& extensions) {
  // Replaces the former list and keeps the first ten; an empty vector clears the filter.
  chooserextensions.assign(extensions.begin(), extensions.begin() + long(std::min(extensions.size(), kMostExtensions)));
}

short runchooser(short kind, ConstStr255Param prompt, short count, ConstStr255Param b1, ConstStr255Param b2,
                 ConstStr255Param b3, short h, short v, Str255 name, SInt16* volume, SInt32* folder) {
  // These flags are reset on every call, before anything is shown, so a cancelled chooser clears
  // them as well.
  mainglobals.withoutcancel = 0;
  mainglobals.hideextension = 0;
  bringengineforward();
  if (name != nullptr) name[0] = 0;
  InitCursor();
  Str255 own{};
  // A caller that doesn't want the name may pass null; the local buffer then takes it, and the
  // code below can write without asking.
  if (name == nullptr) name = own;
  if (kind == kVolumeKind) return choosevolume(prompt, name, volume, folder) ? 1 : 0;
  chooserfilter filter;
  const std::array<ConstStr255Param, 3> given{b1, b2, b3};
  for (short i = 0; i < count && i < 3; ++i) {
    if (given[size_t(i)] == nullptr) continue;
    // A type code has exactly four characters: longer text is cut and shorter text padded with
    // spaces, so "PDF" becomes 'PDF '.
    std::string code(PascalView(given[size_t(i)]).substr(0, 4));
    code.resize(4, ' ');
    filter.types.push_back(getbe32(code, 0));
  }
  filter.extensions = chooserextensions;
  // Stays empty for folders and for files without types. The lambdas hold references to filter and
  // the image lists, which both outlive the chooser run below.
  std::function<bool(const std::string&)> shows;
  if (kind == kPictureKind) {
    const imagelists& images = BuildFileTypeList();
    shows = [&images](const std::string& path) { return picturechoosershows(images.types, images.extensions, path); };
  } else if (!filter.types.empty()) {
    shows = [&filter](const std::string& path) { return filechoosershows(filter, path); };
  }
  std::string chosen;
  if (dialogsonconsole()) {
    // The console takes every file the system's dialog would offer, names and all.
    const std::function<bool(const std::string&)> offered =
        shows ? shows : [&filter](const std::string& path) {
          return filter.extensions.empty() || filechoosershows(filter, path);
        };
    chosen = consolechooser(kind, prompt, filter, offered);
  } else {
    NavChooser chooser;
    chooser.kind = kind == kFolderKind ? NavChooserKind::folder : NavChooserKind::file;
    chooser.message = utf8(prompt);
    chooser.startfolder = startfolder();
    chooser.shows = shows;
    // Patterns are passed only when there is no test. Once types are given, filechoosershows
    // covers types and extensions together, and patterns would hide files that match by type
    // alone.
    if (kind == kFileKind && !shows) chooser.namepatterns = extensionpatterns(filter.extensions);
    if (kind != kPictureKind) chooser.topleft = topleftof(h, v);
    chosen = RunNavChooser(chooser);
  }
  // A cancelled chooser and a path the catalog can't resolve both count as nothing chosen.
  if (chosen.empty() || !decomposed(chosen, name, volume, folder)) return 0;
  // The chosen path is still the link's own here, so the result can tell the script that an alias
  // was picked.
  if (kind == kFileKind && islink(chosen)) putresulttext(kAliasChosenText);
  return 1;
}

// Unlike runchooser, this returns the path whole, empty when nothing was chosen, and ignores the
// shared extensions. An empty shows accepts every file. The console also takes HFS paths, and
// whileup is handed only to the system's chooser.
std::string choosefile(std::string_view consolekind, ConstStr255Param prompt,
                       const std::function<bool(const std::string&)>& shows, const std::function<void()>& whileup) {
  bringengineforward();
  InitCursor();
  if (dialogsonconsole()) {
    std::string reply;
    const auto check = [&](const std::string& given) -> std::string {
      const std::string path = posixofreply(given);
      struct stat own {};
      if (lstat(path.c_str(), &own) != 0) return "no such file \"" + given + "\": reply with a path";
      if (isfolder(path) || (shows && !shows(path))) return "\"" + given + "\" is not offered: reply with another path";
      return {};
    };
    if (!consolechecked(consolekind, PascalView(prompt), {}, check, &reply)) return {};
    // Converted the same way as in the check, so the path returned is found by the same rules as
    // the path tested.
    return posixofreply(reply);
  }
  NavChooser chooser;
  chooser.message = utf8(prompt);
  chooser.startfolder = startfolder();
  chooser.shows = shows;
  chooser.whileup = whileup;
  return RunNavChooser(chooser);
}

short runsavedialog(ConstStr255Param prompt, ConstStr255Param proposed, short h, short v, Str255 name,
                    SInt16* volume, SInt32* folder) {
  // Emptied first and filled last, so the name stays empty on every return of 0.
  name[0] = 0;
  bringengineforward();
  InitCursor();
  const std::string start = startfolder();
  std::string chosen;
  if (dialogsonconsole()) {
    const std::array<std::string, 1> lines{"proposed: " + std::string(PascalView(proposed))};
    const auto check = [](const std::string& given) -> std::string {
      const std::string path = absolute(MacRomanToUTF8(given));
      const size_t slash = path.find_last_of('/');
      // A path ending in a slash has no file name and is refused. For "/new" the slash is at 0 and
      // the parent would be cut to nothing, so "/" is put in its place.
      if (slash + 1 == path.size() || !isfolder(slash == 0 ? "/" : path.substr(0, slash)))
        return "no folder for \"" + given + "\": reply with the new file's path";
      if (isfolder(path)) return "\"" + given + "\" is a folder: reply with the new file's path";
      return {};
    };
    std::string reply;
    if (consolechecked("save", PascalView(prompt), lines, check, &reply)) chosen = absolute(MacRomanToUTF8(reply));
  } else {
    NavChooser chooser;
    chooser.kind = NavChooserKind::save;
    chooser.message = utf8(prompt);
    chooser.startfolder = start;
    chooser.proposedname = utf8(proposed);
    chooser.topleft = topleftof(h, v);
    chosen = RunNavChooser(chooser);
  }
  mainglobals.hideextension = 0;
  const size_t slash = chosen.find_last_of('/');
  if (chosen.empty() || slash == std::string::npos) return 0;
  // The new file need not exist yet, so the catalog is asked for its parent folder, and the name
  // is taken from the text after the last slash.
  const std::string parent = slash == 0 ? "/" : chosen.substr(0, slash);
  FSRef ref{};
  Boolean folderflag = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(parent.c_str()), &ref, &folderflag) != noErr) return 0;
  if (volume != nullptr) *volume = ref.volume;
  if (folder != nullptr) *folder = SInt32(ref.node);
  SetPascal(name, UTF8ToMacRomanLossy(chosen.substr(slash + 1)).substr(0, 255));
  return 1;
}

short xanswerfilelong(ConstStr255Param prompt, ConstStr255Param t1, ConstStr255Param t2, ConstStr255Param t3,
                      ConstStr255Param e1, ConstStr255Param e2, ConstStr255Param e3, Str255 name, SInt16* volume,
                      SInt32* folder) {
  name[0] = 0;
  std::array<ConstStr255Param, 3> types{};
  short count = 0;
  // Empty and null types are squeezed out so that count matches the filled front of the array:
  // with t1 empty and t2 "TEXT", types[0] is "TEXT" and count is 1.
  for (ConstStr255Param t : {t1, t2, t3})
    if (t != nullptr && t[0] > 0) types[size_t(count++)] = t;
  std::vector<std::string> extensions;
  for (ConstStr255Param e : {e1, e2, e3})
    if (e != nullptr && e[0] > 0) extensions.emplace_back(PascalView(e));
  // Set just before the chooser and emptied right after it, or the next chooser would still filter
  // by these extensions.
  setchooserextensions(extensions);
  dimcurrentwindow(true);
  const short chosen = runchooser(kFileKind, prompt, count, types[0], types[1], types[2], -1, -1, name, volume, folder);
  dimcurrentwindow(false);
  setchooserextensions({});
  // After a cancel the name carries the Cancel text instead of staying empty, so a caller that
  // looks only at the name can still tell.
  if (chosen == 0) SetPascal(name, PascalView(resultstr(kCancelText)));
  return chosen;
}

short xanswerfile(ConstStr255Param prompt, ConstStr255Param t1, ConstStr255Param t2, ConstStr255Param t3, Str255 name,
                  SInt16* volume, SInt32* folder) {
  return xanswerfilelong(prompt, t1, t2, t3, nullptr, nullptr, nullptr, name, volume, folder);
}

short xanswerfolder(ConstStr255Param prompt, Str255 name, SInt16* volume, SInt32* folder) {
  name[0] = 0;
  // Cleared beforehand, so a cancel leaves zeros and, unlike the file entries, an empty name.
  if (volume != nullptr) *volume = 0;
  if (folder != nullptr) *folder = 0;
  dimcurrentwindow(true);
  const short chosen = runchooser(kFolderKind, prompt, 0, nullptr, nullptr, nullptr, -1, -1, name, volume, folder);
  dimcurrentwindow(false);
  return chosen;
}
