// Open forks: data forks of files opened by reference, read and written at a mark.
//
// A fork opened for writing holds an advisory lock on the file (flock), so that a second writer,
// in this process or another, is refused with -49 (opWrErr); readers take no lock. A locked file
// (no write permission for its owner) or a file on a locked volume opens for reading only.
#pragma once

#include "platform/core/files/filetypes.h"

// The fork names: the data fork is the empty name, the resource fork "RESOURCE_FORK".
OSErr FSGetDataForkName(HFSUniStr255* dataForkName);
OSErr FSGetResourceForkName(HFSUniStr255* resourceForkName);

// Data forks only (errFSForkNotFound for any other fork). fsCurPermission opens for writing when
// the file and its volume allow it, else for reading; a file another writer holds answers opWrErr
// for it as for fsRdWrPermission (fsRdPermission opens it for reading).
OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                 SInt16* forkRefNum);
// Both give eofErr with the bytes there were when the request runs past the end.
OSErr FSReadFork(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset, UInt32 requestCount, void* buffer,
                 UInt32* actualCount);
OSErr FSWriteFork(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset, UInt32 requestCount,
                  const void* buffer, UInt32* actualCount);
OSErr FSGetForkPosition(SInt16 forkRefNum, SInt64* position);
OSErr FSSetForkPosition(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset);
OSErr FSGetForkSize(SInt16 forkRefNum, SInt64* forkSize);
OSErr FSSetForkSize(SInt16 forkRefNum, UInt16 positionMode, SInt64 positionOffset);
OSErr FSFlushFork(SInt16 forkRefNum);
OSErr FSCloseFork(SInt16 forkRefNum);
// The file an open fork belongs to; rfNumErr for a fork that is not open.
OSErr FSGetForkCBInfo(SInt16 forkRefNum, FSRef* ref);

// The older calls on an open fork, at its mark.
OSErr FSRead(SInt16 refNum, long* count, void* buffer);
OSErr FSWrite(SInt16 refNum, long* count, const void* buffer);
OSErr SetFPos(SInt16 refNum, SInt16 positionMode, long offset);
OSErr GetEOF(SInt16 refNum, long* logicalEOF);
OSErr FSClose(SInt16 refNum);

// True while any fork of the item is open (its deletion answers fBsyErr).
bool ItemHasOpenFork(const FSRef* ref);

// Tests: the next `count` reads of any fork fail with `error` before reading anything.
void SimulateForkReadErrors(int count, OSErr error);
