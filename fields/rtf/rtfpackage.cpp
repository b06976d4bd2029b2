// RTFD package folders and their attachment files.
#include "fields/rtf/rtfpackage.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/macroman.h"

#include <array>
#include <sys/stat.h>

// Attachment files are handled here in steps: a name is checked, the package folder is found from
// an item inside it, the two are joined, and the bytes are written. AttachmentPath joins the name
// as given, so the name check has to come first.
bool IsPlainAttachmentName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string PackageFolderOf(const FSSpec& item) {
  // The empty name makes the spec stand for the parent directory itself.
  const FSSpec folder{item.vRefNum, item.parID, {0}};
  FSRef ref{};
  if (FSpMakeFSRef(&folder, &ref) != noErr) return {};
  std::array<UInt8, 4096> path{};
  if (FSRefMakePath(&ref, path.data(), UInt32(path.size())) != noErr) return {};
  return std::string(reinterpret_cast<const char*>(path.data()));
}

std::string AttachmentPath(const std::string& folder, std::string_view name) {
  return folder + "/" + MacRomanToUTF8(name);
}

bool WriteAttachment(const std::string& path, std::string_view bytes) {
  // The path needs a "/", as AttachmentPath provides; the temporary name is placed in the target's
  // own folder.
  const std::string folder = path.substr(0, path.find_last_of('/'));
  return ReplaceWholeFile(path, folder + "/.attachment-XXXXXX", bytes, ReplacementMode(path));
}
