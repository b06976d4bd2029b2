// File Manager types: file references, file specifications, Unicode names, catalog information.
#pragma once

#include "platform/core/mactypes.h"

#include <type_traits>

using UniChar = UInt16;
using UniCharCount = UInt32;
using TextEncoding = UInt32;
using FSVolumeRefNum = SInt16;

// Result codes of the file calls beyond those of mactypes.h.
enum : OSErr {
  rfNumErr = -51,
  nsDrvErr = -56,
  notAFileErr = -1302,
  afpAccessDenied = -5000,
  errFSBadForkName = -1402,
  errFSBadBuffer = -1403,
  errFSBadForkRef = -1404,
  errFSBadInfoBitmap = -1405,
  errFSNotAFolder = -1407,
  errFSForkNotFound = -1409,
  errFSNameTooLong = -1410,
  errFSMissingName = -1411,
  errFSBadPosMode = -1412,
  errFSNoMoreItems = -1417,
  errFSIteratorNotFound = -1423,
  coreFoundationUnknownErr = -4960,  // a URL could not be made
  fileBoundsErr = -1309,             // a length or offset beyond 32 bits
};

constexpr SInt16 kBootVolumeRefNum = -1;
constexpr UInt32 fsRtParID = 1;   // the parent of every volume's root
constexpr UInt32 fsRtDirID = 2;   // every volume's root folder

// Fork permissions.
enum : SInt8 { fsCurPermission = 0, fsRdPermission = 1, fsWrPermission = 2, fsRdWrPermission = 3 };

// Positioning modes of the fork calls.
enum : UInt16 { fsAtMark = 0, fsFromStart = 1, fsFromLEOF = 2, fsFromMark = 3 };

// A reference to an item that exists: the volume and the item's node id (a folder's node id is its
// folder id). Plain data, so that records holding one may be zero-filled and copied bytewise; a
// zero reference is invalid.
struct FSRef {
  SInt16 volume;
  UInt16 reserved;
  UInt32 node;
};
static_assert(std::is_trivially_copyable_v<FSRef>);

// A reference to an item that may not exist yet: volume, parent folder id, name of up to 63 bytes.
struct FSSpec {
  SInt16 vRefNum;
  SInt32 parID;
  Str63 name;
};

// A Unicode name: a count of UTF-16 units, then the units.
struct HFSUniStr255 {
  UInt16 length;
  UniChar unicode[255];
};

// Finder information of a file: type, creator, Finder flags, icon location, folder.
struct FileInfo {
  OSType fileType;
  OSType fileCreator;
  UInt16 finderFlags;
  Point location;
  UInt16 reservedField;
};
using FInfo = FileInfo;

// Finder flags.
enum : UInt16 { kIsAlias = 0x8000, kHasBundle = 0x2000, kIsInvisible = 0x4000, kExtensionIsHidden = 0x0010 };

using FSCatalogInfoBitmap = UInt32;
enum : FSCatalogInfoBitmap {
  kFSCatInfoNone = 0,
  kFSCatInfoNodeFlags = 0x2,
  kFSCatInfoVolume = 0x4,
  kFSCatInfoParentDirID = 0x8,
  kFSCatInfoNodeID = 0x10,
  kFSCatInfoFinderInfo = 0x800,
  kFSCatInfoDataSizes = 0x4000,
};

enum : UInt16 { kFSNodeLockedMask = 0x1, kFSNodeIsDirectoryMask = 0x10 };

struct FSCatalogInfo {
  UInt16 nodeFlags;
  SInt16 volume;
  UInt32 parentDirID;
  UInt32 nodeID;
  FileInfo finderInfo;  // files only; zero for folders
  UInt64 dataLogicalSize;
};
