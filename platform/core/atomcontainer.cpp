// Flattened atom containers: the nested, typed parameter blocks of visual effect descriptions.
#include "platform/core/atomcontainer.h"

#include "platform/core/bigendian.h"

namespace {

// Converts between a flat big-endian byte string and a tree of atoms, and looks atoms up in the
// result. Reading and writing both recurse through the children and treat the whole container as a
// single root atom, which callers don't see. Reading builds into a local list and hands it over
// only when every check has passed.
constexpr OSErr kMalformed = -50;

// Parses `count` atoms filling bytes exactly; false for anything that does not fit.
bool readAtoms(std::string_view bytes, size_t count, int depth, AtomList* out) {
  // Bounds the recursion, since the nesting comes from the input; the root is read at depth 0.
  if (depth > kAtomMaxDepth) return false;
  // Every atom takes at least a header, so a count the bytes cannot hold is refused up front.
  if (count > bytes.size() / kAtomHeaderSize) return false;
  out->reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (bytes.size() < kAtomHeaderSize) return false;
    const UInt32 size = getbe32(bytes, 0);
    // A size below 20 would make the body length wrap around, and a size of 0 would never advance
    // the loop.
    if (size < kAtomHeaderSize || size > bytes.size()) return false;
    AtomNode atom;
    atom.type = getbe32(bytes, 4);
    atom.id = SInt32(getbe32(bytes, 8));
    const UInt16 children = getbe16(bytes, 14);
    const std::string_view body = bytes.substr(kAtomHeaderSize, size - kAtomHeaderSize);
    if (children == 0) {
      atom.data.assign(body);
    } else if (!readAtoms(body, children, depth + 1, &atom.children)) {
      return false;
    }
    out->push_back(std::move(atom));
    bytes.remove_prefix(size);
  }
  // Bytes left over after the last atom make the parent malformed.
  return bytes.empty();
}

// Data is written only for an atom without children. A leaf with 4 bytes of data gets size 24.
void appendAtom(const AtomNode& atom, std::string* out) {
  const size_t start = out->size();
  appendbe32(out, 0);  // size, filled in below
  appendbe32(out, atom.type);
  appendbe32(out, UInt32(atom.id));
  appendbe16(out, 0);
  appendbe16(out, UInt32(atom.children.size()));
  appendbe32(out, 0);
  if (atom.children.empty()) {
    out->append(atom.data);
  } else {
    for (const AtomNode& child : atom.children) appendAtom(child, out);
  }
  // Uses an offset because appending may have moved the string's buffer.
  putbe32(out->data() + start, UInt32(out->size() - start));
}

}  // namespace

OSErr UnflattenAtomContainer(std::string_view bytes, AtomList* atoms) {
  atoms->clear();
  if (bytes.size() < kAtomContainerHeaderSize) return kMalformed;
  AtomList root;
  // Asking for exactly one atom guarantees that front() exists when the read succeeds.
  if (!readAtoms(bytes.substr(kAtomContainerHeaderSize), 1, 0, &root) ||
      root.front().type != kAtomContainerRootType)
    return kMalformed;
  *atoms = std::move(root.front().children);
  return 0;
}

std::string FlattenAtomContainer(const AtomList& atoms) {
  // With no atoms the result is 32 bytes: this header and a childless root, which reads back as an
  // empty list.
  std::string out(kAtomContainerHeaderSize, '\0');
  AtomNode root{kAtomContainerRootType, 1, {}, atoms};
  appendAtom(root, &out);
  return out;
}

const AtomNode* FindAtom(const AtomList& atoms, OSType type, SInt32 id) {
  // The pointer refers into the caller's list and lasts only until that list changes.
  for (const AtomNode& atom : atoms)
    if (atom.type == type && (id == 0 || atom.id == id)) return &atom;
  return nullptr;
}

SInt32 AtomLong(const AtomList& atoms, OSType type, SInt32 fallback) {
  const AtomNode* atom = FindAtom(atoms, type);
  if (!atom || atom->data.size() != 4) return fallback;
  return SInt32(getbe32(atom->data, 0));
}

AtomNode LongAtom(OSType type, SInt32 id, UInt32 value) {
  AtomNode atom{type, id, {}, {}};
  appendbe32(&atom.data, value);
  return atom;
}
