// File references from paths: the engine's path resolver and the conversions between references.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/files/fileurl.h"
#include "platform/core/mactypes.h"

#include <string_view>

struct projectfilefields;

// A name that holds a '/' and no ':' is a POSIX path (absolute, from the home folder after a
// leading '~', else relative to the default folder); the resolvers below take it as such.
bool namesposixpath(std::string_view name);
// Such a path in the handle becomes its full HFS path, for code that compares paths before it
// resolves them; other text is left as it is. 0, or the conversion's error.
SInt32 posixnametohfs(Handle path);
// The file of the current project, from whose folder relative paths are resolved: the current
// window's project, else the project set aside in the global record; null without either.
const projectfilefields* currentprojectfile();
// Resolves a path, a relative path or a bare name to (volume, folder id, name). 0 also when only
// the item is missing; 186 when its folder does not exist; 227 when no reference or URL of the
// folder can be made; 237 when the name's Mac Roman form is longer than 255 bytes. url may be
// null. A relative POSIX path is taken from the given folder (the default folder for 0 and 0).
SInt32 decomposepath(Handle path, StringPtr name, SInt16* volume, SInt32* folderid, CFURLRef* url);
// name: a name of any length or a path of at most 31 characters.
OSErr FSMakeFSRef(SInt16 volume, SInt32 folderid, ConstStr255Param name, FSRef* ref);
OSStatus FSMakePath(SInt16 volume, SInt32 folderid, ConstStr255Param name, UInt8* buffer, UInt32 size);
// A POSIX path (namesposixpath) is taken as such, a relative one from the default folder.
SInt32 hfspath2fsref(const char* hfsPath, FSRef* ref);
SInt32 posixpath2fsref(const char* posixPath, FSRef* ref);
OSErr FSRefMakeFSSpec(const FSRef* ref, FSSpec* fsspec);
short FSRefValid(const FSRef* ref);
SInt32 FSRefGetFileName(const FSRef* ref, StringPtr name);
OSErr decomposefsref(const FSRef* ref, StringPtr name, SInt16* volume, SInt32* parent);
OSErr MakeCanonFSSpec(FSSpec* fsspec);
OSStatus FSPathMakeFSSpec(const UInt8* path, FSSpec* fsspec, Boolean* isFolder);
OSStatus FSPosixPathMakeFSSpec(const UInt8* path, FSSpec* fsspec, Boolean* isFolder);
OSStatus FSHFSPathMakeFSSpec(const char* hfsPath, FSSpec* fsspec, Boolean* isFolder);
// The folder's path and the given path are joined with one ':' between them.
OSErr FSMakeLongFSSpec(SInt16 volume, SInt32 folderid, Handle path, FSSpec* fsspec, Boolean* flag1, Boolean* flag2);
// The handle names the target when it named an alias file.
void resolvepath(Handle path);
