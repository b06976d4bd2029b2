// The Resource Manager: the chain of open resource files and the calls that read and change them.
//
// Open files form a chain searched from the most recently opened down to the first (the
// application's own file, opened first, is at the bottom). The calls with 1 in their name look in
// the current file only; the others start at the current file and go down the chain. A resource
// read is an ordinary Handle owned by its file until ReleaseResource, DetachResource,
// RemoveResource or CloseResFile. Changes reach the fork when the file is updated or closed (the
// whole fork is rewritten). Every call sets ResError().
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/mactypes.h"
#include "platform/core/resourceformat.h"

// Open permissions.
enum : SInt8 {
  fsCurPerm = 0,  // read and write when the storage allows it, else read only
  fsRdPerm = 1,
  fsWrPerm = 2,
  fsRdWrPerm = 3,
};

// The bytes of one resource fork.
class ResourceStorage {
 public:
  virtual ~ResourceStorage() = default;
  virtual bool readAll(std::string* bytes) = 0;       // the whole fork; false on an I/O error
  virtual bool writeAll(std::string_view bytes) = 0;  // replace the whole fork
  virtual bool writable() const = 0;
  // Names the fork so that opening it a second time finds the open file (empty: never shared).
  virtual std::string identity() const { return {}; }
};

// A fork that is a whole file; writing replaces the file in one step (a new file renamed over it).
std::unique_ptr<ResourceStorage> ResourceStorageForPath(const std::string& posixPath);

// Opens a fork held by any storage and makes it the current file; returns its reference number,
// or -1 with ResError set. A fork that is already open keeps its place and its number, and does
// not become current.
short OpenResStorage(std::unique_ptr<ResourceStorage> storage, SInt8 permission);
short FSOpenResFile(const std::string& posixPath, SInt8 permission);
short OpenResFile(ConstStr255Param fileName);  // a path in Mac Roman, opened with fsCurPerm

// Writes an empty resource file; dupFNErr when the file already holds something.
void FSCreateResFile(const std::string& posixPath);
void CreateResFile(ConstStr255Param fileName);

// Writes the file's changes, disposes its resource handles and takes it out of the chain. A write
// that fails is reported by ResError; the file is closed all the same.
void CloseResFile(short refNum);
void UpdateResFile(short refNum);

void UseResFile(short refNum);
short CurResFile();
short HomeResFile(Handle resource);
// Walks the chain from its top; the reference number after the last file is -1.
OSErr GetTopResourceFile(short* refNum);
OSErr GetNextResourceFile(short refNum, short* nextRefNum);

OSErr ResError();

Handle GetResource(ResType type, short id);
Handle Get1Resource(ResType type, short id);
// Names compare without regard to case (Mac Roman letters), with regard to diacritics.
Handle GetNamedResource(ResType type, ConstStr255Param name);
Handle Get1NamedResource(ResType type, ConstStr255Param name);
short CountResources(ResType type);
short Count1Resources(ResType type);
Handle GetIndResource(ResType type, short index);   // 1-based, over the chain
Handle Get1IndResource(ResType type, short index);
short Count1Types();
void Get1IndType(ResType* type, short index);        // 0 when index is out of range
void LoadResource(Handle resource);
long GetResourceSizeOnDisk(Handle resource);

// name may be null in GetResInfo (not wanted) and SetResInfo (unchanged).
void GetResInfo(Handle resource, short* id, ResType* type, StringPtr name);
void SetResInfo(Handle resource, short id, ConstStr255Param name);
short GetResAttrs(Handle resource);
void SetResAttrs(Handle resource, short attrs);

// The data handle becomes a resource of the current file (with resChanged set).
void AddResource(Handle data, ResType type, short id, ConstStr255Param name);
// The handle stays alive and becomes the caller's.
void RemoveResource(Handle resource);
void ChangedResource(Handle resource);
void WriteResource(Handle resource);
void ReleaseResource(Handle resource);
void DetachResource(Handle resource);

// The lowest id from 128 up that no open file (UniqueID) or the current file (Unique1ID) uses.
short UniqueID(ResType type);
short Unique1ID(ResType type);

// Entry index (from 1) of the 'STR#' list strListID: an i16 count, then length-prefixed strings.
// A missing list or entry gives the empty string.
void GetIndString(Str255 theString, short strListID, short index);
