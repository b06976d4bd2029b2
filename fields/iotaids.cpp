// The sorted ids of a text's iotas: a handle of native UInt32s kept as a property of the text
// record, made with the first id and disposed with the last, so it is never empty.
#include "fields/iotaids.h"

#include "platform/core/memory.h"
#include "textengine/txinfo.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

constexpr OSType kOwner = fourcc("JOVR"), kIdsTag = fourcc("iids");
constexpr UInt32 kFirstIotaId = 100;

Handle idsof(TXHandle rec) {
  if (rec == nullptr) return nullptr;
  Handle ids = nullptr;
  SInt32 size = 0;
  if (TXGetProperty(kOwner, kIdsTag, sizeof ids, &size, &ids, rec) != noErr || size != sizeof ids) return nullptr;
  return ids;
}

std::span<UInt32> entries(Handle ids) {
  return {reinterpret_cast<UInt32*>(*ids), std::size_t(GetHandleSize(ids)) / sizeof(UInt32)};
}

}  // namespace

UInt32 nextiotaid(TXHandle rec) {
  Handle ids = idsof(rec);
  if (ids == nullptr) return kFirstIotaId;
  return std::max(kFirstIotaId, entries(ids).back() + 1);
}

OSErr holdiotaid(TXHandle rec, UInt32 id) {
  Handle ids = idsof(rec);
  if (ids == nullptr) {
    if (const OSErr err = PtrToHand(&id, &ids, sizeof id)) return err;
    const OSErr err = TXSetProperty(kOwner, kIdsTag, sizeof ids, &ids, rec);
    if (err != noErr) DisposeHandle(ids);
    return err;
  }
  const std::size_t count = entries(ids).size();
  SetHandleSize(ids, Size((count + 1) * sizeof(UInt32)));
  if (const OSErr err = MemError()) return err;
  // New iotas take the largest id, so the usual place is the end and nothing moves.
  const std::span<UInt32> held = entries(ids).first(count);
  const std::size_t at = std::size_t(std::upper_bound(held.begin(), held.end(), id) - held.begin());
  UInt32* first = entries(ids).data();
  std::memmove(first + at + 1, first + at, (count - at) * sizeof(UInt32));
  first[at] = id;
  return noErr;
}

void releaseiotaid(TXHandle rec, UInt32 id) {
  Handle ids = idsof(rec);
  if (ids == nullptr) return;
  const std::span<UInt32> held = entries(ids);
  const auto found = std::lower_bound(held.begin(), held.end(), id);
  if (found == held.end() || *found != id) return;
  std::memmove(&*found, &*found + 1, std::size_t(held.end() - found - 1) * sizeof(UInt32));
  if (held.size() > 1) {
    SetHandleSize(ids, Size((held.size() - 1) * sizeof(UInt32)));
    return;
  }
  TXRemoveProperty(kOwner, kIdsTag, rec);
  DisposeHandle(ids);
}
