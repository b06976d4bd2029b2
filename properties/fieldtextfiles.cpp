// Where a file named for a field's text is found: its path, then its name in the folders a person
// keeps such files in.
#include "properties/fieldtextfiles.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/projectrecord.h"
#include "system/filerefs.h"

namespace {

constexpr short kErrNoMemory = 37, kErrNoFolder = 186, kErrCannotRead = 191;

// The item of that name in the folder, when there is one.
bool findin(SInt16 volume, SInt32 folder, ConstStr255Param name, fieldtextfile* found) {
  // Volume 0 with folder 0 stands for no place, which lets findfieldtextfile pass its unused
  // folder slots through here.
  if ((volume == 0 && folder == 0) || name[0] == 0) return false;
  FSRef ref{};
  if (FSMakeFSRef(volume, folder, name, &ref) != noErr) return false;
  FSCatalogInfo info{};
  if (FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) != noErr) return false;
  // Nothing is written to the result until both catalog calls succeed, so a failed try leaves it
  // untouched.
  found->volume = volume;
  found->folder = folder;
  std::memcpy(found->name, name, std::size_t(name[0]) + 1);
  found->ref = ref;
  found->isfolder = (info.nodeFlags & kFSNodeIsDirectoryMask) != 0;
  return true;
}

// The last part of a colon path, or of a POSIX path; a folder's trailing separator is no part.
std::string_view lastpart(std::string_view name) {
  // For example, "Disk:Letters:Note:" loses its last colon and yields "Note". A name without
  // separators comes back whole, and one made only of separators comes back empty.
  const char separator = namesposixpath(name) ? '/' : ':';
  while (!name.empty() && name.back() == separator) name.remove_suffix(1);
  if (const std::size_t at = name.rfind(separator); at != std::string_view::npos) name.remove_prefix(at + 1);
  return name;
}

}  // namespace

short findfieldtextfile(const std::string& name, bool wide, fieldtextfile* found) {
  Handle path = nullptr;
  if (PtrToHand(name.data(), &path, Size(name.size())) != noErr) return kErrNoMemory;
  Str255 leaf{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  const SInt32 resolved = decomposepath(path, leaf, &volume, &folder, nullptr);
  DisposeHandle(path);
  // A path that resolves but has no item at its end is not an error yet: the search goes on by the
  // last part alone, as it does after 186. Other path errors end it.
  if (resolved == 0 && findin(volume, folder, leaf, found)) return 0;
  if (resolved != 0 && resolved != kErrNoFolder) return short(resolved);
  const std::string_view part = lastpart(name);
  // A Str255 holds at most 255 characters, so a longer name cannot match and is refused before the
  // copy.
  if (part.size() > 255) return kErrNoFolder;
  SetPascal(leaf, part);
  const auto& g = mainglobals;
  const file* project = g.current.project;
  // The order sets the precedence. Without wide, or without a current project, the matching slots
  // stay empty and findin rejects them.
  const std::array<folderref, 4> folders{
      folderref{g.defaultvolume, g.defaultfolder},
      project ? folderref{project->fs.volume, project->fs.folderid} : folderref{},
      wide ? folderref{g.appvref, g.appdirid} : folderref{},
      wide ? g.documentsfolder : folderref{},
  };
  // Stops at the first folder that has the item, so the result describes that one.
  const bool any = std::any_of(folders.begin(), folders.end(),
                               [&](const folderref& f) { return findin(f.vref, f.dirid, leaf, found); });
  return any ? 0 : kErrNoFolder;
}

short packagetext(const fieldtextfile& package, fieldtextfile* text) {
  Str255 name{};
  SetPascal(name, "TXT.rtf");
  // The package's own node serves as the folder to look in; its folder field is the one that
  // contains the package. The output may already be filled when 191 is returned, if the item found
  // is itself a folder.
  if (!findin(package.ref.volume, SInt32(package.ref.node), name, text) || text->isfolder) return kErrCannotRead;
  return 0;
}

FSSpec basespec(const fieldtextfile& file) {
  FSSpec base{file.volume, file.folder, {}};
  // The name field of an FSSpec is shorter than a Str255, so a longer name is cut to fit and the
  // length byte is set to the cut length.
  const std::size_t length = std::min<std::size_t>(file.name[0], sizeof base.name - 1);
  base.name[0] = UInt8(length);
  std::memcpy(base.name + 1, file.name + 1, length);
  return base;
}
