// AppleDouble sidecars ("._name" beside "name"): a file's Finder information and resource fork.
//
// Format (version 2), all numbers big-endian:
//   offset 0   u32 magic 0x00051607
//   offset 4   u32 version 0x00020000
//   offset 8   16 filler bytes (zero when we write)
//   offset 24  u16 number of entries
//   offset 26  entries of 12 bytes: u32 entry id, u32 offset of its data, u32 length of its data
// Entry 9, Finder information: 16 bytes of file information (type, creator, u16 Finder flags,
// i16 v and h of the icon, u16 folder) and 16 bytes of extended information; longer entries (other
// systems keep extended attributes behind the 32 bytes) are kept as they are.
// Entry 2, the resource fork: a classic resource file.
// Entries of any other id are kept unchanged when the sidecar is rewritten. We write the Finder
// information at offset 26 + 12 * entries and the resource fork behind it.
#pragma once

#include "platform/core/files/filetypes.h"

#include <optional>
#include <string>
#include <vector>

struct AppleDoubleEntry {
  UInt32 id;
  std::string data;
};

struct AppleDouble {
  std::vector<AppleDoubleEntry> entries;
};

constexpr UInt32 kAppleDoubleResourceFork = 2;
constexpr UInt32 kAppleDoubleFinderInfo = 9;

// "dir/._name" for "dir/name".
std::string SidecarPath(const std::string& posixPath);
// True for a name that is a sidecar ("._..."): such files are metadata, never items of a folder.
bool IsSidecarName(const std::string& name);

// Nothing when the bytes are no AppleDouble file or an entry lies outside them.
std::optional<AppleDouble> ParseAppleDouble(const std::string& bytes);
std::string FormatAppleDouble(const AppleDouble& sidecar);

const std::string* FindEntry(const AppleDouble& sidecar, UInt32 id);
void SetEntry(AppleDouble* sidecar, UInt32 id, std::string data);

// Finder information of a file: from its sidecar, else type and creator '????' and no flags.
FileInfo ReadFinderInfo(const std::string& posixPath);
// Writes the sidecar, keeping its other entries; false when it cannot be written.
bool WriteFinderInfo(const std::string& posixPath, const FileInfo& info);

// The sidecar of a file, nothing when it has none or it is damaged.
std::optional<AppleDouble> ReadSidecar(const std::string& posixPath);
bool WriteSidecar(const std::string& posixPath, const AppleDouble& sidecar);
