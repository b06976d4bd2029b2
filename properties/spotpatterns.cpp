// The project's pattern table, looked up by pattern and by number.
#include "properties/spotpatterns.h"

#include <algorithm>
#include <cstring>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/objectrecords.h"

namespace {

// Finds a project's patterns by their bytes or by their number. Both lookups get the table from
// tableof and its usable length from tablecount, so a missing table or a project record that is
// too short acts as an empty table.
constexpr Size kCountBytes = 2;
constexpr Size kPatternBytes = 8;

// The patterns the table really holds, at most the choosable ones.
SInt16 tablecount(Handle table) {
  if (table == nullptr || GetHandleSize(table) < kCountBytes) return 0;
  // Counts whole patterns present, which caps the stored count: a count of 10 in a 50-byte handle
  // gives (50 - 2) / 8 = 6. A negative count becomes 0.
  const long held = (GetHandleSize(table) - kCountBytes) / kPatternBytes;
  return SInt16(std::clamp<long>(std::min<long>(getbe16s(*table), held), 0, kPatternChoices));
}

Handle tableof(Handle projectrecord) {
  if (projectrecord == nullptr || GetHandleSize(projectrecord) < Size(sizeof(project))) return nullptr;
  return recordsof<project>(projectrecord)->patterns;
}

}  // namespace

SInt16 patternnumber(Handle projectrecord, const Pattern& pattern) {
  const Handle table = tableof(projectrecord);
  const SInt16 count = tablecount(table);
  // Pattern 1 starts at byte 2 and pattern 3 at byte 18. Of equal patterns the lowest number wins.
  for (SInt16 n = 1; n <= count; ++n)
    if (std::memcmp(*table + kCountBytes + (n - 1) * kPatternBytes, &pattern, kPatternBytes) == 0) return n;
  return 0;
}

bool patternat(Handle projectrecord, SInt16 n, Pattern* pattern) {
  const Handle table = tableof(projectrecord);
  if (n < 1 || n > tablecount(table)) return false;
  std::memcpy(pattern, *table + kCountBytes + (n - 1) * kPatternBytes, kPatternBytes);
  return true;
}
