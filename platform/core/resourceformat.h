// The classic resource fork as bytes: parsing a fork into its entries and building a fork from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

// Attributes of one resource (the byte before its data offset in the map).
enum : UInt8 {
  resSysHeap = 64,
  resPurgeable = 32,
  resLocked = 16,
  resProtected = 8,
  resPreload = 4,
  resChanged = 2,
};

// Attributes of the whole file (the map's attribute word).
enum : UInt16 {
  mapReadOnly = 128,
  mapCompact = 64,
  mapChanged = 32,
};

// One resource as the map of a fork describes it; its data is the dataLength bytes at dataStart
// (an offset from the start of the fork, past the data's length word).
struct ResourceForkEntry {
  ResType type = 0;
  SInt16 id = 0;
  UInt8 attributes = 0;
  bool named = false;
  std::string name;  // Mac Roman, at most 255 bytes
  UInt32 dataStart = 0;
  UInt32 dataLength = 0;
};

struct ResourceForkMap {
  UInt16 fileAttributes = 0;
  std::string reserved;  // bytes 16 to 255 of the fork, kept for the system and the application
  std::vector<ResourceForkEntry> entries;  // in map order: by type list, then by reference list
};

// Reads the map of a fork. Every offset, count and length is checked against the fork's bytes:
// eofErr when the fork is shorter than its header says, mapReadErr when the map is inconsistent.
OSErr ParseResourceFork(std::string_view fork, ResourceForkMap* map);

// One resource to write: name absent means no name in the map.
struct ResourceForkItem {
  ResType type = 0;
  SInt16 id = 0;
  UInt8 attributes = 0;
  std::optional<std::string_view> name;
  std::string_view data;
};

// Builds a whole fork. Resources of one type are grouped in the order their type first appears;
// within a type they keep their order. addResFailed when the map's 16-bit offsets, the 24-bit data
// offsets or a 255-byte name cannot hold what is given.
OSErr BuildResourceFork(const std::vector<ResourceForkItem>& items, UInt16 fileAttributes,
                        std::string_view reserved, std::string* fork);

// Whether a map of that many types and resources, with that many bytes of names (length bytes
// included), fits the map's 16-bit offsets.
bool ResourceMapFits(size_t typeCount, size_t resourceCount, size_t nameListBytes);
