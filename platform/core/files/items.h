// Where the file calls meet the POSIX file system: item paths, names and the system's errors.
#pragma once

#include "platform/core/files/filetypes.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

// The File Manager code for an errno value.
OSErr OSErrFromErrno(int error);

// The POSIX path of a folder. Volume 0 is the volume of the current folder, folder id 0 that
// volume's root (or the current folder itself when the volume is 0 too). -35 for an unknown
// volume, -120 for a folder id that names no folder.
OSErr FolderPath(SInt16 volume, SInt32 folderId, std::string* posixPath);
// The POSIX path of a referenced item: errFSBadFSRef for a zero or unknown reference, -43 when
// the item is gone.
OSErr PathOfRef(const FSRef* ref, std::string* posixPath);
// The reference of the item at an absolute POSIX path (the item itself when it is a link); -43.
OSErr RefForPath(const std::string& posixPath, FSRef* ref);

// Catalog names (HFS form: '/' allowed, ':' not) <-> POSIX names, in Mac Roman, UTF-8 and UTF-16;
// the Mac Roman forms are those of nametext.h.
std::string PosixNameFromMacRoman(std::string_view macRomanName);
std::string MacRomanNameFromPosix(std::string_view posixName);
std::string PosixNameFromUnicode(const UniChar* units, UniCharCount count);
bool UnicodeNameFromPosix(std::string_view posixName, HFSUniStr255* name);
// A catalog name that no POSIX folder can hold ("", ".", "..", holding ':' or NUL) or that
// is reserved for sidecars ("._...").
bool IsBadCatalogName(std::string_view posixName);

std::string LastComponent(const std::string& posixPath);
std::string ParentPath(const std::string& posixPath);

// A file is locked when its owner may not write it; the engine's own lock is that bit.
bool IsLocked(const struct stat& st);
bool VolumeIsReadOnly(const std::string& posixPath);
