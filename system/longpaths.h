// Long paths and names: full HFS paths of (volume, folder, name) triples, long names, folder paths.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/files/fileurl.h"
#include "platform/core/mactypes.h"

// The path of an item that may not exist yet, and optionally its file URL; 0, 227, or the error
// of making the path or the URL. The path handle is the caller's (disposed here when path is null).
SInt32 newgetlongpath(ConstStr255Param name, SInt16 volume, SInt32 folderid, Handle* path, CFURLRef* url);
SInt32 getlongpath(ConstStr255Param name, Handle* path, SInt32* length, SInt16 volume, SInt32 folderid);
SInt32 getlongname(ConstStr255Param name, SInt16 volume, SInt32 folderid, Handle* longname, SInt32* length);
// The folder's path "Volume:Folder:Sub:" into out (capacity bytes with the length byte). A path
// that does not fit keeps its upper levels; 0, or 227 (lastsyserr set) when it was cut short or a
// catalog read failed.
SInt32 getpath(StringPtr out, SInt16 capacity, SInt16 volume, SInt32 folderid);
// Folder part up to and including the last ':' (null when there is none) and the name after it.
SInt32 splitnames(Handle path, Handle* folder, Handle* name);
void shortsplitnames(ConstStr255Param path, StringPtr folder, StringPtr name);
short isfolder(ConstStr255Param name, SInt16 volume, SInt32 folderid);
short isfile(ConstStr255Param name, SInt16 volume, SInt32 folderid);
short FSRefIsPackage(const FSRef* ref);
short FSpIsPackage(const FSSpec* fsspec, SInt32* folderid);
OSErr flushfile(SInt16 refnum);

// The file type and creator the locating of files filters by.
extern OSType* cktype;
extern OSType* ckcreator;
void setcodes(OSType* type, OSType* creator);
