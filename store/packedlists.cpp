// Spot lists, user-property lists, attachment lists and embedded objects in their packed forms.
#include "store/packedlists.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/memory.h"
#include "store/liverecords.h"
#include "store/slotio.h"

namespace {

// Converts lists of records that own handles between a native array and one flat run of bytes. A
// packed list holds fixed-size records, then the variable chunks the records own, then a 16-bit
// count; a slot table for each record type tells the shared templates which members own chunks.
// The write functions append such a group to a writer, the fast functions do so on a caller's
// growing buffer, and the pack and unpack functions replace a list's contents within its own
// handle. Reading hands ownership of the new handles to the new array, and embedded objects use a
// simpler form without group or count.
constexpr std::array<std::pair<SInt32, SInt32>, 4> kAcceptedAltTypes{{{1, 4}, {100, 109}, {200, 201}, {300, 303}}};
// loadfixups drops a script of this many bytes or fewer, so the spot then has none.
constexpr long kScriptTrailer = 24;

// The count is big-endian and sixteen bits wide, the form listcount expects in the last two bytes.
OSErr writecount(writer& w, long n) {
  UInt8 count[2];
  putbe16(count, UInt16(n));
  return appendraw(w, count, 2);
}

// Writes a group: the stored records of the kept entries, their chunks, their count.
template <class T, size_t N>
OSErr writegroup(writer& w, const std::vector<T>& entries, const std::array<slot<T>, N>& table, writemode mode,
                 int depth) {
  // The fixed-size records go first so that a reader finds record i at i times the record size and
  // the first chunk right after the last record. The loops test err at the top, which also catches
  // a failure of begingroup.
  OSErr err = noErr;
  const Size start = begingroup(w, &err);
  for (const T& entry : entries) {
    if (err != noErr) return err;
    std::array<UInt8, storedsize(static_cast<T*>(nullptr))> stored{};
    encoderecord(entry, stored.data());
    err = appendraw(w, stored.data(), Size(stored.size()));
  }
  for (const T& entry : entries) {
    if (err != noErr) return err;
    err = writeslots(entry, table, w, mode, depth);
  }
  if (err == noErr) err = writecount(w, long(entries.size()));
  if (err == noErr) endgroup(w, start);
  return err;
}

// Copies the records but not the handles in them, which still belong to the list. Members of the
// copy may be changed without touching the list, but its handles must not be disposed.
template <class T>
std::vector<T> entriesof(Handle list) {
  const long n = countof<T>(list);
  std::vector<T> entries(static_cast<size_t>(n));
  if (n > 0) std::memcpy(entries.data(), *list, size_t(n) * sizeof(T));
  return entries;
}

// The count of a packed list and where its entries end; false when the bytes cannot hold them.
bool listcount(std::span<const UInt8> bytes, long recordsize, long* n) {
  *n = 0;
  // Fewer than two bytes cannot hold a count and are read as an empty list, not as an error.
  if (bytes.size() < 2) return true;
  *n = getbe16(bytes.data() + bytes.size() - 2);
  // The count stays in *n even when this is false; readalts relies on that to try the other byte
  // order.
  return *n * recordsize <= long(bytes.size()) - 2;
}

// Reads a list whose count is n: entries first, then their chunks. On failure every handle read
// is disposed. `fixup` runs on each entry after its chunks are read.
template <class T, size_t N>
OSErr readgroup(std::span<const UInt8> bytes, long n, const std::array<slot<T>, N>& table, int depth,
                std::vector<T>* entries, auto&& fixup) {
  // Needs at least the two count bytes, which a count above 0 implies. The reader leaves those
  // bytes out and starts at the first chunk: three records of 40 bytes would put it at offset 120.
  const long recordsize = storedsize(static_cast<T*>(nullptr));
  reader r{bytes.first(bytes.size() - 2), n * recordsize};
  entries->reserve(size_t(n));
  for (long i = 0; i < n; ++i) {
    const UInt8* stored = bytes.data() + i * recordsize;
    // The entry joins the vector before its chunks are read, so the cleanup on failure also covers
    // an entry that was only partly read.
    entries->push_back(decoderecord<T>(stored));
    if (const OSErr err = readslots(entries->back(), stored, table, r, depth); err != noErr) {
      for (T& entry : *entries) disposeslots(entry, table);
      return err;
    }
    fixup(entries->back(), stored);
  }
  return noErr;
}

// Copies the records into a new handle, which then owns the handles inside them. If this fails,
// they are still the caller's to dispose.
template <class T>
OSErr makelist(const std::vector<T>& entries, Handle* out) {
  return PtrToHand(entries.data(), out, Size(entries.size() * sizeof(T)));
}

// Clears what has no meaning after loading: the live record and control members hold pointers from
// the session that wrote them. Left in place, they would be taken for existing objects.
void loadfixups(spot& s, const UInt8*) {
  if (s.script != nullptr && GetHandleSize(s.script) <= kScriptTrailer) {
    DisposeHandle(s.script);
    s.script = nullptr;
  }
  const bool textfield = s.spotclass == classfield && (s.type == styletextfield || s.type == styletextfield2);
  if (s.type == stylelistfield || s.type == stylelistfield2 || textfield) {
    s.word78 = 0;
    s.liverecord = nullptr;
  }
  if (s.spotclass == classbutton && (s.flags & spotflagthemecontrol) != 0) {
    std::fill(s.penpattern.begin() + 4, s.penpattern.end(), 0);
    s.control = nullptr;
  }
}

// For record types that need no correction after their chunks are read.
void noentryfixup(auto&, const UInt8*) {}

// Packs a list in place: its packed group, without the group's own length word, replaces it.
template <class W>
OSErr packinplace(Handle list, W&& writelist, auto&& consume) {
  if (list == nullptr) return noErr;
  writer w{NewHandle(0), 0, 0};
  if (w.out == nullptr) return MemError();
  OSErr err = writelist(w);
  // The first four bytes are the group's length word, which a list in its own handle does not need
  // because the handle knows its size. A group of 100 bytes becomes 96.
  const Size packedsize = w.used - 4;
  if (err == noErr && packedsize > GetHandleSize(list)) {
    SetHandleSize(list, packedsize);
    err = MemError();
  }
  if (err == noErr) {
    consume(list);
    std::memcpy(*list, *w.out + 4, size_t(packedsize));
    SetHandleSize(list, packedsize);
  }
  DisposeHandle(w.out);
  return err;
}

// Unpacks a list in place from its own bytes; when the list cannot take the native entries, they
// go with every handle they own (`dumplist`).
template <class R, class D>
OSErr unpackinplace(Handle list, R&& readlist, D&& dumplist) {
  // The entries are built in a separate handle because the packed bytes being read are in the list
  // itself. The list stays packed until its resize has succeeded.
  if (list == nullptr) return noErr;
  Handle native = nullptr;
  if (const OSErr err = readlist(bytesof(list), &native); err != noErr) return err;
  const Size size = GetHandleSize(native);
  SetHandleSize(list, size);
  if (const OSErr err = MemError(); err != noErr) {
    dumplist(native);
    return err;
  }
  std::memcpy(*list, *native, size_t(size));
  // Disposes the outer array alone; the handles in its records now belong to the list.
  DisposeHandle(native);
  return noErr;
}

// Frees what the entries own and leaves the array itself to the caller.
template <class T, size_t N>
void disposeentries(Handle list, const std::array<slot<T>, N>& table) {
  for (T& entry : std::span(recordsof<T>(list), size_t(countof<T>(list)))) disposeslots(entry, table);
}

bool usablehandle(Handle h) { return h != nullptr && IsHandleValid(h); }

}  // namespace

// Both ends of each range count: 4 and 109 are accepted, 5 and 110 are not. Loading applies this
// test; writing does not.
bool isacceptedalt(SInt32 type) {
  return std::any_of(kAcceptedAltTypes.begin(), kAcceptedAltTypes.end(),
                     [&](auto range) { return type >= range.first && type <= range.second; });
}

// ---- spot lists

OSErr writespots(writer& w, Handle list, writemode mode, int depth) {
  // Chunks of a spot are written one level deeper through the same tables, so the limit ends
  // runaway nesting with an error.
  if (depth > kMaxGroupDepth) return kBadObject;
  std::vector<spot> spots = entriesof<spot>(list);
  // The attachments are taken off fields in the copied records alone, so the list in memory keeps
  // them.
  if (mode.stripfields) {
    for (spot& s : spots)
      if (s.spotclass == classfield) s.alts = nullptr;
  }
  return writegroup(w, spots, spotslots, mode, depth);
}

// An input with a count of 0 still yields a new, empty list, so a successful call always sets
// *out.
OSErr readspots(std::span<const UInt8> bytes, Handle* out, int depth) {
  *out = nullptr;
  long n = 0;
  if (!listcount(bytes, storedsize(static_cast<spot*>(nullptr)), &n)) return kBadObject;
  std::vector<spot> spots;
  if (n > 0) {
    if (const OSErr err = readgroup(bytes, n, spotslots, depth, &spots, loadfixups); err != noErr) return err;
  }
  const OSErr err = makelist(spots, out);
  // makelist did not take the handles over, so they are freed here.
  if (err != noErr)
    for (spot& s : spots) disposeslots(s, spotslots);
  return err;
}

OSErr packspot(Handle list) {
  return packinplace(
      list, [&](writer& w) { return writespots(w, list, writemode{true, false}, 0); },
      [](Handle l) {
        for (spot& s : std::span(recordsof<spot>(l), size_t(countof<spot>(l)))) {
          disposeliverecords(s);
          disposeslots(s, spotslots);
        }
      });
}

OSErr unpackspot(Handle list) {
  return unpackinplace(
      list, [](std::span<const UInt8> bytes, Handle* out) { return readspots(bytes, out, 0); }, dumpspot);
}

// Appends to a buffer shared by several calls: used and capacity come in from the previous call
// and go back out for the next, even after an error. The list keeps its native form, and the group
// keeps its length word, unlike in packspot.
OSErr fastspot(Handle out, Size* used, Size* capacity, Handle list) {
  if (out == nullptr || list == nullptr) return noErr;
  writer w{out, *used, *capacity};
  const OSErr err = writespots(w, list, writemode{}, 0);
  *used = w.used;
  *capacity = w.capacity;
  return err;
}

namespace {
UInt32 sizeonespot(const spot& s) { return sizeslots(s, spotslots); }
}  // namespace

// Mode 0 adds what the spots with hilite 0 own, mode 1 those with another hilite, and mode 2 both.
// The whole array is counted in each mode, so the sum of modes 0 and 1 exceeds mode 2 by one array
// size.
UInt32 sizespot(Handle list, short mode) {
  if (list == nullptr) return 0;
  UInt32 total = UInt32(GetHandleSize(list));
  for (const spot& s : std::span(recordsof<spot>(list), size_t(countof<spot>(list)))) {
    const bool chosen = mode == 2 || (mode == 0 && s.hilite == 0) || (mode == 1 && s.hilite != 0);
    if (chosen) total += sizeonespot(s);
  }
  return total;
}

// Counts the full array plus the chunks of one spot; an index out of range gives 0.
UInt32 size1spot(Handle list, long index) {
  if (list == nullptr || index < 0 || index >= countof<spot>(list)) return 0;
  return UInt32(GetHandleSize(list)) + sizeonespot(recordsof<spot>(list)[index]);
}

// The array goes last, because the live records and owned handles are reached through it.
OSErr dumpspot(Handle list) {
  if (list == nullptr) return noErr;
  for (spot& s : std::span(recordsof<spot>(list), size_t(countof<spot>(list)))) {
    disposeliverecords(s);
    disposeslots(s, spotslots);
  }
  DisposeHandle(list);
  return noErr;
}

// ---- user properties

OSErr writeprops(writer& w, Handle list) {
  // A property needs both a usable name and a usable value to be written. The stored count is that
  // of the kept entries, so it can be lower than the list's.
  std::vector<uprop> kept;
  for (const uprop& p : entriesof<uprop>(list))
    if (usablehandle(p.name) && usablehandle(p.value)) kept.push_back(p);
  return writegroup(w, kept, upropslots, writemode{}, 0);
}

OSErr readprops(std::span<const UInt8> bytes, Handle* out) {
  *out = nullptr;
  long n = 0;
  if (!listcount(bytes, storedsize(static_cast<uprop*>(nullptr)), &n)) return kBadObject;
  std::vector<uprop> props;
  if (n > 0) {
    if (const OSErr err = readgroup(bytes, n, upropslots, 0, &props, noentryfixup<uprop>); err != noErr) return err;
  }
  const OSErr err = makelist(props, out);
  if (err != noErr)
    for (uprop& p : props) disposeslots(p, upropslots);
  return err;
}

OSErr packprop(Handle list) {
  return packinplace(
      list, [&](writer& w) { return writeprops(w, list); },
      [](Handle l) { disposeentries(l, upropslots); });
}

OSErr unpackprop(Handle list) { return unpackinplace(list, readprops, dumprop); }

OSErr fastprop(Handle out, Size* used, Size* capacity, Handle list) {
  if (out == nullptr || list == nullptr) return noErr;
  writer w{out, *used, *capacity};
  const OSErr err = writeprops(w, list);
  *used = w.used;
  *capacity = w.capacity;
  return err;
}

UInt32 sizeprop(Handle list) {
  // A size that is not a whole number of entries cannot be a native array, so it gives 0 and no
  // entry is looked at.
  if (list == nullptr || GetHandleSize(list) % long(sizeof(uprop)) != 0) return 0;
  UInt32 total = UInt32(GetHandleSize(list));
  for (const uprop& p : std::span(recordsof<uprop>(list), size_t(countof<uprop>(list)))) {
    // Without a usable name the value is not counted either, in line with writeprops, which leaves
    // such a property out.
    if (!usablehandle(p.name)) continue;
    total += UInt32(GetHandleSize(p.name));
    if (usablehandle(p.value)) total += UInt32(GetHandleSize(p.value));
  }
  return total;
}

void dumprop(Handle list) {
  if (list == nullptr) return;
  disposeentries(list, upropslots);
  DisposeHandle(list);
}

// ---- attachments

OSErr writealts(writer& w, Handle list, writemode mode) {
  // When packing, entries with type 0 or no data are dropped; in the other mode every entry is
  // written as it stands.
  std::vector<alt> kept;
  for (const alt& a : entriesof<alt>(list))
    if (!mode.packing || (a.type != 0 && a.data != nullptr)) kept.push_back(a);
  return writegroup(w, kept, altslots, mode, 0);
}

OSErr readalts(std::span<const UInt8> bytes, Handle* out) {
  *out = nullptr;
  // Anything shorter than this is taken as an empty list without looking at its count.
  constexpr long kShortest = 10;
  const long recordsize = storedsize(static_cast<alt*>(nullptr));
  long n = 0;
  if (long(bytes.size()) >= kShortest && !listcount(bytes, recordsize, &n)) {
    // Some writers left the count in the other byte order; take it so only when it fits then.
    const long swapped = ((n & 0xFF) << 8) | (n >> 8);
    // A swapped count is tried just for values up to 255, whose misread form has a zero low byte:
    // bytes 03 00 read as 768 and become 3. If 3 records do not fit either, the list is refused.
    if ((n & 0xFF) != 0 || swapped * recordsize > long(bytes.size()) - 2) return kBadObject;
    n = swapped;
  }
  std::vector<alt> alts;
  if (long(bytes.size()) >= kShortest && n > 0) {
    if (const OSErr err = readgroup(bytes, n, altslots, 0, &alts, noentryfixup<alt>); err != noErr) return err;
  }
  // Entries without data or of a type outside the accepted ranges are disposed here without an
  // error, so the loaded list can be shorter than its stored count. After this loop the kept
  // entries are the ones left to free.
  std::vector<alt> kept;
  for (alt& a : alts) {
    if (a.data != nullptr && isacceptedalt(a.type))
      kept.push_back(a);
    else
      disposeslots(a, altslots);
  }
  const OSErr err = makelist(kept, out);
  if (err != noErr)
    for (alt& a : kept) disposeslots(a, altslots);
  return err;
}

OSErr packalt(Handle list) {
  return packinplace(
      list, [&](writer& w) { return writealts(w, list, writemode{true, false}); },
      [](Handle l) { disposeentries(l, altslots); });
}

OSErr unpackalt(Handle list) { return unpackinplace(list, readalts, dumpalt); }

OSErr fastalt(Handle out, Size* used, Size* capacity, Handle list) {
  if (out == nullptr || list == nullptr) return noErr;
  writer w{out, *used, *capacity};
  const OSErr err = writealts(w, list, writemode{});
  *used = w.used;
  *capacity = w.capacity;
  return err;
}

// Measures the native list in memory, all entries included, even those that packing would drop.
UInt32 sizealt(Handle list) {
  if (list == nullptr) return 0;
  UInt32 total = UInt32(GetHandleSize(list));
  for (const alt& a : std::span(recordsof<alt>(list), size_t(countof<alt>(list)))) total += sizeslots(a, altslots);
  return total;
}

void dumpalt(Handle list) {
  if (list == nullptr) return;
  disposeentries(list, altslots);
  DisposeHandle(list);
}

// ---- embedded objects

namespace {

template <size_t N>
OSErr packiotawith(Handle record, const std::array<slot<iota>, N>& table) {
  if (record == nullptr || GetHandleSize(record) < Size(sizeof(iota))) return kBadObject;
  // Works on a copy of the fixed part, so the handles can still be reached once the record's bytes
  // are overwritten.
  iota object = *recordsof<iota>(record);
  writer w{NewHandle(0), 0, 0};
  if (w.out == nullptr) return MemError();
  // The packed form is 32 fixed bytes followed directly by the chunks, with no length word and no
  // count.
  std::array<UInt8, 32> stored{};
  encoderecord(object, stored.data());
  OSErr err = appendraw(w, stored.data(), Size(stored.size()));
  if (err == noErr) err = writeslots(object, table, w, writemode{true, false});
  // Growing comes before any handle is disposed, so a lack of memory leaves the object native and
  // whole.
  if (err == noErr && w.used > GetHandleSize(record)) {
    SetHandleSize(record, w.used);
    err = MemError();
  }
  if (err == noErr) {
    disposeslots(object, table);
    std::memcpy(*record, *w.out, size_t(w.used));
    SetHandleSize(record, w.used);
  }
  DisposeHandle(w.out);
  return err;
}

template <size_t N>
OSErr unpackiotawith(Handle record, const std::array<slot<iota>, N>& table) {
  if (record == nullptr) return noErr;
  // The span points into the record itself, so decoding and chunk reading must both finish before
  // the record is resized.
  const std::span<const UInt8> bytes = bytesof(record);
  if (bytes.size() < 32) return kBadObject;
  iota object = decoderecord<iota>(bytes.data());
  reader r{bytes, 32};
  if (const OSErr err = readslots(object, bytes.data(), table, r); err != noErr) {
    disposeslots(object, table);
    return err;
  }
  // If the resize fails, the new handles are freed and the record keeps its packed bytes.
  SetHandleSize(record, Size(sizeof(iota)));
  if (const OSErr err = MemError(); err != noErr) {
    disposeslots(object, table);
    return err;
  }
  *recordsof<iota>(record) = object;
  return noErr;
}

}  // namespace

// The slot table decides which chunks follow the fixed part, so a record must be unpacked with the
// same table it was packed with.
OSErr packiota(Handle record) { return packiotawith(record, iotaslots); }
OSErr packlegacyiota(Handle record) { return packiotawith(record, legacyiotaslots); }
OSErr unpackiota(Handle record) { return unpackiotawith(record, iotaslots); }
OSErr unpacklegacyiota(Handle record) { return unpackiotawith(record, legacyiotaslots); }

// ---- menu item arrays

OSErr writeitems(writer& w, Handle items, writemode mode) {
  // Each entry is written, with no filter like the ones for properties and attachments.
  return writegroup(w, entriesof<menuitem>(items), menuitemslots, mode, 0);
}

// Fails as a whole: either *out gets a list that owns all its handles, or it stays null and what
// was read is freed.
OSErr readitems(std::span<const UInt8> bytes, Handle* out) {
  *out = nullptr;
  long n = 0;
  if (!listcount(bytes, storedsize(static_cast<menuitem*>(nullptr)), &n)) return kBadObject;
  std::vector<menuitem> items;
  if (n > 0) {
    if (const OSErr err = readgroup(bytes, n, menuitemslots, 0, &items, noentryfixup<menuitem>); err != noErr)
      return err;
  }
  const OSErr err = makelist(items, out);
  if (err != noErr)
    for (menuitem& item : items) disposeslots(item, menuitemslots);
  return err;
}

// The items' own handles go first, since they are reached through the array.
void disposeitems(Handle items) {
  disposeentries(items, menuitemslots);
  DisposeHandle(items);
}

// The size of the native array plus what the items own, which is not the size of the packed form.
UInt32 sizeitems(Handle items) {
  UInt32 total = UInt32(GetHandleSize(items));
  for (const menuitem& item : std::span(recordsof<menuitem>(items), size_t(countof<menuitem>(items))))
    total += sizeslots(item, menuitemslots);
  return total;
}
