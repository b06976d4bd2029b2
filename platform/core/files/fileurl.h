// File URLs: an absolute or relative file-system path with a folder flag, shared by reference count.
//
// Path text crosses this interface as UTF-8 in one of two styles: POSIX ('/' between names, an
// absolute path starts with '/') or HFS (':' between names, a full path starts with the volume's
// name, a relative one with ':'). A URL is made from either and gives its path back in either; the
// mapping between them is that of hfspaths.h. Whoever receives a URL from a Create or Copy call
// releases it with CFURLRelease.
#pragma once

#include "platform/core/files/filetypes.h"

#include <optional>
#include <string>
#include <string_view>

struct FileURL;
using CFURLRef = const FileURL*;

enum CFURLPathStyle { kCFURLPOSIXPathStyle = 0, kCFURLHFSPathStyle = 1 };

// Null for empty text, or an HFS path whose names cannot be written in POSIX form.
CFURLRef CFURLCreateWithFileSystemPath(std::string_view utf8Path, CFURLPathStyle style, bool isDirectory);
// A relative URL is taken from the process's current folder; an absolute one is copied.
CFURLRef CFURLCopyAbsoluteURL(CFURLRef url);
std::optional<std::string> CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style);
// Null when the reference names no existing item.
CFURLRef CFURLCreateFromFSRef(const FSRef* ref);
// False when the URL names no existing item.
bool CFURLGetFSRef(CFURLRef url, FSRef* ref);
// The last item's name as the catalog gives it (UTF-8, ':' inside a POSIX name shown as '/');
// nothing for the root.
std::optional<std::string> CFURLCopyLastPathComponent(CFURLRef url);
CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFURLRef url);
// name: a catalog name (UTF-8).
CFURLRef CFURLCreateCopyAppendingPathComponent(CFURLRef url, std::string_view name, bool isDirectory);
bool CFURLHasDirectoryPath(CFURLRef url);

CFURLRef CFURLRetain(CFURLRef url);
void CFURLRelease(CFURLRef url);  // null is ignored
// Live URLs: leak checks in tests.
long LiveFileURLCount();
