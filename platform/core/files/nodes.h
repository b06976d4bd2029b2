// Node ids: a 32-bit id for every file and folder met, kept for the run, by device and inode.
//
// A folder's node id is its folder id; every volume's root is 2 and its parent 1. An id stays
// with its item (device and inode) for the run; the path it was last seen at is kept, and a
// lookup checks that the item is still there, so an item moved or deleted behind our back makes
// its id unknown rather than naming something else.
#pragma once

#include "platform/core/mactypes.h"

#include <optional>
#include <string>

// The id of the item at an absolute POSIX path on a volume, or nothing when no such item exists.
// Links are ids of their own (the link, not its target).
std::optional<UInt32> NodeIdForPath(SInt16 volume, const std::string& posixPath);
// The item's current POSIX path, or nothing when the id is unknown or the item is gone.
std::optional<std::string> PathOfNode(SInt16 volume, UInt32 node);
// After the engine renamed or moved an item.
void NodeMoved(SInt16 volume, UInt32 node, const std::string& newPath);
