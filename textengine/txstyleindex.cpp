// The style-table index: per record, sets of slot numbers kept in table order, so that the first
// and last slot of each kind are the ends of a set.
#include "textengine/txstyleindex.h"

#include "textengine/txarrays.h"

#include <functional>
#include <set>
#include <tuple>
#include <unordered_map>

namespace {

// Answers which slots of a record's style table fit a style, without walking the table. The first
// search for a record builds its StyleIndex from the reference counts; after that the used, freed
// and appended notices keep the sets in step. Before that search a notice does nothing, as the
// build reads the table as it then stands.
bool sameColor(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Mixes the fields that _TXSameSlotStyle compares. Adding one that it ignores, such as tsFlags,
// would let equal styles hash apart and byStyle miss them. The UInt16 casts keep a negative value
// from spreading its sign into the upper half.
struct StyleHash {
  std::size_t operator()(const TXStyleAttributes& s) const {
    std::size_t h = std::hash<const void*>{}(s.tsObject);
    for (const UInt32 part : {UInt32(UInt16(s.tsFont)) << 16 | UInt32(s.tsFace) << 8 | s.tsMoreFace,
                              UInt32(UInt16(s.tsSize)) << 16 | s.tsUnderline,
                              UInt32(s.tsColor.red) << 16 | s.tsColor.green,
                              UInt32(s.tsColor.blue) << 16 | UInt16(s.tsInputHilite),
                              UInt32(UInt16(s.tsBaselineShift)) << 16 | UInt16(s.tsTransferMode),
                              UInt32(s.tsBackColor.red) << 16 | s.tsBackColor.green,
                              UInt32(s.tsBackColor.blue), s.tsLanguage})
      h = h * 0x9E3779B97F4A7C15ull + part;
    return h;
  }
};
struct StyleEqual {
  bool operator()(const TXStyleAttributes& a, const TXStyleAttributes& b) const { return _TXSameSlotStyle(a, b); }
};

using FontFaceSize = std::tuple<SInt16, UInt8, SInt16>;
struct FontFaceSizeHash {
  std::size_t operator()(const FontFaceSize& k) const {
    // Font, face and size fill separate bits, so different keys give different numbers: font 3,
    // face 1, size 12 give 0x0301000C.
    return std::hash<UInt64>{}(UInt64(UInt16(std::get<0>(k))) << 24 | UInt64(std::get<1>(k)) << 16 |
                               UInt16(std::get<2>(k)));
  }
};

FontFaceSize metricsKey(const TXStyleAttributes& s) { return {s.tsFont, s.tsFace, s.tsSize}; }

struct StyleIndex {
  std::unordered_map<TXStyleAttributes, std::set<SInt32>, StyleHash, StyleEqual> byStyle;
  std::unordered_map<SInt16, std::set<SInt32>> byFont;
  std::unordered_map<FontFaceSize, std::set<SInt32>, FontFaceSizeHash> byMetrics;
  std::set<SInt32> freeSlots;

  template <typename Map, typename Key>
  static void drop(Map& map, const Key& key, SInt32 slot) {
    const auto found = map.find(key);
    if (found == map.end()) return;
    found->second.erase(slot);
    // A key goes with its last slot, because last() and _TXSearchStyleSlots read the end of a
    // found set and need it non-empty.
    if (found->second.empty()) map.erase(found);
  }

  void used(SInt32 slot, const TXStyleAttributes& s) {
    freeSlots.erase(slot);
    byStyle[s].insert(slot);
    byFont[s.tsFont].insert(slot);
    byMetrics[metricsKey(s)].insert(slot);
  }
  // The style must still be the one the slot was entered under, since the sets are found through
  // it.
  void freed(SInt32 slot, const TXStyleAttributes& s) {
    drop(byStyle, s, slot);
    drop(byFont, s.tsFont, slot);
    drop(byMetrics, metricsKey(s), slot);
    freeSlots.insert(slot);
  }
};

// One index per record that has looked for a slot; records are few and long-lived.
std::unordered_map<TXHandle, StyleIndex>& indexes() {
  static std::unordered_map<TXHandle, StyleIndex> all;
  return all;
}

StyleIndex* existingIndex(TXHandle rec) {
  const auto found = indexes().find(rec);
  return found != indexes().end() ? &found->second : nullptr;
}

StyleIndex& indexOf(TXHandle rec) {
  if (StyleIndex* index = existingIndex(rec)) return *index;
  StyleIndex& made = indexes()[rec];
  for (SInt32 i = 0; i < (*rec)->nStyles; ++i) {
    const TXStyleEntry& entry = TXStyles(rec)[i];
    if (entry.refCount == 0)
      made.freeSlots.insert(i);
    else
      made.used(i, entry.style);
  }
  return made;
}

template <typename Map, typename Key>
SInt32 last(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found != map.end() ? *found->second.rbegin() : -1;
}

}  // namespace

// runHeight and runAscent are not compared either. tsObject is compared as a handle, so two
// objects with like contents keep separate slots.
bool _TXSameSlotStyle(const TXStyleAttributes& a, const TXStyleAttributes& b) {
  return a.tsFont == b.tsFont && a.tsFace == b.tsFace && a.tsSize == b.tsSize && a.tsObject == b.tsObject &&
         sameColor(a.tsColor, b.tsColor) && a.tsInputHilite == b.tsInputHilite &&
         a.tsBaselineShift == b.tsBaselineShift && sameColor(a.tsBackColor, b.tsBackColor) &&
         a.tsTransferMode == b.tsTransferMode && a.tsMoreFace == b.tsMoreFace && a.tsUnderline == b.tsUnderline &&
         a.tsLanguage == b.tsLanguage;
}

// With the style in used slots 1 and 4, and slots 2 and 5 free, equal is 1 and free is 5. A field
// stays -1 where no slot fits.
TXStyleSlotSearch _TXSearchStyleSlots(const TXStyleAttributes& style, TXHandle rec) {
  const StyleIndex& index = indexOf(rec);
  TXStyleSlotSearch search;
  if (const auto found = index.byStyle.find(style); found != index.byStyle.end()) search.equal = *found->second.begin();
  search.sameFont = last(index.byFont, style.tsFont);
  search.sameMetrics = last(index.byMetrics, metricsKey(style));
  if (!index.freeSlots.empty()) search.free = *index.freeSlots.rbegin();
  return search;
}

void _TXStyleSlotUsed(SInt32 slot, TXHandle rec) {
  if (StyleIndex* index = existingIndex(rec)) index->used(slot, TXStyles(rec)[slot].style);
}

void _TXStyleSlotFreed(SInt32 slot, TXHandle rec) {
  if (StyleIndex* index = existingIndex(rec)) index->freed(slot, TXStyles(rec)[slot].style);
}

void _TXStyleSlotAppended(SInt32 slot, TXHandle rec) {
  if (StyleIndex* index = existingIndex(rec)) index->freeSlots.insert(slot);
}

// The map is keyed by the handle's value, so an index kept after its record went would be taken
// for that of a later record with the same handle.
void _TXForgetStyleIndex(TXHandle rec) { indexes().erase(rec); }
