// Catalog calls: file specifications and references from names and paths, catalog information.
//
// Names in file specifications and Str255 arguments are Mac Roman catalog names; a Str255 name
// argument may also be an HFS path (full, or relative to the folder given with a leading ':').
// Names longer than 63 bytes do not fit an FSSpec: for an existing item the call
// gives a shortened name ending in "#<node id in hex>" (and the extension), which the calls that
// take an FSSpec understand again.
#pragma once

#include "platform/core/files/filetypes.h"

// 0 for an existing item, -43 when only its folder exists (the FSSpec is then filled); -120 when
// the folder does not exist, -35 for an unknown volume, -37 for a bad or over-long name.
OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* fsspec);
// An empty name in the FSSpec names the folder itself.
OSErr FSpMakeFSRef(const FSSpec* fsspec, FSRef* ref);
OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding textEncodingHint, FSRef* newRef);
Boolean FSIsFSRefValid(const FSRef* ref);
// Any out argument may be null.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef);
// Node flags (the lock) and Finder information can be set; other bits are ignored.
OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo);

// POSIX paths in UTF-8 (relative ones from the current folder).
OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);
// The item's POSIX path, UTF-8, NUL-terminated; errFSBadBuffer when it does not fit.
OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize);

// Aliases are symbolic links (their Finder flags carry kIsAlias).
OSErr FSIsAliasFile(const FSRef* ref, Boolean* aliasFileFlag, Boolean* folderFlag);
OSErr FSResolveAliasFile(FSRef* ref, Boolean resolveAliasChains, Boolean* targetIsFolder, Boolean* wasAliased);

// The catalog request of the short-name interfaces. ioFDirIndex > 0: the n-th item of folder
// ioDirID (its name into ioNamePtr); 0: the item named ioNamePtr in ioDirID; < 0: the folder
// ioDirID itself (its name into ioNamePtr). Out: ioDirID the item's node id, ioParID its parent,
// ioFlAttrib bit 0 locked and bit 4 folder, ioFlFndrInfo for files.
struct CInfoPBRec {
  StringPtr ioNamePtr;
  SInt16 ioVRefNum;
  SInt16 ioFDirIndex;
  SInt32 ioDirID;
  SInt32 ioParID;
  SInt8 ioFlAttrib;
  FInfo ioFlFndrInfo;
  OSErr ioResult;
};
OSErr PBGetCatInfoSync(CInfoPBRec* pb);
