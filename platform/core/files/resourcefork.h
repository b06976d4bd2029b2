// Resource forks of files: the resource-fork entry of the file's AppleDouble sidecar.
#pragma once

#include "platform/core/files/filetypes.h"
#include "platform/core/resourcefile.h"

#include <memory>
#include <string>

// The storage of a file's resource fork; writing it creates the sidecar when there is none.
std::unique_ptr<ResourceStorage> SidecarResourceStorage(const std::string& posixFile);
// True when the file's sidecar holds a resource fork.
bool HasResourceFork(const std::string& posixFile);

// Opens a fork of the item as a resource file and makes it current: the resource fork (by the
// name FSGetResourceForkName gives) from the sidecar, errFSForkNotFound when the file has none;
// the data fork (empty name) when the data fork is itself a resource file.
OSErr FSOpenResourceFile(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                         SInt16* refNum);
// Gives a file without a resource fork an empty one; dupFNErr when it has one.
OSErr FSCreateResourceFork(const FSRef* ref);
