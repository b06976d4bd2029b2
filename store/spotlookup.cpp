// Spot lookups: linear scans of the spot list in place.
#include "store/spotlookup.h"

#include "store/objectrecords.h"
#include "store/objread.h"
#include "values/runtime.h"
#include "values/strings.h"

namespace {

bool ofclass(const spot& s, SInt16 spotclass) { return spotclass == kPartClass || s.spotclass == spotclass; }

// The index of the first spot the test accepts, or 11.
template <class Test>
short findspot(Handle spots, Test accepts, SInt16* index) {
  const long n = countof<spot>(spots);
  const spot* list = n > 0 ? recordsof<spot>(spots) : nullptr;
  for (long i = 0; i < n; ++i)
    if (accepts(list[i])) {
      *index = SInt16(i);
      return 0;
    }
  return kNoSuchSpot;
}

bool namematches(const spot& s, ConstStr255Param name) {
  if (s.name == nullptr) return false;
  Str255 own;
  handtostring(s.name, own);
  return own[0] > 0 && myequalstring(own, name) != 0;
}

}  // namespace

SInt32 countspots(Handle spots, SInt16 spotclass) {
  const long n = countof<spot>(spots);
  if (spotclass == kPartClass) return SInt32(n);
  SInt32 k = 0;
  for (long i = 0; i < n; ++i) k += recordsof<spot>(spots)[i].spotclass == spotclass;
  return k;
}

SInt32 spotnumber(Handle spots, SInt16 index) {
  if (index < 0 || index >= countof<spot>(spots)) return 0;
  const spot* list = recordsof<spot>(spots);
  SInt32 n = 0;
  for (SInt16 i = 0; i <= index; ++i) n += list[i].spotclass == list[index].spotclass;
  return n;
}

short getspotbynum(Handle spots, SInt16 spotclass, SInt32 number, SInt16* index) {
  if (number < 1) return kNoSuchSpot;
  SInt32 seen = 0;
  return findspot(spots, [&](const spot& s) { return ofclass(s, spotclass) && ++seen == number; }, index);
}

short getspotbyid(Handle spots, SInt16 spotclass, UInt32 id, SInt16* index) {
  return findspot(spots, [&](const spot& s) { return ofclass(s, spotclass) && s.id == id; }, index);
}

short getspotbyname(Handle spots, SInt16 spotclass, ConstStr255Param name, SInt16* index) {
  return findspot(spots, [&](const spot& s) { return ofclass(s, spotclass) && namematches(s, name); }, index);
}

short getlastspotoff(Handle spots, SInt16 spotclass, SInt32 n, SInt16* index) {
  if (n < 1 || n > countof<spot>(spots)) return kNoSuchSpot;
  for (SInt32 i = n - 1; i >= 0; --i)
    if (ofclass(recordsof<spot>(spots)[i], spotclass)) {
      *index = SInt16(i);
      return 0;
    }
  return kNoSuchSpot;
}

short getspotoff(Handle spots, SInt16 spotclass, const selector* which, SInt16* index) {
  const SInt32 k = countspots(spots, spotclass);
  switch (which->kind) {
    case sellast: return getspotbynum(spots, spotclass, k, index);
    case selmiddle: return getspotbynum(spots, spotclass, k / 2 + 1, index);
    case selany: {
      if (k == 0) return kNoSuchSpot;
      long r = 0;
      randomrange(k, &r);
      return getspotbynum(spots, spotclass, SInt32(r), index);
    }
    case selnumber: return getspotbynum(spots, spotclass, which->value, index);
    case selid: return getspotbyid(spots, spotclass, UInt32(which->value), index);
    case selname: {
      if (which->name == nullptr) return kNoSuchSpot;
      Str255 name;
      handtostring(which->name, name);
      return getspotbyname(spots, spotclass, name, index);
    }
    default: return 0;
  }
}
