// File references from paths: the engine's path resolver and the conversions between references.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/files/fileurl.h"
#include "platform/core/mactypes.h"

// Resolves a path, a relative path or a bare name to (volume, folder id, name). 0 also when only
// the item is missing; 186 when its folder does not exist; 227 when no reference or URL of the
// folder can be made; 237 when the name cannot be written in Mac Roman. url may be null.
SInt32 decomposepath(Handle path, StringPtr name, SInt16* volume, SInt32* folderid, CFURLRef* url);
// name: a name of any length or a path of at most 31 characters.
OSErr FSMakeFSRef(SInt16 volume, SInt32 folderid, ConstStr255Param name, FSRef* ref);
OSStatus FSMakePath(SInt16 volume, SInt32 folderid, ConstStr255Param name, UInt8* buffer, UInt32 size);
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
