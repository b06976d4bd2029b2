// Packed chunks and the growing writing buffer.
#include "store/chunks.h"

#include <cstring>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/packing.h"

namespace {

constexpr Size kRawSlack = 10000;
constexpr Size kChunkSlack = 10004;

Size evenup(Size n) { return n + (n & 1); }

OSErr makeroom(Handle buffer, Size* used, Size* capacity, Size need, Size slack) {
  if (*capacity - *used >= need) return noErr;
  SetHandleSize(buffer, *used + need + slack);
  if (const OSErr err = MemError(); err != noErr) return err;
  *capacity = *used + need + slack;
  return noErr;
}

}  // namespace

OSErr appendraw(writer& w, const void* bytes, Size n) {
  if (const OSErr err = makeroom(w.out, &w.used, &w.capacity, n, kRawSlack); err != noErr) return err;
  if (n > 0) std::memcpy(*w.out + w.used, bytes, size_t(n));
  w.used += n;
  return noErr;
}

OSErr appendchunk(writer& w, const void* bytes, Size n) {
  const Size need = 4 + evenup(n);
  if (const OSErr err = makeroom(w.out, &w.used, &w.capacity, need, kChunkSlack); err != noErr) return err;
  putbe32(*w.out + w.used, UInt32(n));
  if (n > 0) std::memcpy(*w.out + w.used + 4, bytes, size_t(n));
  if (n & 1) (*w.out)[w.used + 4 + n] = 0;
  w.used += need;
  return noErr;
}

OSErr appendchunk(writer& w, Handle h) { return appendchunk(w, *h, GetHandleSize(h)); }

Size begingroup(writer& w, OSErr* err) {
  const Size start = w.used;
  const UInt8 placeholder[4]{};
  *err = appendraw(w, placeholder, 4);
  return start;
}

void endgroup(writer& w, Size start) { putbe32(*w.out + start, UInt32(w.used - start - 4)); }

bool nextchunk(reader& r, std::span<const UInt8>* out) {
  const UInt64 size = r.bytes.size();
  if (UInt64(r.offset) + 4 > size) return false;
  const UInt64 length = getbe32(r.bytes.data() + r.offset);
  if (UInt64(r.offset) + 4 + length > size) return false;
  *out = r.bytes.subspan(size_t(r.offset) + 4, size_t(length));
  r.offset = Size(std::min<UInt64>(size, r.offset + 4 + evenup(Size(length))));
  return true;
}

OSErr readchunk(reader& r, Handle* out) {
  *out = nullptr;
  std::span<const UInt8> chunk;
  if (!nextchunk(r, &chunk)) return noErr;
  return PtrToHand(chunk.data(), out, Size(chunk.size()));
}

OSErr packobj(Handle target, Size* used, Size* capacity, Handle source) {
  if (target == nullptr || source == nullptr) return noErr;
  writer w{target, *used, *capacity};
  const OSErr err = appendchunk(w, source);
  *used = w.used;
  *capacity = w.capacity;
  if (err != noErr) return err;
  DisposeHandle(source);
  return MemError();
}

OSErr unpackobj(Handle block, Size* offset, Handle* out) {
  *out = nullptr;
  if (block == nullptr) return noErr;
  reader r{{reinterpret_cast<const UInt8*>(*block), size_t(GetHandleSize(block))}, *offset};
  const OSErr err = readchunk(r, out);
  *offset = r.offset;
  return err;
}

OSErr fastone(Handle buffer, Size* used, Size* capacity, Handle h) {
  if (buffer == nullptr || h == nullptr) return noErr;
  writer w{buffer, *used, *capacity};
  const OSErr err = appendraw(w, *h, GetHandleSize(h));
  *used = w.used;
  *capacity = w.capacity;
  return err;
}

OSErr fastobj(Handle buffer, Size* used, Size* capacity, Handle h) {
  if (buffer == nullptr || h == nullptr) return noErr;
  writer w{buffer, *used, *capacity};
  const OSErr err = appendchunk(w, h);
  *used = w.used;
  *capacity = w.capacity;
  return err;
}

void putail(Handle h, const void* source, Size n) {
  if (h == nullptr) return;
  const Size size = GetHandleSize(h);
  SetHandleSize(h, size + n);
  if (MemError() == noErr) std::memcpy(*h + size, source, size_t(n));
}

void getail(Handle h, void* destination, Size n) {
  if (h == nullptr) return;
  const Size size = GetHandleSize(h);
  if (size < n) return;
  std::memcpy(destination, *h + size - n, size_t(n));
  SetHandleSize(h, size - n);
}
