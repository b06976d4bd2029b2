// Flattened atom containers: the nested, typed parameter blocks of visual effect descriptions.
//
// Format (big-endian), as stored in `tran` resources and built by the resource compiler:
//   container header, 12 bytes:
//     0  10  reserved, zero
//    10   2  lock count, zero
//   then one root atom of type 'sean', id 1, whose children are the container's atoms.
//   atom, 20-byte header then a body:
//     0   4  size of the atom, header and body together (at least 20)
//     4   4  type (four-character code)
//     8   4  id (signed; atoms of one type under one parent tell themselves apart by it)
//    12   2  reserved, zero
//    14   2  child count: 0 for a leaf, whose body is its data; else the body is exactly that
//              many child atoms back to back
//    16   4  reserved, zero
// The reader checks every size and count against the bytes it has, and the nesting depth, so
// any input either parses completely or is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

struct AtomNode {
  OSType type = 0;
  SInt32 id = 1;
  std::string data;               // leaf data (empty for an atom with children)
  std::vector<AtomNode> children;
};
using AtomList = std::vector<AtomNode>;

constexpr OSType kAtomContainerRootType = fourcc("sean");
constexpr size_t kAtomContainerHeaderSize = 12;
constexpr size_t kAtomHeaderSize = 20;
constexpr int kAtomMaxDepth = 32;

// The top-level atoms of a flattened container: 0, or paramErr (-50) for malformed bytes (then
// *atoms is empty).
OSErr UnflattenAtomContainer(std::string_view bytes, AtomList* atoms);
// The flattened form of a container holding these top-level atoms.
std::string FlattenAtomContainer(const AtomList& atoms);

// The first atom of a type (and id, unless id is 0) in a list; null when none.
const AtomNode* FindAtom(const AtomList& atoms, OSType type, SInt32 id = 0);
// A leaf's data read as a big-endian 32-bit number; fallback when the atom is absent or its
// data is not 4 bytes long.
SInt32 AtomLong(const AtomList& atoms, OSType type, SInt32 fallback);
// A leaf atom holding a big-endian 32-bit number or a four-character code.
AtomNode LongAtom(OSType type, SInt32 id, UInt32 value);
