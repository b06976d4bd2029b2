// The filter list of picture objects: walking, reading, changing and flattening its entries.
#include "render/pictures/filterlist.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "render/pictures/pictinfo.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "values/strings.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads and edits a packed list of variable-length entries held in one handle. Since entries can
// only be found by stepping over their predecessors, lookups by index or name go through
// filterwalk, which checks each length against the handle's size before standing on it. Edits
// change the bytes in place and keep the leading count in step. flattenFilterInfo builds a single
// entry for addfilter or setfilterbyidx, and unFlattenFilterInfo takes one apart.
Size listsize(Handle list) { return list && *list ? GetHandleSize(list) : 0; }

void nameof(Handle list, Size offset, Size length, Str255 name) {
  const UInt8* p = reinterpret_cast<const UInt8*>(*list + offset);
  // The name is cut to what the entry can hold: a name length of 200 in an entry of 20 bytes
  // yields 5 characters.
  const Size n = std::min<Size>(p[10], length - kFilterEntryMinimum);
  name[0] = UInt8(n);
  std::memcpy(name + 1, p + 11, std::size_t(n));
}

void setcount(Handle list, SInt16 count) { putbe16(*list, UInt16(count)); }

bool ensurelist(Handle* list) {
  if (*list) return true;
  *list = NewHandleClear(2);
  return *list != nullptr;
}

// The walk standing on entry `index`; false when it cannot reach it.
bool walkto(Handle list, SInt16 index, filterwalk* out) {
  // A negative index must be refused here, as the loop below would stop at entry 0 and report it
  // as found.
  if (index < 0) return false;
  filterwalk walk(list);
  while (walk.atentry() && walk.index() < index) walk.next();
  if (!walk.atentry()) return false;
  *out = walk;
  return true;
}

}  // namespace

filterwalk::filterwalk(Handle list) : list_(list) {
  if (listsize(list) >= 2) count_ = getbe16s(*list);
  settle();
}

// Measures the entry at the cursor; a malformed one, or one past the count, ends the walk.
void filterwalk::settle() {
  // Zero length is the end mark atentry() tests, so each early return below ends the walk.
  length_ = 0;
  const Size size = listsize(list_);
  if (index_ >= count_ || offset_ + 4 > size) return;
  const Size length = Size(getbe32(*list_ + offset_));
  // Comparing with the bytes left, rather than adding length to the offset, keeps a huge stored
  // length from overflowing.
  if (length < kFilterEntryMinimum || length > size - offset_) return;
  length_ = length;
}

void filterwalk::next() {
  if (!atentry()) return;
  offset_ += length_;
  ++index_;
  settle();
}

// Cuts the entry out by replacing its bytes with none. Index and offset stay put, so settle() then
// measures the entry that slid into place; a loop that removes must not also call next().
short filterwalk::remove() {
  if (!atentry()) return 0;
  // Munger needs a non-null replacement pointer even at length 0; with null it would only search.
  if (Munger(list_, offset_, nullptr, length_, "", 0) < 0 && MemError() != noErr) return filtermemoryerror;
  setcount(list_, --count_);
  settle();
  return 0;
}

SInt16 filtercount(Handle list) {
  filterwalk walk(list);
  while (walk.atentry()) walk.next();
  return walk.index();
}

SInt16 countfilters(Handle list) { return listsize(list) >= 2 ? getbe16s(*list) : SInt16(0); }

void setfiltercount(Handle list, SInt16 n) {
  if (listsize(list) >= 2) setcount(list, n);
}

Size getfilteroffsetbyidx(Handle list, SInt16 index) {
  const SInt16 count = countfilters(list);
  if (count <= 0 || index > count) return 0;
  filterwalk walk(list);
  while (walk.atentry() && walk.index() < index) walk.next();
  // With a count of 3 and entry 1 damaged, asking for index 2 stops at 1 and answers 0.
  if (walk.index() < std::max<SInt16>(index, 0)) return 0;  // the walk ended at a damaged entry
  return walk.offset();
}

Handle getfilterbyidx(SInt16 index, Handle list) {
  filterwalk e(nullptr);
  if (!walkto(list, index, &e)) return nullptr;
  Handle copy = nullptr;
  return PtrToHand(*list + e.offset(), &copy, e.length()) == noErr ? copy : nullptr;
}

// The first entry with a matching name wins; without a match the index stays -1.
short filternametoidx(Handle list, SInt16* index, ConstStr255Param name) {
  *index = -1;
  for (filterwalk walk(list); walk.atentry(); walk.next()) {
    Str255 own;
    nameof(list, walk.offset(), walk.length(), own);
    if (myequalstring(own, name)) {
      *index = walk.index();
      return 1;
    }
  }
  return 0;
}

Handle getfilterbyname(Handle list, ConstStr255Param name) {
  SInt16 index;
  return filternametoidx(list, &index, name) ? getfilterbyidx(index, list) : nullptr;
}

short filteridxtoname(Handle list, SInt16 index, Str255 name) {
  filterwalk e(nullptr);
  if (!walkto(list, index, &e)) {
    // A negative index leaves the caller's name untouched.
    if (index >= 0) name[0] = 0;
    return 0;
  }
  nameof(list, e.offset(), e.length(), name);
  return 1;
}

short getfilterenablebyidx(Handle list, SInt16* flag, SInt16 index) {
  filterwalk e(nullptr);
  *flag = 0;
  if (!walkto(list, index, &e)) return 0;
  *flag = (*list)[e.offset() + 9] ? 1 : 0;
  return 1;
}

// Only the low 16 bits of on count, so 0x10000 disables the filter.
short enablefilterbyidx(SInt32 on, SInt16 index, Handle list) {
  filterwalk e(nullptr);
  if (!walkto(list, index, &e)) return 0;
  (*list)[e.offset() + 9] = char((on & 0xFFFF) ? 1 : 0);
  return 1;
}

// An index the walk cannot reach also answers 0, so 0 does not prove that an entry was removed.
short killfilterbyidx(Handle list, SInt16 index) {
  filterwalk e(nullptr);
  return walkto(list, index, &e) ? e.remove() : 0;
}

// Creates the list if needed, even when entry turns out to be null. The limit is tested against
// the stored count, the append position against what the walk reaches.
short addfilter(Handle* list, Handle entry) {
  if (!ensurelist(list)) return filtermemoryerror;
  const SInt16 count = getbe16s(**list);
  if (count > kFilterLimit - 1) return filterlisterror;
  if (!entry || !*entry) return 0;
  // Appended after the entries a walk reaches, so a damaged tail is not built upon.
  filterwalk walk(*list);
  while (walk.atentry()) walk.next();
  // Drops whatever lies behind the last reachable entry, so the new one follows it directly.
  SetHandleSize(*list, walk.offset());
  if (MemError() != noErr || PtrAndHand(*entry, *list, GetHandleSize(entry)) != noErr) return filtermemoryerror;
  // Counts reachable entries, not the stored number: a count of 5 with two reachable entries
  // becomes 3.
  setcount(*list, SInt16(walk.index() + 1));
  return 0;
}

short setfilterbyidx(Handle* list, Handle entry, SInt16 index) {
  if (!ensurelist(list)) return filtermemoryerror;
  filterwalk e(nullptr);
  // An unreachable index, -1 included, appends instead of replacing.
  if (!walkto(*list, index, &e)) return addfilter(list, entry);
  if (!entry || !*entry) return 0;
  // Replaces the old bytes whatever the two lengths are; the count stays the same.
  if (Munger(*list, e.offset(), nullptr, e.length(), *entry, GetHandleSize(entry)) < 0) return filtermemoryerror;
  return 0;
}

Handle flattenFilterInfo(OSType effect, SInt32 enabled, ConstStr255Param name, Handle data) {
  const Size n = name ? name[0] : 0;
  const Size d = data && *data ? GetHandleSize(data) : 0;
  // A 4-character name and 8 bytes of data make 27 bytes: data length at 15, data at 19.
  Handle entry = NewHandleClear(kFilterEntryMinimum + n + d);
  if (!entry) return nullptr;
  UInt8* p = reinterpret_cast<UInt8*>(*entry);
  putbe32(p, UInt32(kFilterEntryMinimum + n + d));
  putbe32(p + 4, effect);
  p[9] = (enabled & 0xFFFF) ? 1 : 0;
  p[10] = UInt8(n);
  if (n) std::memcpy(p + 11, name + 1, std::size_t(n));
  putbe32(p + 11 + n, UInt32(d));
  if (d) std::memcpy(p + 15 + n, *data, std::size_t(d));
  return entry;
}

// Clears all outputs first, so a refused entry leaves them zero. An entry without parameters is
// refused too; on success the caller gets a new handle with the parameters.
short unFlattenFilterInfo(Handle entry, OSType* effect, UInt8* reserved, SInt16* enabled, Str255 name,
                          SInt32* dataLength, Handle* data) {
  *effect = 0, *reserved = 0, *enabled = 0, name[0] = 0, *dataLength = 0, *data = nullptr;
  if (!entry || !*entry) return 0;
  const Size size = GetHandleSize(entry);
  const UInt8* p = reinterpret_cast<const UInt8*>(*entry);
  // The stored length must match the handle exactly, as the entry stands alone here.
  if (size < kFilterEntryMinimum || Size(getbe32(p)) != size) return 0;
  const Size n = p[10];
  // The name and the length field behind it must fit before that field is read.
  if (11 + n + 4 > size) return 0;
  const Size d = Size(getbe32(p + 11 + n));
  if (d == 0 || d > size - 15 - n) return 0;
  Handle copy = nullptr;
  if (PtrToHand(p + 15 + n, &copy, d) != noErr) return 0;
  *effect = getbe32(p + 4);
  *reserved = p[8];
  *enabled = p[9] ? 1 : 0;
  name[0] = UInt8(n);
  std::memcpy(name + 1, p + 11, std::size_t(n));
  *dataLength = SInt32(d);
  *data = copy;
  return 1;
}

void getfilterstring(Handle text, short withkey, ConstStr255Param key, Handle list) {
  filterwalk walk(list);
  if (!text || !walk.atentry()) return;
  std::string out;
  if (withkey && key) out.append(reinterpret_cast<const char*>(key + 1), key[0]).push_back('=');
  for (; walk.atentry(); walk.next()) {
    Str255 name;
    nameof(list, walk.offset(), walk.length(), name);
    // Index 0 gets no comma, so separators stand only between names.
    if (walk.index()) out.push_back(',');
    out.append(reinterpret_cast<const char*>(name + 1), name[0]);
  }
  out.push_back('\r');
  PtrAndHand(out.data(), text, Size(out.size()));
}

short editfilters() { return 0; }
short editfilterbyidx() { return 0; }

Handle getfilters(const objread* descriptor) {
  if (!descriptor || descriptor->kind != refspot || !descriptor->spotlist || descriptor->spotindex < 0 ||
      descriptor->spotindex >= countof<spot>(descriptor->spotlist))
    return nullptr;
  const spot& s = recordsof<spot>(descriptor->spotlist)[descriptor->spotindex];
  return s.spotclass == classgraphic && s.type != styleline ? GetPictFilterHandle(s.alts) : nullptr;
}
