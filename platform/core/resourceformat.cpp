// The classic resource fork as bytes: parsing a fork into its entries and building a fork from them.
//
// All numbers are big-endian. A fork has four parts:
//
// Header, 16 bytes at offset 0:
//   u32 data offset   start of the data area (256 when we write: header plus 240 reserved bytes)
//   u32 map offset    start of the map
//   u32 data length   bytes of the data area
//   u32 map length    bytes of the map
// Bytes 16-255: reserved for the system (112) and the application (128); kept as they are.
//
// Data area: for each resource, u32 length then that many bytes of data.
//
// Map, at the map offset:
//   +0   16 bytes  copy of the header (not relied on when reading)
//   +16  u32       handle of the next map (0 on disk)
//   +20  u16       file reference number (0 on disk)
//   +22  u16       file attributes (mapReadOnly 128, mapCompact 64, mapChanged 32)
//   +24  u16       offset from the map to the type list
//   +26  u16       offset from the map to the name list
//   Type list, at its offset:
//     u16 number of types minus 1 (0xFFFF for none)
//     per type, 8 bytes: u32 type, u16 number of its resources minus 1,
//                        u16 offset from the type list to its reference list
//   Reference list of a type, per resource, 12 bytes:
//     i16 id
//     u16 offset from the name list to its name, 0xFFFF for no name
//     u8  attributes (resSysHeap 64, resPurgeable 32, resLocked 16, resProtected 8, resPreload 4,
//         resChanged 2)
//     u24 offset from the data area to the resource's length word
//     u32 handle (0 on disk)
//   Name list: names as a length byte then that many Mac Roman bytes.
//
// Reading trusts nothing: each offset, count and length is checked against the bytes that hold it
// before use, and every reference must own its own 12 bytes of the map, so a damaged fork can make
// neither an out-of-range read nor an allocation larger than the map itself.
#include "platform/core/resourceformat.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/core/bigendian.h"

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kDataAreaStart = 256;  // header plus the reserved bytes
constexpr size_t kReservedSize = kDataAreaStart - kHeaderSize;
constexpr size_t kMapHeaderSize = 28;   // header copy, next map, file ref, attributes, two offsets
constexpr size_t kTypeEntrySize = 8;
constexpr size_t kReferenceSize = 12;
constexpr UInt16 kNoName = 0xFFFF;
constexpr UInt32 kMaxDataOffset = 0xFFFFFF;

// True when the range [start, start + length) lies within size bytes.
bool within(uint64_t start, uint64_t length, uint64_t size) { return start <= size && length <= size - start; }

OSErr parseReference(std::string_view fork, std::string_view map, size_t at, ResType type, UInt32 dataOffset,
                     UInt32 dataLength, size_t nameList, ResourceForkEntry* entry) {
  entry->type = type;
  entry->id = SInt16(getbe16(map, at));
  const UInt32 nameOffset = getbe16(map, at + 2);
  entry->attributes = UInt8(map[at + 4]);
  const UInt32 dataAt = getbe24(map, at + 5);
  if (nameOffset != kNoName) {
    const uint64_t nameAt = uint64_t(nameList) + nameOffset;
    if (!within(nameAt, 1, map.size())) return mapReadErr;
    const size_t nameLength = UInt8(map[nameAt]);
    if (!within(nameAt + 1, nameLength, map.size())) return mapReadErr;
    entry->named = true;
    entry->name.assign(map.substr(nameAt + 1, nameLength));
  }
  if (!within(dataAt, 4, dataLength)) return mapReadErr;
  const UInt32 length = getbe32(fork, dataOffset + dataAt);
  if (!within(uint64_t(dataAt) + 4, length, dataLength)) return mapReadErr;
  entry->dataStart = dataOffset + dataAt + 4;
  entry->dataLength = length;
  return noErr;
}

}  // namespace

OSErr ParseResourceFork(std::string_view fork, ResourceForkMap* out) {
  if (fork.size() < kHeaderSize) return eofErr;
  const UInt32 dataOffset = getbe32(fork, 0);
  const UInt32 mapOffset = getbe32(fork, 4);
  const UInt32 dataLength = getbe32(fork, 8);
  const UInt32 mapLength = getbe32(fork, 12);
  if (!within(dataOffset, dataLength, fork.size()) || !within(mapOffset, mapLength, fork.size())) return eofErr;
  if (dataOffset < kHeaderSize || mapOffset < kHeaderSize || mapLength < kMapHeaderSize + 2) return mapReadErr;

  const std::string_view map = fork.substr(mapOffset, mapLength);
  const size_t typeList = getbe16(map, 24);
  const size_t nameList = getbe16(map, 26);
  if (!within(typeList, 2, map.size()) || nameList > map.size()) return mapReadErr;
  const size_t typeCount = (getbe16(map, typeList) + 1) & 0xFFFF;
  if (!within(typeList + 2, uint64_t(typeCount) * kTypeEntrySize, map.size())) return mapReadErr;

  // Each reference must own 12 bytes of the map; this bounds the entries before any is made.
  uint64_t referenceCount = 0;
  for (size_t t = 0; t < typeCount; ++t) referenceCount += getbe16(map, typeList + 2 + t * kTypeEntrySize + 4) + 1;
  if (referenceCount * kReferenceSize > map.size()) return mapReadErr;

  ResourceForkMap parsed;
  parsed.fileAttributes = UInt16(getbe16(map, 22));
  const size_t reservedEnd = std::min<size_t>({kDataAreaStart, dataOffset, mapOffset});
  parsed.reserved.assign(fork.substr(kHeaderSize, reservedEnd - kHeaderSize));
  parsed.entries.reserve(referenceCount);
  for (size_t t = 0; t < typeCount; ++t) {
    const size_t typeEntry = typeList + 2 + t * kTypeEntrySize;
    const ResType type = getbe32(map, typeEntry);
    const size_t count = getbe16(map, typeEntry + 4) + 1;
    const uint64_t references = uint64_t(typeList) + getbe16(map, typeEntry + 6);
    if (!within(references, uint64_t(count) * kReferenceSize, map.size())) return mapReadErr;
    for (size_t r = 0; r < count; ++r) {
      ResourceForkEntry entry;
      const OSErr err = parseReference(fork, map, references + r * kReferenceSize, type, dataOffset, dataLength,
                                       nameList, &entry);
      if (err != noErr) return err;
      parsed.entries.push_back(std::move(entry));
    }
  }
  *out = std::move(parsed);
  return noErr;
}

bool ResourceMapFits(size_t typeCount, size_t resourceCount, size_t nameListBytes) {
  const uint64_t nameListOffset = kMapHeaderSize + 2 + uint64_t(typeCount) * kTypeEntrySize +
                                  uint64_t(resourceCount) * kReferenceSize;
  return typeCount <= 0x10000 && nameListOffset <= 0xFFFF && nameListBytes <= kNoName;
}

OSErr BuildResourceFork(const std::vector<ResourceForkItem>& items, UInt16 fileAttributes,
                        std::string_view reserved, std::string* fork) {
  // Group by type in order of first appearance, keeping the order within a type.
  std::vector<ResType> types;
  std::map<ResType, std::vector<const ResourceForkItem*>> byType;
  for (const ResourceForkItem& item : items) {
    auto& list = byType[item.type];
    if (list.empty()) types.push_back(item.type);
    list.push_back(&item);
  }

  std::string data;
  std::string references;
  std::string names;
  std::string typeList;
  appendbe16(&typeList, UInt32(types.size()) - 1);
  const size_t referencesStart = 2 + types.size() * kTypeEntrySize;
  for (ResType type : types) {
    const auto& list = byType[type];
    const size_t referenceListOffset = referencesStart + references.size();
    if (list.size() > 0x10000 || referenceListOffset > 0xFFFF) return addResFailed;
    appendbe32(&typeList, type);
    appendbe16(&typeList, UInt32(list.size()) - 1);
    appendbe16(&typeList, UInt32(referenceListOffset));
    for (const ResourceForkItem* item : list) {
      if (data.size() > kMaxDataOffset || item->data.size() > 0xFFFFFFFFu - 4 - data.size()) return addResFailed;
      appendbe16(&references, UInt16(item->id));
      if (item->name) {
        if (item->name->size() > 255 || names.size() >= kNoName) return addResFailed;
        appendbe16(&references, UInt32(names.size()));
        appendbe8(&names, UInt32(item->name->size()));
        names.append(*item->name);
      } else {
        appendbe16(&references, kNoName);
      }
      appendbe8(&references, item->attributes);
      appendbe24(&references, UInt32(data.size()));
      appendbe32(&references, 0);
      appendbe32(&data, UInt32(item->data.size()));
      data.append(item->data);
    }
  }
  const size_t nameListOffset = kMapHeaderSize + typeList.size() + references.size();
  if (nameListOffset > 0xFFFF) return addResFailed;
  const uint64_t mapOffset = kDataAreaStart + data.size();
  const uint64_t mapLength = nameListOffset + names.size();
  if (mapOffset + mapLength > 0xFFFFFFFFu) return addResFailed;

  std::string header;
  appendbe32(&header, UInt32(kDataAreaStart));
  appendbe32(&header, UInt32(mapOffset));
  appendbe32(&header, UInt32(data.size()));
  appendbe32(&header, UInt32(mapLength));

  std::string out;
  out.reserve(size_t(mapOffset + mapLength));
  out.append(header);
  out.append(reserved.substr(0, kReservedSize));
  out.resize(kDataAreaStart, '\0');
  out.append(data);
  out.append(header);
  appendbe32(&out, 0);
  appendbe16(&out, 0);
  appendbe16(&out, fileAttributes);
  appendbe16(&out, UInt32(kMapHeaderSize));
  appendbe16(&out, UInt32(nameListOffset));
  out.append(typeList);
  out.append(references);
  out.append(names);
  *fork = std::move(out);
  return noErr;
}
