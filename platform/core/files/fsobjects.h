// Creating, deleting, renaming and copying items, folder iterators and change notices.
//
// A file's sidecar goes with it: deleted, renamed and copied with the file.
#pragma once

#include "platform/core/files/filetypes.h"

// Finder information is written when whichInfo has kFSCatInfoFinderInfo; dupFNErr when the name
// exists, bdNamErr for a name no folder can hold, vLckdErr on a locked volume.
OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef,
                          FSSpec* newSpec);
OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef,
                               FSSpec* newSpec, UInt32* newDirID);
// fLckdErr for a locked file, fBsyErr for an open file or a folder that is not empty.
OSErr FSDeleteObject(const FSRef* ref);
// The reference keeps naming the item; dupFNErr when the new name exists.
OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name, TextEncoding textEncodingHint,
                      FSRef* newRef);
// Copies a file (data and sidecar) into a folder, under its own name when destName is null.
OSErr FSCopyObjectSync(const FSRef* source, const FSRef* destDir, const HFSUniStr255* destName, FSRef* target);

// The short-name forms by volume, folder id and name (or partial path).
OSErr HCreate(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, OSType creator, OSType fileType);
OSErr HDelete(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName);
OSErr HRstFLock(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName);

// File managers here watch folders themselves: the notice only checks the reference.
enum : UInt32 { kFNDirectoryModifiedMessage = 1 };
OSStatus FNNotify(const FSRef* ref, UInt32 message, UInt32 flags);

// Folder iterators. With kFSIterateDelete each call gives the folder's first remaining items, for
// callers that delete what they get.
enum : UInt32 { kFSIterateFlat = 0, kFSIterateDelete = 2 };
using FSIterator = SInt32;
OSErr FSOpenIterator(const FSRef* container, UInt32 iteratorFlags, FSIterator* iterator);
// errFSNoMoreItems when the folder has no more items.
OSErr FSGetCatalogInfoBulk(FSIterator iterator, UInt32 maximumObjects, UInt32* actualObjects, Boolean* containerChanged,
                           FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos, FSRef* refs, FSSpec* specs,
                           HFSUniStr255* names);
OSErr FSCloseIterator(FSIterator iterator);
