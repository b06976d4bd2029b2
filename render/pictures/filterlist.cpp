// The filter list of picture objects: walking, reading, changing and flattening its entries.
#include "render/pictures/filterlist.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "values/strings.h"

#include <cstring>

namespace {

struct Entry {
  Size offset;
  Size length;
};

Size listsize(Handle list) { return list && *list ? GetHandleSize(list) : 0; }

// Entry i, when the walk reaches it whole.
bool entryat(Handle list, SInt16 index, Entry* out) {
  const Size size = listsize(list);
  if (size < 2 || index < 0 || index >= getbe16s(*list)) return false;
  Size at = 2;
  for (SInt16 i = 0;; ++i) {
    if (at + 4 > size) return false;
    const Size length = Size(getbe32(*list + at));
    if (length < kFilterEntryMinimum || length > size - at) return false;
    if (i == index) {
      *out = Entry{at, length};
      return true;
    }
    at += length;
  }
}

void nameof(Handle list, const Entry& e, Str255 name) {
  const UInt8* p = reinterpret_cast<const UInt8*>(*list + e.offset);
  const Size n = std::min<Size>(p[10], e.length - kFilterEntryMinimum);
  name[0] = UInt8(n);
  std::memcpy(name + 1, p + 11, std::size_t(n));
}

void setcount(Handle list, SInt16 count) { putbe16(*list, UInt16(count)); }

bool ensurelist(Handle* list) {
  if (*list) return true;
  *list = NewHandleClear(2);
  return *list != nullptr;
}

}  // namespace

SInt16 filtercount(Handle list) {
  if (listsize(list) < 2) return 0;
  const SInt16 stored = getbe16s(*list);
  SInt16 reached = 0;
  Entry e;
  while (reached < stored && entryat(list, reached, &e)) ++reached;
  return reached;
}

Handle getfilterbyidx(SInt16 index, Handle list) {
  Entry e;
  if (!entryat(list, index, &e)) return nullptr;
  Handle copy = nullptr;
  return PtrToHand(*list + e.offset, &copy, e.length) == noErr ? copy : nullptr;
}

short filternametoidx(Handle list, SInt16* index, ConstStr255Param name) {
  *index = -1;
  Entry e;
  for (SInt16 i = 0; entryat(list, i, &e); ++i) {
    Str255 own;
    nameof(list, e, own);
    if (myequalstring(own, name)) {
      *index = i;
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
  Entry e;
  if (!entryat(list, index, &e)) {
    if (index >= 0) name[0] = 0;
    return 0;
  }
  nameof(list, e, name);
  return 1;
}

short getfilterenablebyidx(Handle list, SInt16* flag, SInt16 index) {
  Entry e;
  *flag = 0;
  if (!entryat(list, index, &e)) return 0;
  *flag = (*list)[e.offset + 9] ? 1 : 0;
  return 1;
}

short enablefilterbyidx(SInt32 on, SInt16 index, Handle list) {
  Entry e;
  if (!entryat(list, index, &e)) return 0;
  (*list)[e.offset + 9] = char((on & 0xFFFF) ? 1 : 0);
  return 1;
}

short killfilterbyidx(Handle list, SInt16 index) {
  Entry e;
  if (!entryat(list, index, &e)) return 0;
  if (Munger(list, e.offset, nullptr, e.length, "", 0) < 0 && MemError() != noErr) return filtermemoryerror;
  setcount(list, SInt16(getbe16s(*list) - 1));
  return 0;
}

short addfilter(Handle* list, Handle entry) {
  if (!ensurelist(list)) return filtermemoryerror;
  const SInt16 count = getbe16s(**list);
  if (count > kFilterLimit - 1) return filterlisterror;
  if (!entry || !*entry) return 0;
  // Appended after the entries a walk reaches, so a damaged tail is not built upon.
  Size end = 2;
  Entry e;
  SInt16 reached = 0;
  while (reached < count && entryat(*list, reached, &e)) end = e.offset + e.length, ++reached;
  SetHandleSize(*list, end);
  if (MemError() != noErr || PtrAndHand(*entry, *list, GetHandleSize(entry)) != noErr) return filtermemoryerror;
  setcount(*list, SInt16(reached + 1));
  return 0;
}

short setfilterbyidx(Handle* list, Handle entry, SInt16 index) {
  if (!ensurelist(list)) return filtermemoryerror;
  Entry e;
  if (index >= filtercount(*list) || !entryat(*list, index, &e)) return addfilter(list, entry);
  if (!entry || !*entry) return 0;
  if (Munger(*list, e.offset, nullptr, e.length, *entry, GetHandleSize(entry)) < 0) return filtermemoryerror;
  return 0;
}

Handle flattenFilterInfo(OSType effect, SInt32 enabled, ConstStr255Param name, Handle data) {
  const Size n = name ? name[0] : 0;
  const Size d = data && *data ? GetHandleSize(data) : 0;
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

short unFlattenFilterInfo(Handle entry, OSType* effect, UInt8* reserved, SInt16* enabled, Str255 name,
                          SInt32* dataLength, Handle* data) {
  *effect = 0, *reserved = 0, *enabled = 0, name[0] = 0, *dataLength = 0, *data = nullptr;
  if (!entry || !*entry) return 0;
  const Size size = GetHandleSize(entry);
  const UInt8* p = reinterpret_cast<const UInt8*>(*entry);
  if (size < kFilterEntryMinimum || Size(getbe32(p)) != size) return 0;
  const Size n = p[10];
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
  const SInt16 count = filtercount(list);
  if (!text || count == 0) return;
  std::string out;
  if (withkey && key) out.append(reinterpret_cast<const char*>(key + 1), key[0]).push_back('=');
  for (SInt16 i = 0; i < count; ++i) {
    Str255 name;
    filteridxtoname(list, i, name);
    if (i) out.push_back(',');
    out.append(reinterpret_cast<const char*>(name + 1), name[0]);
  }
  out.push_back('\r');
  PtrAndHand(out.data(), text, Size(out.size()));
}

short editfilters() { return 0; }
short editfilterbyidx() { return 0; }
