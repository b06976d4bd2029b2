// File operations by path: items named by a NUL-terminated full HFS path in Mac Roman (a POSIX
// path is taken as such), and the extension of a name.
//
// Results: 0, or 227 with the system's code in lastsyserr (-43 for an item that does not exist).
// Locked means the file's write permission bits are off, or its volume is mounted read-only;
// invisible is the Finder flag 0x4000 in the file's sidecar, which also holds its resource fork.
#pragma once

#include "platform/core/mactypes.h"

SInt32 fsdeletefile(const char* path);
// The folder must be empty; -120 in lastsyserr when nothing is there.
SInt32 fsdeletedir(const char* path);
// 0 for an existing folder, 227 for an existing file; -4960 for a missing parent or a last
// component of no or more than 255 characters.
SInt32 fscreatedir(const char* path);
SInt32 fslockfile(const char* path);
SInt32 fsunlockfile(const char* path);
SInt32 fshidefile(const char* path);
// The data and resource forks' sizes together, 0x7FFFFFFF at most.
SInt32 fsgetfilesize(const char* path, UInt32* size);
// The free bytes of the item's volume, 0x7FFFFFFF at most; 0 for a locked volume.
SInt32 fsgetdiskfreespace(const char* path, UInt32* bytes);
// 1 when the item or its volume is locked; answers 0 for a folder, 227 for a file.
SInt32 fsgetfolderinfo(const char* path, UInt16* locked);
// Either flag may be null. Busy: another writer holds the file (or its forks cannot be opened for
// writing for any reason but its lock).
SInt32 fsgetfileinfo(const char* path, UInt16* busy, UInt16* locked);
// Changes the letter case of the item's name; paths that differ otherwise answer 227 with -50.
SInt32 fsrenamefile(const char* oldpath, const char* newpath);
// 1 when the path's extension is the type as an extension ('JPEG': ".jpeg") or the file's Finder
// type is the type.
SInt32 fsfileistype(const char* path, OSType type);
// Both forks and the Finder information; the copy is made beside the destination and takes its
// place only when whole, so a failed copy leaves an existing destination as it was. The same path
// in other letter case copies nothing and answers 0.
SInt32 fscopyfile(const char* source, const char* destination);
// Copies count bytes from the start of one open fork to the other: 0, the first read or write
// error, or -39 / -34 when a read or a write moved fewer bytes than asked.
OSErr fslowcopy(SInt16 source, SInt16 destination, UInt64 count);

// The extension of a path with its dot ("Disk:Photo.JPG": ".JPG") into out (at least 6 bytes);
// empty for none, for one of more than 5 bytes with the dot, or of digits only.
void grabpathextension(const char* path, char* out);
// The extension of a name with its dot, length and bytes alike; empty without one.
void grabfilextension(ConstStr255Param name, StringPtr out);
