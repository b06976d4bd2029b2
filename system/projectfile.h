// The file-system part of an open project's record and the operations on the project file's data fork.
//
// The store's open-project record `file` holds these fields as its file-system part (derive from
// `projectfilefields` or embed it); the record-level reads and writes keep their own position here.
// Results: 0, or 227 with the system's code in `lastsyserr`.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/files/fileurl.h"
#include "platform/core/mactypes.h"

struct projectfilefields {
  SInt16 volume;        // set by the store's opener
  SInt16 datafork;      // open data fork; 0 when closed
  SInt16 resourcefork;  // open resource fork (the store's)
  SInt16 readonly;      // 1 when the data fork was opened without write access
  unsigned char shortname[32];  // length byte and at most 31 bytes of the name
  unsigned char shortpath[88];  // length byte and at most 87 bytes of the full path
  Handle name;          // the full name, Mac Roman, no terminator
  Handle path;          // the full HFS path, no terminator
  UInt32 position;      // of the next fsreadstar or fswritestar
  FSSpec fsspec;
  FSRef ref;
  CFURLRef url;         // owned by the record
  SInt16 flag;
  SInt32 folderid;      // the folder holding the file; set by the store's opener
  SInt16 forkreadonly;  // 1 when the data fork cannot be written, whatever a script makes of readonly
};

// The system error of the last failed file operation.
extern SInt32 lastsyserr;

SInt32 fsinit(const char* pathOrName, projectfilefields* f);
SInt32 fsrefopenstar(const FSRef* ref, projectfilefields* f);
SInt32 furlopenstar(CFURLRef url, projectfilefields* f);
SInt32 furlopenreadonlystar(CFURLRef url, projectfilefields* f);
SInt32 fsreadstar(projectfilefields* f, void* buffer, UInt32 count);
SInt32 fswritestar(projectfilefields* f, const void* buffer, UInt32 count);
SInt32 fsflushstar(projectfilefields* f);
SInt32 fssetendofile(projectfilefields* f, SInt32 length);
// Refuses (227, lastsyserr fileBoundsErr) a fork of 2 GiB or more rather than clamp its length.
SInt32 fsgetendofile(projectfilefields* f, UInt32* length);
SInt32 fsclosestar(projectfilefields* f);

SInt32 fsrefopenfile(const FSRef* ref, SInt16* forknumber);
OSErr myFSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permission,
                   SInt16* forknumber);
OSErr myFSCloseFork(SInt16 forknumber);
SInt32 fspopenresfile(SInt16 volume, SInt32 folderid, ConstStr255Param name, SInt8 permission, SInt16* refnum);
SInt16 canclosefile(SInt16 resrefnum);
