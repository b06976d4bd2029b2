// The mapping between HFS paths ("Disk:Users:me:notes.txt") and POSIX paths ("/Users/me/notes.txt").
//
// Both sides are UTF-8 text here (the engine converts its Mac Roman paths at its edge). A full HFS
// path starts with a volume's name: the boot volume maps to "/", another volume to its mount point,
// and a name that no volume has to "/Volumes/<name>". The engine's own "/Volumes/<name>/..." POSIX
// form maps back the same way. A relative HFS path starts with ':'; each further ':' in a row goes
// up one folder. A name may hold ':' on the POSIX side, which is '/' on the HFS side, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// '/' <-> ':' inside one name.
std::string SwapNameSeparators(std::string_view name);
// Absolute POSIX path, or a relative one ("a/b", "../b") for a relative HFS path. Nothing for
// empty text, or a name holding NUL or being "." or ".." (no item has such a name).
std::optional<std::string> HFSPathToPosix(std::string_view hfs);
// From an absolute POSIX path; "Disk:" for the root. Nothing for a relative path.
std::optional<std::string> PosixPathToHFS(std::string_view posix);
// An absolute POSIX path with "." and ".." taken out and repeated '/' dropped, the "/Volumes/<name>"
// form of a known volume turned into its mount point, and no trailing '/' (except for "/").
std::string CanonicalPosixPath(std::string_view absolute);
