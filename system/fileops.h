// File and folder operations on files given by (volume, folder id, name), FSSpec or FSRef.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/mactypes.h"

// 0, -48 when the file exists (no type or creator written then), -37 when the name cannot be made
// Unicode, or the first error. A type or creator of 0 is written as '????'.
OSErr fscreatefile(SInt16 volume, SInt32 folderid, ConstStr255Param name, OSType type, OSType creator, FSSpec* fsspec,
                   FSRef* ref);
// An existing file is deleted and made again, empty, with the new type and creator.
OSErr fsoverwritefile(SInt16 volume, SInt32 folderid, ConstStr255Param name, OSType type, OSType creator,
                      FSSpec* fsspec, FSRef* ref);
// An existing folder counts as made; 0 or 227 (lastsyserr set), or -4960 without a parent folder.
SInt32 fspcreatedir(SInt16 volume, SInt32 folderid, ConstStr255Param name, SInt32* newfolderid, FSRef* ref);
// Unlocks a locked file first (and locks it again when the deletion fails) and waits while it is
// busy: at most 11 attempts about 0.05 s apart. 0 or 227 with lastsyserr.
SInt32 fspdeletefile(SInt16 volume, SInt32 folderid, ConstStr255Param name);
SInt32 fsrefdeletefile(const FSRef* ref);
// -120 for an item that is no folder; else the first error.
OSErr FSDeleteContainer(const FSRef* folder);
OSErr FSDeleteContainerContents(const FSRef* folder);
// An empty name: the folder itself.
OSErr DeleteDirectory(SInt16 volume, SInt32 folderid, ConstStr255Param name);
OSErr hideFileExtension(const FSSpec* fsspec, short hide);
OSErr FNNotifyByFolderID(SInt16 volume, SInt32 folderid);
OSErr FNNotifyByFolderFSSpec(const FSSpec* fsspec);
OSErr FNNotifyByFileFSSpec(const FSSpec* fsspec);
OSErr FNNotifyByFolderPath(ConstStr255Param path);
OSErr FNNotifyByFilePath(ConstStr255Param path);
// One use of the folder less in the folder list; the entry goes at its last use.
void killdir(SInt16 volume, SInt32 folderid);
