/*
 * Finds the id in one pass over the list, raising the candidate past the ids met and zeroing a
 * wanted id already held.
 */
#include "exchange/objectids.h"

#include "store/objectrecords.h"

UInt32 uniqueid(Handle spots, UInt32 wanted) {
  constexpr UInt32 kLowestMadeUp = 100;
  UInt32 candidate = kLowestMadeUp;
  const long count = countof<spot>(spots);
  for (long i = 0; i < count; ++i) {
    const UInt32 id = recordsof<spot>(spots)[i].id;
    if (id >= candidate) candidate = id + 1;
    if (id == wanted) wanted = 0;
  }
  return wanted ? wanted : candidate;
}
