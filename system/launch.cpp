// Launching applications over the desktop's own records of its programs.
//
// An installed application is a desktop entry (*.desktop) in the applications folder of the
// user's data folder or of a system data folder; its file name is its name, as a bundle's is on
// other systems. A program is started from its entry's Exec line, split without a shell, the
// documents going in as absolute paths (so a document's name never reads as an option). A
// document's own program is the default that mimeapps.list names for its type, else the first
// entry that lists the type.
#include "system/launch.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/core/desktopentry.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/items.h"
#include "platform/core/gestalt.h"
#include "platform/core/bundle.h"
#include "platform/core/launch.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/typecodes.h"
#include "platform/gui/filemimetype.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "store/projectrecord.h"
#include "system/filerefs.h"
#include "system/pathforms.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEntrySuffix = ".desktop";
constexpr const char* kTerminal = "x-terminal-emulator";
constexpr UInt8 kStageRelease = 0xFF, kStageFinal = 0x80;

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The folders of a colon-separated list, each with the suffix.
void appendfolders(const std::string& list, std::string_view suffix, std::vector<std::string>* folders) {
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) folders->push_back(list.substr(start, end - start) + std::string(suffix));
    start = end + 1;
  }
}

std::optional<std::string> filetext(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<DesktopEntry> readentry(const std::string& path) {
  const auto text = filetext(path);
  DesktopEntry entry;
  if (!text || !parsedesktopentry(*text, &entry)) return std::nullopt;
  return entry;
}

bool endswith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool isentrypath(std::string_view path) { return endswith(path, kEntrySuffix); }

bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

// A path text (HFS, or POSIX by the engine's naming rule) as a POSIX path; empty when it cannot be
// converted.
std::string posixofpath(const std::string& text) {
  std::string hfs = text;
  if (namesposixpath(hfs)) {
    Handle h = NewHandle(0);
    if (h == nullptr || PtrAndHand(hfs.data(), h, Size(hfs.size())) != noErr || posixnametohfs(h) != 0) {
      DisposeHandle(h);
      return {};
    }
    hfs.assign(*h, size_t(GetHandleSize(h)));
    DisposeHandle(h);
  }
  Handle h = NewHandle(0);
  if (h == nullptr || PtrAndHand(hfs.data(), h, Size(hfs.size())) != noErr || hfs2posixutf(h) != 0) {
    DisposeHandle(h);
    return {};
  }
  std::string posix(*h, size_t(GetHandleSize(h)));
  DisposeHandle(h);
  return posix;
}

// The item a path names once alias chains are followed; the path itself when it names none.
std::string resolvedpath(const std::string& path) {
  FSRef ref{};
  if (RefForPath(path, &ref) != noErr) return path;
  Boolean folder = false, aliased = false;
  if (FSResolveAliasFile(&ref, true, &folder, &aliased) != noErr || !aliased) return path;
  std::string target;
  return PathOfRef(&ref, &target) == noErr ? target : path;
}

// A bare document name (Mac Roman) in a folder, when it is there.
std::optional<std::string> infolder(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::nullopt;
  const std::string path = (fs::path(folder) / PosixNameFromMacRoman(name)).string();
  if (!exists(path)) return std::nullopt;
  return path;
}

std::optional<std::string> infolder(const folderref& folder, std::string_view name) {
  if (folder.vref == 0 && folder.dirid == 0) return std::nullopt;
  std::string path;
  if (FolderPath(folder.vref, folder.dirid, &path) != noErr) return std::nullopt;
  return infolder(path, name);
}

// Where a bare document name is looked for: the standalone's Resources, the start-up folder, the
// engine's folder, the current project's folder.
std::optional<std::string> finddocument(std::string_view name) {
  if (settingsword(kSettingsStandalone) != 0) {
    if (auto found = infolder(BundleResourcesFolder(), name)) return found;
  }
  if (auto found = infolder(folderref{mainglobals.defaultvolume, mainglobals.defaultfolder}, name)) return found;
  if (auto found = infolder(folderref{mainglobals.appvref, mainglobals.appdirid}, name)) return found;
  if (const file* project = mainglobals.current.project; project != nullptr && project->fs.path != nullptr) {
    const std::string path = posixofpath(std::string(*project->fs.path, size_t(GetHandleSize(project->fs.path))));
    if (!path.empty()) return infolder(ParentPath(path), name);
  }
  return std::nullopt;
}

// Starts the program (a desktop entry or an executable) with the documents.
OSStatus start(const std::string& program, const std::vector<std::string>& documents) {
  std::vector<std::string> words;
  if (isentrypath(program)) {
    const auto entry = readentry(program);
    if (!entry || !execarguments(*entry, program, documents, &words)) return kLSNoExecutableErr;
    if (entry->terminal) words.insert(words.begin(), {kTerminal, "-e"});
  } else {
    words.push_back(program);
    words.insert(words.end(), documents.begin(), documents.end());
  }
  const std::string name = words.front();
  words.erase(words.begin());
  return LaunchDetached(name, words) ? 0 : kLSNoExecutableErr;
}

// The entry (a file name) among the installed ones.
std::optional<std::string> installedentry(std::string_view id, const std::vector<std::string>& entries) {
  for (const std::string& e : entries)
    if (LastComponent(e) == id) return e;
  return std::nullopt;
}

// The mimeapps.list files, in the order their defaults count.
std::vector<std::string> mimeappslists() {
  std::vector<std::string> lists;
  const std::string config = env("XDG_CONFIG_HOME");
  if (!config.empty()) lists.push_back(config + "/mimeapps.list");
  else if (!env("HOME").empty()) lists.push_back(env("HOME") + "/.config/mimeapps.list");
  const std::string configdirs = env("XDG_CONFIG_DIRS");
  appendfolders(configdirs.empty() ? "/etc/xdg" : configdirs, "/mimeapps.list", &lists);
  for (const std::string& folder : applicationfolders()) lists.push_back(folder + "/mimeapps.list");
  return lists;
}

// The program that opens the document: the first installed default of its type, else the first
// entry listing the type.
std::optional<std::string> documentprogram(const std::string& document) {
  const std::string type = MimeTypeOfFile(document);
  const std::vector<std::string> entries = applicationentries();
  for (const std::string& list : mimeappslists()) {
    const auto text = filetext(list);
    if (!text) continue;
    for (const std::string& id : mimeappsdefaults(*text, type))
      if (auto found = installedentry(id, entries)) return found;
  }
  for (const std::string& e : entries) {
    const auto entry = readentry(e);
    if (entry && std::find(entry->mimetypes.begin(), entry->mimetypes.end(), type) != entry->mimetypes.end()) return e;
  }
  return std::nullopt;
}

OSStatus openwithitsprogram(const std::string& document) {
  const auto program = documentprogram(document);
  if (!program) return kLSApplicationNotFoundErr;
  return start(*program, {document});
}

// An application is a desktop entry or a file the user may run.
bool isapplication(const std::string& path) {
  if (isentrypath(path)) return readentry(path).has_value();
  std::error_code ec;
  return fs::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0;
}

// The application a name or path text names, trying it with ".desktop" appended the second time.
std::optional<std::string> findapplication(const std::string& text) {
  const bool bypath = text.find(':') != std::string::npos || namesposixpath(text);
  const bool retry = text.size() > 4 && !endswith(text, kEntrySuffix);
  if (!bypath) {
    const std::vector<std::string> entries = applicationentries();
    std::string found;
    if (getappurlbyname(text.c_str(), entries, &found) == 0) return found;
    if (retry && getappurlbyname((text + std::string(kEntrySuffix)).c_str(), entries, &found) == 0) return found;
    return std::nullopt;
  }
  const std::string path = posixofpath(text);
  if (exists(path)) return path;
  if (retry) {
    if (const std::string second = posixofpath(text + std::string(kEntrySuffix)); exists(second)) return second;
  }
  return std::nullopt;
}

bool versionhigher(const NumVersion& a, const NumVersion& b) {
  if (a.majorRev != b.majorRev) return a.majorRev > b.majorRev;
  if (a.minorAndBugRev != b.minorAndBugRev) return a.minorAndBugRev > b.minorAndBugRev;
  if (a.stage != b.stage) return a.stage > b.stage;
  if (a.nonRelRev == b.nonRelRev) return false;
  // A final candidate without a revision number is the release itself.
  if (a.stage == kStageFinal && (a.nonRelRev == 0 || b.nonRelRev == 0)) return a.nonRelRev == 0;
  return a.nonRelRev > b.nonRelRev;
}

// The run of digits at *p as a number, *p moved past it; 0 when none.
unsigned readdigits(const char** p) {
  unsigned n = 0;
  while (**p >= '0' && **p <= '9') {
    n = (n * 10 + unsigned(**p - '0')) & 0xFFFFFF;  // bounded: only the low bytes are kept
    ++*p;
  }
  return n;
}

UInt8 bcd(unsigned n) { return UInt8((n % 10) + 16 * (n / 10)); }

}  // namespace

std::vector<std::string> applicationfolders() {
  std::vector<std::string> folders;
  const std::string home = env("XDG_DATA_HOME");
  if (!home.empty()) folders.push_back(home + "/applications");
  else if (!env("HOME").empty()) folders.push_back(env("HOME") + "/.local/share/applications");
  const std::string dirs = env("XDG_DATA_DIRS");
  appendfolders(dirs.empty() ? "/usr/local/share:/usr/share" : dirs, "/applications", &folders);
  return folders;
}

std::vector<std::string> applicationentries() {
  std::vector<std::string> entries;
  std::set<std::string> deleted;
  for (const std::string& folder : applicationfolders()) {
    std::error_code ec;
    std::vector<std::string> here;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (isentrypath(it->path().filename().string())) here.push_back(it->path().string());
    std::sort(here.begin(), here.end());
    for (std::string& path : here) {
      const std::string name = LastComponent(path);
      if (deleted.count(name) != 0) continue;
      const auto entry = readentry(path);
      // A hidden entry deletes its name for the folders behind it too, as the user's copy of a
      // system entry does.
      if (entry && entry->hidden) deleted.insert(name);
      else if (entry) entries.push_back(std::move(path));
    }
  }
  return entries;
}

int compare(const void* a, const void* b) {
  return strcasecmp(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

short listapplications(Handle* out) {
  std::vector<std::string> paths;
  for (const std::string& entry : applicationentries()) {
    Handle path = NewHandle(0);
    if (path == nullptr || PtrAndHand(entry.data(), path, Size(entry.size())) != noErr) {
      DisposeHandle(path);
      return kLaunchNoMemory;
    }
    if (posixutf2hfs(path) == 0) {
      std::string hfs(*path, size_t(std::min<Size>(GetHandleSize(path), 4095)));
      while (!hfs.empty() && (hfs.back() == ':' || hfs.back() == '\r')) hfs.pop_back();
      paths.push_back(std::move(hfs));
    }
    DisposeHandle(path);
  }
  std::vector<const char*> order;
  for (const std::string& p : paths) order.push_back(p.c_str());
  std::qsort(order.data(), order.size(), sizeof(const char*), compare);
  std::string joined;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0) joined.push_back('\r');
    joined += order[i];
  }
  *out = NewHandle(0);
  if (*out == nullptr || PtrAndHand(joined.data(), *out, Size(joined.size())) != noErr) {
    DisposeHandle(*out);
    *out = nullptr;
    return kLaunchNoMemory;
  }
  return 0;
}

short coerceStringVersionToNumVersion(const char* text, NumVersion* version) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p != '\0' && !(*p >= '0' && *p <= '9')) ++p;
  if (*p == '\0') return 0;
  NumVersion v{};
  v.majorRev = bcd(readdigits(&p));
  if (*p == '.') {
    ++p;
    const unsigned minor = bcd(readdigits(&p));
    if (*p == '.') {
      ++p;
      const unsigned bug = std::min(readdigits(&p), 9u);
      v.minorAndBugRev = UInt8(minor * 16 + bug);
    } else {
      v.minorAndBugRev = UInt8(minor < 16 ? minor * 16 : minor);
    }
  }
  v.stage = kStageRelease;
  UInt8 stage = 0;
  if (*p == 'd') stage = 0x20;
  else if (*p == 'a') stage = 0x40;
  else if (*p == 'b') stage = 0x60;
  else if (p[0] == 'f' && p[1] == 'c') stage = 0x80;
  if (stage != 0) {
    p += stage == 0x80 ? 2 : 1;
    v.stage = stage;
    v.nonRelRev = UInt8(std::atoi(p));
  }
  *version = v;
  return 1;
}

short getappurlbyname(const char* name, const std::vector<std::string>& entries, std::string* path) {
  if (name == nullptr) return kLaunchNothingToOpen;
  const std::string wanted = PosixNameFromMacRoman(name);
  std::vector<const std::string*> candidates;
  for (const std::string& e : entries)
    if (strcasecmp(LastComponent(e).c_str(), wanted.c_str()) == 0) candidates.push_back(&e);
  if (candidates.empty()) return kLaunchNothingToOpen;
  if (candidates.size() == 1) {
    *path = *candidates.front();
    return 0;
  }
  SInt32 system = 0;
  Gestalt(fourcc("sysv"), &system);
  const std::string* best = nullptr;
  NumVersion bestversion{};
  for (const std::string* candidate : candidates) {
    const auto entry = readentry(*candidate);
    if (!entry) continue;
    NumVersion needed{};
    if (!entry->minimumsystem.empty() && coerceStringVersionToNumVersion(entry->minimumsystem.c_str(), &needed) &&
        system < SInt32((needed.majorRev << 8) | needed.minorAndBugRev))
      continue;
    NumVersion version{};
    coerceStringVersionToNumVersion(entry->version.c_str(), &version);
    if (version.stage == 0) version.stage = kStageRelease;
    if (best == nullptr || versionhigher(version, bestversion)) {
      best = candidate;
      bestversion = version;
    }
  }
  if (best == nullptr) return kLaunchNothingToOpen;
  *path = *best;
  return 0;
}

short newlaunch(const char* application, const char* document) {
  const std::string apptext = application != nullptr ? application : "";
  std::string doctext = document != nullptr ? document : "";
  if (apptext.empty() && doctext.empty()) return kLaunchNothingToOpen;
  std::optional<std::string> app;
  if (!apptext.empty()) {
    app = findapplication(apptext);
    // A name that is no application may be a document, opened with its own program.
    if (!app && doctext.empty()) doctext = apptext;
  }
  if (doctext.empty()) {
    if (!exists(*app)) return kLaunchNothingToOpen;
    if (!isapplication(*app)) return short(openwithitsprogram(*app));
    return short(start(*app, {}));
  }
  std::optional<std::string> found;
  if (doctext.find(':') != std::string::npos || namesposixpath(doctext)) {
    if (const std::string path = posixofpath(doctext); exists(path)) found = path;
  } else {
    found = finddocument(doctext);
  }
  if (!found) return kLaunchNothingToOpen;
  std::error_code ec;
  const std::string doc = fs::absolute(resolvedpath(*found), ec).lexically_normal().string();
  if (!app) return short(openwithitsprogram(doc));
  return short(start(*app, {doc}));
}

OSErr launch(ConstStr255Param application, SInt16 appvolume, SInt32 appfolder, ConstStr255Param document,
             SInt16 docvolume, SInt32 docfolder) {
  FSRef appref{};
  if (FSMakeFSRef(appvolume, appfolder, application, &appref) != noErr) return kLaunchNothingToOpen;
  Boolean folder = false, aliased = false;
  std::string program;
  if (FSResolveAliasFile(&appref, true, &folder, &aliased) != noErr || PathOfRef(&appref, &program) != noErr)
    return kLaunchNothingToOpen;
  std::vector<std::string> documents;
  if (document != nullptr && document[0] != 0) {
    FSRef docref{};
    std::string path;
    if (FSMakeFSRef(docvolume, docfolder, document, &docref) != noErr || PathOfRef(&docref, &path) != noErr)
      return kLaunchNothingToOpen;
    documents.push_back(path);
  }
  return OSErr(start(program, documents));
}

short has32bitqd() {
  SInt32 version = 0;
  return Gestalt(fourcc("qd  "), &version) == noErr && version > 0x1FF ? 1 : 0;
}
