// Packing, unpacking, copying, disposing and measuring whole objects.
#include "store/packedobjects.h"

#include <cstring>
#include <vector>

#include "platform/core/memory.h"
#include "store/slotio.h"

namespace {

template <class T>
struct kindtype {
  using type = T;
};

// Calls f(kindtype<T>, slot table) for the kind's record; 105 for kinds without handles or unknown.
template <class F>
OSErr withkind(SInt16 kind, F&& f) {
  switch (kind) {
    case kindproject: return f(kindtype<project>{}, projectslots);
    case kindwindow: return f(kindtype<windowobject>{}, windowslots);
    case kindmenu: return f(kindtype<menu>{}, menuslots);
    case kindresource: return f(kindtype<res>{}, resslots);
    case kindcard: return f(kindtype<card>{}, cardslots);
    case kindbackground: return f(kindtype<back>{}, backslots);
    default: return kBadObject;
  }
}

bool isflat(SInt16 kind) { return kind >= kindbook && kind <= kindbookpage; }
bool isknown(SInt16 kind) { return kind >= kindproject && kind <= kindbackground; }

// Directory entries that follow a window record in memory; -1 when the block cannot hold them.
long directorycount(Handle object) {
  const windowobject* w = recordsof<windowobject>(object);
  const long n = w->dircount;
  if (n < 0 || GetHandleSize(object) < Size(sizeof(windowobject) + n * sizeof(windowdirentry))) return -1;
  return n;
}

template <class T>
const windowdirentry* directoryof(Handle object) {
  return reinterpret_cast<const windowdirentry*>(*object + sizeof(T));
}

// The stored record (with a window's directory) and the chunks of every slot.
OSErr writeobject(Handle object, writer& w, writemode mode) {
  return withkind(kindof(object), [&](auto type, const auto& table) -> OSErr {
    using T = typename decltype(type)::type;
    if (GetHandleSize(object) < Size(sizeof(T))) return kBadObject;
    T record = *recordsof<T>(object);
    std::vector<UInt8> stored(size_t(storedsize(&record)));
    if constexpr (std::is_same_v<T, windowobject>) {
      const long n = directorycount(object);
      if (n < 0) return kBadObject;
      stored.resize(stored.size() + size_t(n) * 6);
      for (long i = 0; i < n; ++i) encoderecord(directoryof<T>(object)[i], stored.data() + 66 + 6 * i);
    }
    if constexpr (std::is_same_v<T, res>) record.word2 = 0;
    encoderecord(record, stored.data());
    if (const OSErr err = appendraw(w, stored.data(), Size(stored.size())); err != noErr) return err;
    return writeslots(record, table, w, mode);
  });
}

}  // namespace

SInt16 kindof(Handle object) {
  if (object == nullptr || GetHandleSize(object) < 2) return -1;
  return getbe16s(*object);
}

OSErr pack(Handle object) {
  if (object == nullptr) return noErr;
  const SInt16 kind = kindof(object);
  if (!isknown(kind)) return kBadObject;
  if (isflat(kind)) return noErr;
  writer w{NewHandle(0), 0, 0};
  if (w.out == nullptr) return MemError();
  OSErr err = writeobject(object, w, writemode{true, kind == kindbackground});
  if (err == noErr && w.used > GetHandleSize(object)) {
    SetHandleSize(object, w.used);
    err = MemError();
  }
  if (err == noErr) {
    withkind(kind, [&](auto type, const auto& table) {
      using T = typename decltype(type)::type;
      T record = *recordsof<T>(object);
      disposeslots(record, table);
      return noErr;
    });
    std::memcpy(*object, *w.out, size_t(w.used));
    SetHandleSize(object, w.used);
  }
  DisposeHandle(w.out);
  return err;
}

OSErr unpack(Handle object) {
  if (object == nullptr) return noErr;
  const SInt16 kind = kindof(object);
  if (!isknown(kind)) return kBadObject;
  if (isflat(kind)) return noErr;
  return withkind(kind, [&](auto type, const auto& table) -> OSErr {
    using T = typename decltype(type)::type;
    const std::span<const UInt8> bytes = bytesof(object);
    long recordsize = storedsize(static_cast<T*>(nullptr));
    if (long(bytes.size()) < recordsize) return kBadObject;
    std::vector<windowdirentry> directory;
    if constexpr (std::is_same_v<T, windowobject>) {
      const long n = getbe16s(bytes.data() + 64);
      if (n < 0 || recordsize + 6 * n > long(bytes.size())) return kBadObject;
      for (long i = 0; i < n; ++i) directory.push_back(decoderecord<windowdirentry>(bytes.data() + 66 + 6 * i));
      recordsize += 6 * n;
    }
    T record = decoderecord<T>(bytes.data());
    reader r{bytes, recordsize};
    OSErr err = readslots(record, bytes.data(), table, r);
    if (err == noErr) {
      SetHandleSize(object, Size(sizeof(T) + directory.size() * sizeof(windowdirentry)));
      err = MemError();
    }
    if (err != noErr) {
      disposeslots(record, table);
      return err;
    }
    *recordsof<T>(object) = record;
    if (!directory.empty())
      std::memcpy(*object + sizeof(T), directory.data(), directory.size() * sizeof(windowdirentry));
    return noErr;
  });
}

OSErr fast(Handle object, Handle out) {
  if (object == nullptr || out == nullptr) return noErr;
  const SInt16 kind = kindof(object);
  if (!isknown(kind)) return kBadObject;
  if (isflat(kind)) return PtrToXHand(*object, out, GetHandleSize(object));
  writer w{out, 0, GetHandleSize(out)};
  const OSErr err = writeobject(object, w, writemode{});
  if (err != noErr) return err;
  SetHandleSize(out, w.used);
  return MemError();
}

OSErr dump(Handle object) {
  if (object == nullptr || !IsHandleValid(object)) return noErr;
  const SInt16 kind = kindof(object);
  if (!isknown(kind)) return kBadObject;
  if (!isflat(kind)) {
    const OSErr err = withkind(kind, [&](auto type, const auto& table) -> OSErr {
      using T = typename decltype(type)::type;
      if (GetHandleSize(object) < Size(sizeof(T))) return kBadObject;
      T record = *recordsof<T>(object);
      disposeslots(record, table);
      return noErr;
    });
    if (err != noErr) return err;
  }
  DisposeHandle(object);
  return noErr;
}

UInt32 getsize(Handle object) {
  if (object == nullptr) return 0;
  const SInt16 kind = kindof(object);
  if (!isknown(kind)) return 0;
  UInt32 total = UInt32(GetHandleSize(object));
  if (isflat(kind)) return total;
  withkind(kind, [&](auto type, const auto& table) -> OSErr {
    using T = typename decltype(type)::type;
    if (GetHandleSize(object) >= Size(sizeof(T))) total += sizeslots(*recordsof<T>(object), table);
    return noErr;
  });
  return total;
}

OSErr dumpxres(Handle resource) {
  if (resource == nullptr) return noErr;
  if (kindof(resource) != kindresource || GetHandleSize(resource) < Size(sizeof(res))) return kBadObject;
  res record = *recordsof<res>(resource);
  disposeslots(record, resslots);
  DisposeHandle(resource);
  return noErr;
}
