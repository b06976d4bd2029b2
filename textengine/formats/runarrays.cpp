// Offsets of run scraps: splicing, remapping and shifting them.
#include "textengine/formats/runarrays.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "textengine/txmemory.h"

#include <vector>

namespace {

// Reads and rewrites the offset half of 8-byte run entries and leaves the index half alone.
// Splicing and remapping share one merged walk, so the k-th spliced offset and the k-th new offset
// belong to the same entries. The arrays must therefore not change between those two calls.
constexpr Size kEntrySize = 8;

SInt32 entryCount(Handle runs) { return runs ? SInt32(GetHandleSize(runs) / kEntrySize) : 0; }
UInt8* entryAt(Handle runs, SInt32 i) { return reinterpret_cast<UInt8*>(*runs) + i * kEntrySize; }
SInt32 offsetAt(Handle runs, SInt32 i) { return getbe32s(entryAt(runs, i)); }

// Visits the entries of both arrays in merged offset order: visit(array, index).
template <typename Visit>
void mergeWalk(Handle a, Handle b, Visit visit) {
  SInt32 i = 0, j = 0;
  const SInt32 na = entryCount(a), nb = entryCount(b);
  while (i < na || j < nb) {
    // Both arrays must be ascending. Ties take a first, which puts equal offsets next to each
    // other so callers can spot repeats by looking one step back.
    if (j >= nb || (i < na && offsetAt(a, i) <= offsetAt(b, j)))
      visit(a, i++);
    else
      visit(b, j++);
  }
}

}  // namespace

OSErr _TXSpliceRunArrays(Handle a, Handle b, Handle* spliced) {
  *spliced = nullptr;
  const SInt32 count = entryCount(a) + entryCount(b);
  // Sized for the case without repeats; the handle is trimmed once the real number is known.
  if (OSErr err = _TXAllocate(Size(count) * Size(sizeof(SInt32)), kTXAllocClear | kTXAllocTempFirst, spliced))
    return err;
  SInt32 written = 0;
  mergeWalk(a, b, [&](Handle runs, SInt32 i) {
    const SInt32 offset = offsetAt(runs, i);
    auto* list = reinterpret_cast<SInt32*>(**spliced);
    // Offsets 0, 5 in one array and 0, 8 in the other give 0, 5, 8.
    if (written == 0 || list[written - 1] != offset) list[written++] = offset;
  });
  SetHandleSize(*spliced, Size(written) * Size(sizeof(SInt32)));
  return noErr;
}

void _TXRemapRunArrays(Handle a, Handle b, const SInt32* newOffsets, SInt32 count) {
  // The walk compares old offsets, so the new ones are written after it.
  struct Visit {
    Handle runs;
    SInt32 index;
    SInt32 k;
  };
  std::vector<Visit> visits;
  SInt32 k = -1;
  mergeWalk(a, b, [&](Handle runs, SInt32 i) {
    // Entries at an equal old offset share one k: offsets 0, 0, 5, 8 get 0, 0, 1, 2.
    if (visits.empty() || offsetAt(runs, i) != offsetAt(visits.back().runs, visits.back().index)) ++k;
    visits.push_back(Visit{runs, i, k});
  });
  // Entries beyond the supplied count keep their old offsets.
  for (const Visit& v : visits)
    if (v.k < count) putbe32(entryAt(v.runs, v.index), UInt32(newOffsets[v.k]));
}

void _TXBumpRunArray(Handle runs, SInt32 delta) {
  for (SInt32 i = 0; i < entryCount(runs); ++i) putbe32(entryAt(runs, i), UInt32(offsetAt(runs, i) + delta));
}

void _TXEndianSwap(const void* source, void* dest, SInt32 unitCount) {
  const auto* s = static_cast<const UInt8*>(source);
  auto* d = static_cast<UInt8*>(dest);
  for (SInt32 i = 0; i < unitCount; ++i) {
    // Both bytes are read before either is written, so source and dest may be the same buffer.
    const UInt8 high = s[2 * i], low = s[2 * i + 1];
    d[2 * i] = low;
    d[2 * i + 1] = high;
  }
}
