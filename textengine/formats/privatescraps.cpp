// Private style and ruler scraps: snapshots of a range's runs, grown at either end, laid back.
#include "textengine/formats/privatescraps.h"

#include "platform/core/memory.h"
#include "textengine/txarrays.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Copies the style or ruler runs of a range into a handle, extends that copy at either end and
// sets it over text again. One group of templates serves both scraps, with StyleKind and RulerKind
// supplying the run lookup, the value and the range setter. Values are copied out of the record's
// tables, so a scrap does not rely on run or table indexes staying the same. No entry stores a
// length: it reaches to the next entry's offset, or to the end of the range, so entries must stay
// in offset order.
constexpr UInt32 kApplyStyleMode = 0x1F40004F;
constexpr UInt32 kApplyRulerMode = 0x6FF;

// The text style proper: every byte from tsFont on.
bool sameValue(const TXStyleAttributes& a, const TXStyleAttributes& b) {
  // Fields ahead of tsFont do not count, so prepend and append treat styles that differ only there
  // as one.
  constexpr size_t from = offsetof(TXStyleAttributes, tsFont);
  return std::memcmp(reinterpret_cast<const char*>(&a) + from, reinterpret_cast<const char*>(&b) + from,
                     sizeof(TXStyleAttributes) - from) == 0;
}
bool sameValue(const TXRuler& a, const TXRuler& b) { return _TXEqualRulers(a, b); }

// The two scraps differ only in their entries and in the runs they snapshot.
struct StyleKind {
  using Entry = TXPrivateStyleEntry;
  using Value = TXStyleAttributes;
  static Value& value(Entry& e) { return e.style; }
  static const Value& value(const Entry& e) { return e.style; }
  static SInt32 find(SInt32 offset, TXHandle rec) { return TXOffsetToRun(offset, rec); }
  static SInt32 startOf(SInt32 run, TXHandle rec) { return TXStyleRuns(rec)[run].runStart; }
  // A run holds only an index into the style table. The result is a copy, so it stays valid if the
  // tables move.
  static Value valueOf(SInt32 run, TXHandle rec) { return TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style; }
  static OSErr apply(SInt32 start, SInt32 end, const Value& v, TXHandle rec) {
    return _TXSetStyleRange(start, end, kApplyStyleMode, &v, rec);
  }
};

// Offers the same member names as StyleKind, because the templates below call them without knowing
// which kind they have.
struct RulerKind {
  using Entry = TXPrivateRulerEntry;
  using Value = TXRuler;
  static Value& value(Entry& e) { return e.ruler; }
  static const Value& value(const Entry& e) { return e.ruler; }
  static SInt32 find(SInt32 offset, TXHandle rec) { return TXOffsetToParaRun(offset, rec); }
  static SInt32 startOf(SInt32 run, TXHandle rec) { return TXParaRuns(rec)[run].paraStart; }
  static Value valueOf(SInt32 run, TXHandle rec) { return TXRulers(rec)[TXParaRuns(rec)[run].rulerIndex].ruler; }
  static OSErr apply(SInt32 start, SInt32 end, const Value& v, TXHandle rec) {
    return _TXSetRulerRange(start, end, kApplyRulerMode, &v, rec);
  }
};

// The reference points into the scrap and goes stale when the handle moves, so callers fetch it
// again after each resize.
TXPrivateScrapHeader& header(Handle scrap) { return *reinterpret_cast<TXPrivateScrapHeader*>(*scrap); }

template <typename Kind>
typename Kind::Entry* entries(Handle scrap) {
  return reinterpret_cast<typename Kind::Entry*>(*scrap + sizeof(TXPrivateScrapHeader));
}

template <typename Kind>
Size scrapSize(SInt32 count) {
  return Size(sizeof(TXPrivateScrapHeader)) + Size(count) * Size(sizeof(typename Kind::Entry));
}

// The entries a scrap's size holds, whatever its count says.
template <typename Kind>
SInt32 entryCount(Handle scrap) {
  // A handle too short for the header is treated as an empty scrap.
  if (GetHandleSize(scrap) < Size(sizeof(TXPrivateScrapHeader))) return 0;
  const Size room = (GetHandleSize(scrap) - Size(sizeof(TXPrivateScrapHeader))) / Size(sizeof(typename Kind::Entry));
  // A count of 5 in a handle with room for 3 entries gives 3, and a negative count gives 0.
  return SInt32(std::clamp<Size>(header(scrap).count, 0, room));
}

template <typename Kind>
OSErr buildScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec) {
  const SInt32 first = Kind::find(start, rec);
  // end - 1 is the last character of the range, so a run starting at end is left out. Runs 2 to 4
  // give 4 - 2 + 1 = 3 entries; an empty range on a run boundary gives 0.
  const SInt32 count = std::max(SInt32(0), Kind::find(end - 1, rec) - first + 1);
  SetHandleSize(scrap, scrapSize<Kind>(count));
  if (OSErr err = MemError()) return err;
  header(scrap) = TXPrivateScrapHeader{count, 0};
  for (SInt32 i = 0; i < count; ++i) {
    typename Kind::Entry entry{};
    // The first run may begin before the range, so its offset is raised to 0. For start 10, runs
    // at 4, 12 and 20 get offsets 0, 2 and 10.
    entry.offset = std::max(SInt32(0), Kind::startOf(first + i, rec) - start);
    Kind::value(entry) = Kind::valueOf(first + i, rec);
    entries<Kind>(scrap)[i] = entry;
  }
  return noErr;
}

template <typename Kind>
OSErr prependValue(Handle scrap, const typename Kind::Value& value, SInt32 shift) {
  SInt32 count = entryCount<Kind>(scrap);
  // When the first entry already has this value no entry is needed: it stays at offset 0 and so
  // covers the added text as well.
  if (count == 0 || !sameValue(Kind::value(entries<Kind>(scrap)[0]), value)) {
    typename Kind::Entry entry{};
    Kind::value(entry) = value;
    if (OSErr err = _TXSplice(scrap, &entry, SInt32(sizeof entry), SInt32(sizeof(TXPrivateScrapHeader)))) return err;
    header(scrap).count = ++count;
  }
  // Entry 0 always stays at 0. With shift 1, offsets 0 and 5 become 0 and 6 for an equal value, or
  // 0, 1 and 6 when a new entry was inserted.
  for (SInt32 i = 1; i < count; ++i) entries<Kind>(scrap)[i].offset += shift;
  return noErr;
}

template <typename Kind>
OSErr appendValue(Handle scrap, const typename Kind::Value& value, SInt32 offset) {
  const SInt32 count = entryCount<Kind>(scrap);
  // The last entry reaches to whatever end is given when the scrap is applied, so an equal value
  // needs no entry.
  if (count > 0 && sameValue(Kind::value(entries<Kind>(scrap)[count - 1]), value)) return noErr;
  // The handle grows before the count is raised, so a failed resize leaves the count unchanged.
  SetHandleSize(scrap, scrapSize<Kind>(count + 1));
  if (OSErr err = MemError()) return err;
  typename Kind::Entry entry{};
  entry.offset = offset;
  Kind::value(entry) = value;
  entries<Kind>(scrap)[count] = entry;
  header(scrap).count = count + 1;
  return noErr;
}

template <typename Kind>
OSErr applyScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec) {
  const SInt32 count = entryCount<Kind>(scrap);
  for (SInt32 i = 0; i < count; ++i) {
    // A copy, because the setter receives the value by reference and may move memory while it
    // works.
    const typename Kind::Entry entry = entries<Kind>(scrap)[i];
    // With start 100, end 120 and offsets 0 and 5, the spans are 100 to 105 and 105 to 120.
    const SInt32 spanEnd = i + 1 < count ? start + entries<Kind>(scrap)[i + 1].offset : end;
    // The first error stops the work; spans already set are not undone.
    if (OSErr err = Kind::apply(start + entry.offset, spanEnd, Kind::value(entry), rec)) return err;
  }
  return noErr;
}

}  // namespace

OSErr _TXBuildPrivateStyleScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec) {
  return buildScrap<StyleKind>(start, end, scrap, rec);
}
OSErr _TXBuildPrivateRulerScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec) {
  return buildScrap<RulerKind>(start, end, scrap, rec);
}
OSErr _TXPrependStyleToPrivateStyleScrap(Handle scrap, const TXStyleAttributes* style, SInt32 shift) {
  return prependValue<StyleKind>(scrap, *style, shift);
}
OSErr _TXPrependRulerToPrivateRulerScrap(Handle scrap, const TXRuler* ruler, SInt32 shift) {
  return prependValue<RulerKind>(scrap, *ruler, shift);
}
OSErr _TXAppendStyleToPrivateStyleScrap(Handle scrap, const TXStyleAttributes* style, SInt32 offset) {
  return appendValue<StyleKind>(scrap, *style, offset);
}
OSErr _TXAppendRulerToPrivateRulerScrap(Handle scrap, const TXRuler* ruler, SInt32 offset) {
  return appendValue<RulerKind>(scrap, *ruler, offset);
}
// Offsets are relative, so start need not be where the snapshot was taken, but the range should be
// as long as the text the scrap describes.
OSErr _TXApplyPrivateStyleScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec) {
  return applyScrap<StyleKind>(start, end, scrap, rec);
}
OSErr _TXApplyPrivateRulerScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec) {
  return applyScrap<RulerKind>(start, end, scrap, rec);
}
