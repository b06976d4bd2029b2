// Reading, writing, disposing and measuring the chunks of a record's handle slots.
#pragma once

#include <type_traits>

#include "platform/core/memory.h"
#include "store/bitmapcodec.h"
#include "store/dropmask.h"
#include "store/packedlists.h"
#include "store/packing.h"

// A spot's data chunk: a group as its nested list, a bitmap in its packed image form.
inline OSErr writespotdata(writer& w, const spot& s, writemode mode, int depth) {
  if (mode.stripfields && s.spotclass == classfield) return appendchunk(w, nullptr, 0);
  if (s.type == stylegroup) {
    if (depth >= kMaxGroupDepth) return kBadObject;
    return writespots(w, s.data, writemode{mode.packing, false}, depth + 1);
  }
  if (s.type == stylebitmap) {
    Handle image = nullptr;
    if (packbits(s.data, s.rect, s.textfont, &image) != noErr) return memFullErr;
    const OSErr err = appendchunk(w, image);
    DisposeHandle(image);
    return err;
  }
  return appendchunk(w, s.data);
}

template <class T, size_t N>
OSErr writeslots(const T& record, const std::array<slot<T>, N>& table, writer& w, writemode mode, int depth = 0) {
  for (const slot<T>& s : table) {
    const Handle h = record.*s.member;
    OSErr err = noErr;
    if (h == nullptr) {
      // An always slot takes its chunk even without a handle, so that readers stay in step.
      if (s.always) err = appendchunk(w, nullptr, 0);
    } else {
      switch (s.kind) {
        case chunkkind::plain: err = appendchunk(w, h); break;
        case chunkkind::spots: err = writespots(w, h, mode, 0); break;
        case chunkkind::props: err = writeprops(w, h); break;
        case chunkkind::alts: err = writealts(w, h, mode); break;
        case chunkkind::items: err = writeitems(w, h, mode); break;
        case chunkkind::spotdata:
          if constexpr (std::is_same_v<T, spot>) err = writespotdata(w, record, mode, depth);
          break;
      }
    }
    if (err != noErr) return err;
  }
  return noErr;
}

inline std::span<const UInt8> bytesof(Handle h) {
  return {reinterpret_cast<const UInt8*>(*h), size_t(GetHandleSize(h))};
}

// A bitmap spot's image from its packed chunk.
inline OSErr unpackedbitmap(std::span<const UInt8> chunk, const spot& record, Handle* out) {
  Handle packed = nullptr;
  if (const OSErr err = PtrToHand(chunk.data(), &packed, Size(chunk.size())); err != noErr) return err;
  const OSErr err = unpackbits(packed, record.rect, record.textfont, out);
  DisposeHandle(packed);
  return err;
}

// Turns the chunk of a slot into its handle: a list slot's chunk into the native list, read in
// place, so that a card's spots (a large field's text among them) are not copied once more.
template <class T>
OSErr parseslot(const T& record, const slot<T>& s, std::span<const UInt8> chunk, Handle* out, int depth) {
  *out = nullptr;
  switch (s.kind) {
    case chunkkind::plain: return PtrToHand(chunk.data(), out, Size(chunk.size()));
    case chunkkind::spots: return readspots(chunk, out, depth);
    case chunkkind::props:
      if (s.dropbit != 0 && theyMustDie(s.dropbit)) return noErr;
      return readprops(chunk, out);
    case chunkkind::alts: return readalts(chunk, out);
    case chunkkind::items: return readitems(chunk, out);
    case chunkkind::spotdata:
      if constexpr (std::is_same_v<T, spot>) {
        if (record.type == stylegroup)
          return depth >= kMaxGroupDepth ? kBadObject : readspots(chunk, out, depth + 1);
        if (record.type == stylebitmap) return unpackedbitmap(chunk, record, out);
        return PtrToHand(chunk.data(), out, Size(chunk.size()));
      }
      return noErr;
  }
  return noErr;
}

template <class T, size_t N>
OSErr readslots(T& record, const UInt8* stored, const std::array<slot<T>, N>& table, reader& r, int depth = 0) {
  for (const slot<T>& s : table) {
    if (!s.always && !storedpresent(stored, s.offset)) continue;
    std::span<const UInt8> chunk;
    if (!nextchunk(r, &chunk)) continue;  // truncated: the slot stays empty
    if (const OSErr err = parseslot(record, s, chunk, &(record.*s.member), depth); err != noErr) return err;
  }
  // Slots the object always has get an empty handle when their chunk was missing, so that no
  // user meets a null script, name or list. A user property's missing text stays null: the next
  // packing drops the entry.
  if constexpr (!std::is_same_v<T, uprop>) {
    for (const slot<T>& s : table) {
      if (!s.always || record.*s.member != nullptr) continue;
      record.*s.member = NewHandle(0);
      if (record.*s.member == nullptr) return MemError();
    }
  }
  return noErr;
}

template <class T, size_t N>
void disposeslots(T& record, const std::array<slot<T>, N>& table) {
  for (const slot<T>& s : table) {
    Handle& h = record.*s.member;
    // Only live blocks are followed: a slot of a damaged record never leads outside our own memory.
    if (!IsHandleValid(h)) {
      h = nullptr;
      continue;
    }
    switch (s.kind) {
      case chunkkind::plain: DisposeHandle(h); break;
      case chunkkind::spots: dumpspot(h); break;
      case chunkkind::props: dumprop(h); break;
      case chunkkind::alts: dumpalt(h); break;
      case chunkkind::items: disposeitems(h); break;
      case chunkkind::spotdata:
        if constexpr (std::is_same_v<T, spot>) {
          if (record.type == stylegroup) {
            dumpspot(h);
            break;
          }
        }
        DisposeHandle(h);
        break;
    }
    h = nullptr;
  }
}

template <class T, size_t N>
UInt32 sizeslots(const T& record, const std::array<slot<T>, N>& table) {
  UInt32 total = 0;
  for (const slot<T>& s : table) {
    const Handle h = record.*s.member;
    if (!IsHandleValid(h)) continue;
    switch (s.kind) {
      case chunkkind::plain: total += UInt32(GetHandleSize(h)); break;
      case chunkkind::spots: total += sizespot(h, 2); break;
      case chunkkind::props: total += sizeprop(h); break;
      case chunkkind::alts: total += sizealt(h); break;
      case chunkkind::items: total += sizeitems(h); break;
      case chunkkind::spotdata:
        if constexpr (std::is_same_v<T, spot>) {
          if (record.type == stylegroup) {
            total += sizespot(h, 2);
            break;
          }
        }
        total += UInt32(GetHandleSize(h));
        break;
    }
  }
  return total;
}
