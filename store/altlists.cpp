// Alt lists and copies of attached lists.
#include "store/altlists.h"

#include <cstring>
#include <span>

#include "platform/core/memory.h"
#include "store/objectrecords.h"

namespace {

// Keeps typed attachments as an array of entries packed in one handle, with each search going
// through firstoftype. Storing data hands its handle to the list, which disposes it on
// replacement, deletion or clearing. Copies start as a byte copy of the list, whose data handles
// are then swapped for duplicates.
std::span<alt> altsof(Handle list) { return {recordsof<alt>(list), size_t(countof<alt>(list))}; }

// The answer points into the list's block, so it must not be used after the list is resized.
alt* firstoftype(Handle list, SInt32 type) {
  if (list == nullptr) return nullptr;
  for (alt& a : altsof(list))
    if (a.type == type) return &a;
  return nullptr;
}

// Replaces every data handle of the list by a copy; on failure the copies made so far are disposed
// and the list's slots cleared, so the caller disposes only the list.
OSErr copyaltdata(Handle list) {
  auto entries = altsof(list);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].data == nullptr) continue;
    if (const OSErr err = HandToHand(&entries[i].data); err != noErr) {
      // Slots before i hold copies made here; slot i and those after it still hold the source's
      // handles, which must not be disposed. A failure at i = 2 therefore disposes slots 0 and 1
      // only.
      for (size_t j = 0; j < i; ++j) DisposeHandle(entries[j].data);
      for (alt& a : entries) a.data = nullptr;
      return err;
    }
  }
  return noErr;
}

}  // namespace

OSErr setaltdata(Handle list, Handle data, SInt32 type) {
  if (list == nullptr) return noErr;
  if (alt* a = firstoftype(list, type)) {
    // Storing the handle the entry already has must not dispose it, or the entry would keep a dead
    // handle.
    if (a->data != nullptr && a->data != data) DisposeHandle(a->data);
    a->data = data;
    return noErr;
  }
  const alt added{type, data};
  // On failure the data has not been taken over and is still the caller's to dispose.
  return PtrAndHand(&added, list, sizeof(alt));
}

Handle getaltdata(Handle list, SInt32 type) {
  const alt* a = firstoftype(list, type);
  return a != nullptr ? a->data : nullptr;
}

void deletealt(Handle list, SInt32 type) {
  alt* a = firstoftype(list, type);
  if (a == nullptr) return;
  if (a->data != nullptr) DisposeHandle(a->data);
  const long index = a - recordsof<alt>(list);
  const long count = countof<alt>(list);
  // Closes the gap before the handle shrinks: removing index 1 of 5 moves 3 entries down and
  // leaves 4, in their old order.
  std::memmove(a, a + 1, size_t(count - index - 1) * sizeof(alt));
  SetHandleSize(list, Size(count - 1) * Size(sizeof(alt)));
}

long countalttype(Handle list, SInt32 type) {
  if (list == nullptr) return 0;
  long n = 0;
  for (const alt& a : altsof(list)) n += a.type == type ? 1 : 0;
  return n;
}

long numberalthandles(Handle list) { return countof<alt>(list); }

void clearalt(spot& s) {
  if (s.alts != nullptr) {
    for (const alt& a : altsof(s.alts))
      if (a.data != nullptr) DisposeHandle(a.data);
    DisposeHandle(s.alts);
  }
  s.alts = nullptr;
}

OSErr copyprop(Handle source, Handle destination) {
  if (source == nullptr || destination == nullptr) return noErr;
  const long n = countof<uprop>(source);
  SetHandleSize(destination, Size(n) * Size(sizeof(uprop)));
  if (const OSErr err = MemError(); err != noErr) return err;
  // Cleared up front, so positions that are skipped, or not reached because of an error, hold null
  // handles.
  std::memset(*destination, 0, size_t(n) * sizeof(uprop));
  for (long i = 0; i < n; ++i) {
    const uprop from = recordsof<uprop>(source)[i];
    if (from.name == nullptr || from.value == nullptr) continue;
    uprop to{from.key, from.name, from.value};
    if (const OSErr err = HandToHand(&to.name); err != noErr) return err;
    if (const OSErr err = HandToHand(&to.value); err != noErr) {
      // The name's copy is not in the destination yet, so nobody else could dispose it. Entries
      // finished earlier stay there for the caller.
      DisposeHandle(to.name);
      return err;
    }
    recordsof<uprop>(destination)[i] = to;
  }
  return noErr;
}

OSErr copyalt(Handle source, Handle* destination) {
  if (source == nullptr) return noErr;
  // Only a handle created here is disposed on failure; one the caller passed in stays the
  // caller's.
  const bool made = *destination == nullptr;
  if (made && (*destination = NewHandle(0)) == nullptr) return MemError();
  // After this byte copy both lists share their data handles, until copyaltdata gives the new list
  // its own.
  OSErr err = PtrToXHand(*source, *destination, GetHandleSize(source));
  if (err == noErr) err = copyaltdata(*destination);
  if (err != noErr && made) {
    DisposeHandle(*destination);
    *destination = nullptr;
  }
  return err;
}
