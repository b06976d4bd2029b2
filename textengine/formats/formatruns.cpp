// Run scraps: writing and applying `WEcf`, `WEpf`, `styl`, `STXT` and encoding run arrays.
#include "textengine/formats/formatruns.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "shell/textrecordflags.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txmemory.h"
#include "textengine/txobjects.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <cstring>

namespace {

// Marks an index that is still a table slot, not yet a position in the unique list; buildRunScrap
// sets it and clears it again.
constexpr UInt32 kListIndexMark = 0x80000000;
constexpr UInt32 kApplyStyleMode = 0x1F40004F;
constexpr UInt32 kApplyRulerMode = 0x6FF;
constexpr SInt32 kTextEditRunSize = 20;
// The largest run count that the signed 16-bit field at the head of a `styl` scrap can hold.
constexpr SInt32 kMaxTextEditRuns = 32767;

// Writes the 8-byte entries {relative start, list index} of the runs covering [start, end);
// uniqueIndex turns a table slot into its position in the range's unique list.
template <typename Entry, typename Unique, typename StartOf, typename SlotOf, typename Collect>
OSErr buildRunScrap(SInt32 firstRun, SInt32 lastRun, SInt32 start, Handle output, const Entry* (*runs)(TXHandle),
                    StartOf startOf, SlotOf slotOf, Collect collect, TXHandle rec) {
  if (output == nullptr) return nilHandleErr;
  const SInt32 count = std::max(SInt32(0), lastRun - firstRun + 1);
  SetHandleSize(output, Size(count) * 8);
  if (OSErr err = MemError()) return err;
  for (SInt32 i = 0; i < count; ++i) {
    const Entry& run = runs(rec)[firstRun + i];
    auto* at = reinterpret_cast<UInt8*>(*output) + i * 8;
    // The first run may begin before the range, so its offset is forced to 0. With runs at 0, 10
    // and 25 and a start of 4 the offsets are 0, 6 and 21.
    putbe32(at, UInt32(i == 0 ? 0 : startOf(run) - start));
    putbe32(at + 4, UInt32(slotOf(run)) | kListIndexMark);
  }
  Handle list = nullptr;
  if (OSErr err = _TXAllocate(0, kTXAllocTempFirst, &list)) return err;
  SInt32 unique = 0;
  OSErr err = collect(list, &unique);
  for (SInt32 k = 0; err == noErr && k < unique; ++k) {
    // Only marked values are replaced, and the replacement has no mark, so a finished entry cannot
    // match a later k. For slots 1, 0 and the list {1, 0} the result is 0, 1; without the mark the
    // first entry, just set to 0, would be taken for slot 0 and changed to 1.
    const UInt32 marked = UInt32(reinterpret_cast<const Unique*>(*list)[k].first()) | kListIndexMark;
    for (SInt32 i = 0; i < count; ++i) {
      auto* index = reinterpret_cast<UInt8*>(*output) + i * 8 + 4;
      if (getbe32(index) == marked) putbe32(index, UInt32(k));
    }
  }
  _TXForgetHandle(&list);
  return err;
}

struct StyleUnique {
  TXStyleListEntry entry;
  SInt32 first() const { return entry.styleIndex; }
};
struct RulerUnique {
  TXRulerListEntry entry;
  SInt32 first() const { return entry.rulerIndex; }
};
// buildRunScrap casts the collected list to these wrappers to call first() on either kind, which
// works only while a wrapper has the size of the bare entry.
static_assert(sizeof(StyleUnique) == sizeof(TXStyleListEntry) && sizeof(RulerUnique) == sizeof(TXRulerListEntry));

const TXStyleRunEntry* styleRunsOf(TXHandle rec) { return TXStyleRuns(rec); }
const TXParaRunEntry* paraRunsOf(TXHandle rec) { return TXParaRuns(rec); }

// The spans of a run scrap over [start, end): calls apply(entry index, list index, span start,
// span end) for each entry whose offsets are in order, the last one running to end.
template <typename Apply>
OSErr walkRunScrap(Handle runs, SInt32 start, SInt32 end, Apply apply) {
  // Bytes after the last whole entry of 8 are ignored.
  const SInt32 count = SInt32(GetHandleSize(runs) / 8);
  SInt64 previous = -1;
  for (SInt32 i = 0; i < count; ++i) {
    const auto* at = reinterpret_cast<const UInt8*>(*runs) + i * 8;
    const SInt64 offset = getbe32s(at);
    const UInt32 index = getbe32(at + 4);
    // An entry is dropped if its offset is negative or below the largest one before it. With
    // offsets 0, 10, 4, 20 the 4 is dropped here, and the 10 is dropped below because its span
    // would end at 4; the entries at 0 and 20 are applied.
    const bool ordered = offset >= 0 && offset >= previous;
    previous = std::max(previous, offset);
    if (!ordered) continue;
    const SInt64 runStart = std::min<SInt64>(start + offset, end);
    SInt64 runEnd = end;
    if (i + 1 < count) runEnd = std::min<SInt64>(start + SInt64(getbe32s(at + 8)), end);
    // An empty span still reaches apply. Only a span that would run backwards is left out.
    if (runEnd < runStart) continue;
    // The first error ends the walk; spans applied before it keep their formatting.
    if (OSErr err = apply(i, index, SInt32(runStart), SInt32(runEnd))) return err;
  }
  return noErr;
}

// Turns the object descriptor of a style-array entry into a live object on the one byte it
// stands for; a span of any other length gets the style without the object.
OSErr attachArrayObject(TXStyleAttributes* entry, SInt32 runStart, SInt32 runEnd, TXHandle rec) {
  TXObjectHandle descriptor = entry->tsObject;
  // The descriptor is taken out of the array before anything can fail. A later run with the same
  // list index then finds no object and gets the style alone, so one descriptor never makes two
  // objects.
  entry->tsObject = nullptr;
  OSErr err = noErr;
  if (runEnd - runStart == 1) {
    TXObjectHandle object = nullptr;
    err = _TXNewObject((**descriptor).objectType, (**descriptor).hData, runStart, rec, &object);
    // From here the new object owns the data, so the descriptor's reference is cleared to keep the
    // cleanup below from releasing it. If the style cannot be set, the object is freed; otherwise
    // the byte in the text becomes the object character.
    if (err == noErr) {
      (**descriptor).hData = nullptr;
      TXStyleAttributes carrier{};
      carrier.tsObject = object;
      err = _TXSetStyleRange(runStart, runEnd, kTXCopyObject, &carrier, rec);
      if (err)
        _TXFreeObject(object);
      else
        TXTextPtr(rec)[runStart] = kTXObjectCharacter;
    }
  }
  // Reached on success, on failure and for spans of another length. The data goes first, because
  // it is reached through the descriptor; if no object was made it is still there to be released.
  _TXForgetHandle(&(**descriptor).hData);
  _TXForgetHandle(&descriptor);
  return err;
}

// Each end is clamped by itself; the two are not put in order.
void pinRange(SInt32* start, SInt32* end, TXHandle rec) {
  *start = _TXPinInRange(*start, 0, (*rec)->textLength);
  *end = _TXPinInRange(*end, 0, (*rec)->textLength);
}

}  // namespace

// ---- WEcf and WEpf ----

OSErr _TXBuildCharFormatScrap(SInt32 start, SInt32 end, Handle output, TXHandle rec) {
  // The last run is looked up at end - 1, the last character of the range, so a run that begins
  // exactly at end is not written.
  return buildRunScrap<TXStyleRunEntry, StyleUnique>(
      TXOffsetToRun(start, rec), TXOffsetToRun(end - 1, rec), start, output, styleRunsOf,
      [](const TXStyleRunEntry& r) { return r.runStart; }, [](const TXStyleRunEntry& r) { return r.styleIndex; },
      [&](Handle list, SInt32* count) { return _TXGetUniqueStyles(start, end, list, count, rec); }, rec);
}

OSErr _TXBuildParaFormatScrap(SInt32 start, SInt32 end, Handle output, TXHandle rec) {
  return buildRunScrap<TXParaRunEntry, RulerUnique>(
      TXOffsetToParaRun(start, rec), TXOffsetToParaRun(end - 1, rec), start, output, paraRunsOf,
      [](const TXParaRunEntry& r) { return r.paraStart; }, [](const TXParaRunEntry& r) { return r.rulerIndex; },
      [&](Handle list, SInt32* count) { return _TXGetUniqueRulers(start, end, list, count, rec); }, rec);
}

OSErr _TXApplyCharacterFormatting(SInt32 start, SInt32 end, Handle runs, Handle styles, TXHandle rec) {
  if (runs == nullptr || styles == nullptr) return nilHandleErr;
  pinRange(&start, &end, rec);
  const SInt32 styleCount = _TXStyleArrayCount(styles);
  const bool objectsAllowed = GetAllowObjectsFlag(rec) != 0;
  // The array stays locked because entry points into it while _TXSetStyleRange and
  // attachArrayObject run.
  HLock(styles);
  const OSErr err = walkRunScrap(runs, start, end, [&](SInt32, UInt32 index, SInt32 runStart, SInt32 runEnd) {
    // An index outside the array skips its span without an error. The unsigned comparison also
    // catches values with the high bit set.
    if (index >= UInt32(styleCount)) return OSErr(noErr);
    TXStyleAttributes* entry = reinterpret_cast<TXStyleAttributes*>(*styles) + index;
    const TXStyleAttributes style = *entry;
    if (OSErr e = _TXSetStyleRange(runStart, runEnd, kApplyStyleMode, &style, rec)) return e;
    // Without the record's permission for objects the span gets its style, and the descriptor
    // stays in the array.
    if (objectsAllowed && entry->tsObject) return attachArrayObject(entry, runStart, runEnd, rec);
    return OSErr(noErr);
  });
  HUnlock(styles);
  return err;
}

OSErr _TXApplyParagraphFormatting(SInt32 start, SInt32 end, Handle runs, Handle rulers, TXHandle rec) {
  if (runs == nullptr || rulers == nullptr) return nilHandleErr;
  pinRange(&start, &end, rec);
  const SInt32 length = (*rec)->textLength;
  const SInt32 rulerCount = _TXRulerArrayCount(rulers);
  const SInt32 entries = SInt32(GetHandleSize(runs) / 8);
  const char* text = TXTextPtr(rec);
  SInt32 paraStart = start;
  while (paraStart > 0 && text[paraStart - 1] != 13) --paraStart;
  // For an empty range at the start of a paragraph the search must begin one character on, or it
  // would stop at the return before it. In "ab\rcd\r" with start and end 3 it begins at 4 and
  // finds 6, so the paragraph counts as only partly covered and keeps its ruler.
  SInt32 paraEnd = (end == paraStart && end < length) ? paraStart + 1 : end;
  while (paraEnd < length && !(paraEnd > 0 && text[paraEnd - 1] == 13)) ++paraEnd;
  HLock(rulers);
  const OSErr err = walkRunScrap(runs, start, end, [&](SInt32 i, UInt32 index, SInt32 runStart, SInt32 runEnd) {
    // Text put inside a paragraph leaves that paragraph's ruler alone.
    if (i == 0 && start > paraStart) return OSErr(noErr);
    // The last entry is skipped if the range stops short of its paragraph's end. In "ab\rcd\ref"
    // an end of 6 lies just after a return and the ruler is applied; with an end of 5 the
    // paragraph runs on to 6 and it is not. The test uses the raw entry number, which walkRunScrap
    // passes on even when it has dropped entries.
    if (i == entries - 1 && end < paraEnd) return OSErr(noErr);
    if (index >= UInt32(rulerCount)) return OSErr(noErr);
    const TXRuler ruler = reinterpret_cast<const TXRuler*>(*rulers)[index];
    return _TXSetRulerRange(runStart, runEnd, kApplyRulerMode, &ruler, rec);
  });
  HUnlock(rulers);
  return err;
}

// ---- styl and STXT ----

SInt32 _TXCalcTextEditStyleScrapSize(SInt32 start, SInt32 end, TXHandle rec) {
  const SInt32 runs = TXOffsetToRun(end - 1, rec) - TXOffsetToRun(start, rec) + 1;
  // This equals 2 bytes of count plus 20 for each run, so 3 runs take 62 bytes.
  // _TXFillTextEditStyleScrap writes exactly this much for the same range, and its destination
  // must have the room.
  return kTextEditRunSize * (runs - 1) + 22;
}

void _TXFillTextEditStyleScrap(SInt32 start, SInt32 end, void* dest, TXHandle rec) {
  const SInt32 first = TXOffsetToRun(start, rec);
  const SInt32 runs = TXOffsetToRun(end - 1, rec) - first + 1;
  auto* out = static_cast<UInt8*>(dest);
  // The count stops at 32767 although every run is still written. _TXApplyTextEditStyleScrap
  // therefore goes by the size of the scrap once that many runs are reached.
  putbe16(out, UInt16(std::clamp(runs, SInt32(0), kMaxTextEditRuns)));
  for (SInt32 i = 0; i < runs; ++i) {
    const TXStyleRunEntry& run = TXStyleRuns(rec)[first + i];
    const TXStyleAttributes& s = TXStyles(rec)[run.styleIndex].style;
    UInt8* e = out + 2 + i * kTextEditRunSize;
    putbe32(e, UInt32(std::max(SInt32(0), run.runStart - start)));
    putbe16(e + 4, UInt16(s.runHeight));
    putbe16(e + 6, UInt16(s.runAscent));
    putbe16(e + 8, UInt16(s.tsFont));
    e[10] = s.tsFace;
    // The reader takes this byte as the style's flags, so a scrap written here carries none.
    e[11] = 0;
    putbe16(e + 12, UInt16(s.tsSize));
    putbe16(e + 14, s.tsColor.red);
    putbe16(e + 16, s.tsColor.green);
    putbe16(e + 18, s.tsColor.blue);
  }
}

OSErr _TXApplyTextEditStyleScrap(SInt32 start, SInt32 end, Handle styl, TXHandle rec) {
  if (styl == nullptr) return nilHandleErr;
  const Size size = GetHandleSize(styl);
  // The size must be exactly 2 + 20 * runs; unlike the font table's style scrap, no extra bytes
  // are accepted.
  if (size < 2 || (size - 2) % kTextEditRunSize != 0) return kTXErrMalformedData;
  const SInt64 runs = (size - 2) / kTextEditRunSize;
  if (runs < kMaxTextEditRuns && getbe16s(*styl) != runs) return kTXErrMalformedData;
  pinRange(&start, &end, rec);
  for (SInt64 i = 0; i < runs; ++i) {
    const auto* e = reinterpret_cast<const UInt8*>(*styl) + 2 + i * kTextEditRunSize;
    const SInt64 runStart = std::clamp<SInt64>(start + SInt64(getbe32s(e)), start, end);
    SInt64 runEnd = end;
    if (i + 1 < runs) {
      const SInt64 next = start + SInt64(getbe32s(e + kTextEditRunSize));
      // A run ends where the next begins. For the range 100 to 150 and offsets 0 and 20 the spans
      // are 100 to 120 and 120 to 150. A next start beyond the end leaves this run reaching to the
      // end, and one before the range makes it empty, so it is skipped.
      if (next <= end) runEnd = std::max<SInt64>(next, start);
    }
    if (runStart >= runEnd) continue;
    // Height and ascent from the scrap are not read; only font, face, flags, size and color are
    // taken over.
    TXStyleAttributes style{};
    style.tsFont = getbe16s(e + 8);
    style.tsFace = e[10];
    style.tsFlags = e[11];
    style.tsSize = getbe16s(e + 12);
    style.tsColor = RGBColor{getbe16(e + 14), getbe16(e + 16), getbe16(e + 18)};
    if (OSErr err = _TXSetStyleRange(SInt32(runStart), SInt32(runEnd), kTXCopyBasic, &style, rec)) return err;
  }
  return noErr;
}

OSErr _TXBuildSTXT(SInt32 start, SInt32 end, Handle output, TXHandle rec) {
  if (output == nullptr) return nilHandleErr;
  pinRange(&start, &end, rec);
  const SInt32 n = std::max(SInt32(0), end - start);
  // The text is padded to an even length, while the length field keeps the true n. For n = 5 and
  // one run, m is 6 and s is 22: the styles begin at 32 + 6 = 38 and the whole takes 60 bytes.
  const SInt32 m = (n + 1) & ~1;
  const SInt32 s = _TXCalcTextEditStyleScrapSize(start, end, rec);
  SetHandleSize(output, Size(m) + s + 32);
  if (OSErr err = MemError()) return err;
  auto* out = reinterpret_cast<UInt8*>(*output);
  // Clears the header and the text area in one go, which also sets the two fields not written
  // below, at offset 4 and the pad byte, to zero.
  std::memset(out, 0, size_t(m) + 20);
  putbe32(out, 2);
  putbe32(out + 8, fourcc("ktxt"));
  putbe32(out + 12, fourcc("TEXT"));
  putbe32(out + 16, UInt32(n));
  std::memcpy(out + 20, TXTextPtr(rec) + start, size_t(n));
  putbe32(out + 20 + m, fourcc("ksty"));
  putbe32(out + 24 + m, fourcc("styl"));
  putbe32(out + 28 + m, UInt32(s));
  _TXFillTextEditStyleScrap(start, end, out + 32 + m, rec);
  return noErr;
}

// ---- encoding runs ----

OSErr _TXApplyEncodingScrap(SInt32 start, SInt32 end, Handle encodingRuns, TXHandle rec) {
  if (encodingRuns == nullptr) return nilHandleErr;
  pinRange(&start, &end, rec);
  TXRunInfo info{};
  TXGetRunInfo(start, &info, rec);
  UInt32 startEncoding = 0;
  // Runs in the encoding of the font at the start of the range are skipped below, so their text
  // keeps the fonts it has.
  if (OSErr err = _TXFontFamilyToTextEncoding(info.runStyle.tsFont, &startEncoding)) return err;
  const SInt32 count = SInt32(GetHandleSize(encodingRuns) / Size(sizeof(TXEncodingRun)));
  for (SInt32 i = 0; i < count; ++i) {
    const TXEncodingRun run = reinterpret_cast<const TXEncodingRun*>(*encodingRuns)[i];
    if (run.encoding == startEncoding) continue;
    TXStyleAttributes style{};
    if (OSErr err = _TXTextEncodingToFontFamily(run.encoding, &style.tsFont)) return err;
    const SInt64 runStart = std::clamp<SInt64>(SInt64(start) + run.offset, start, end);
    SInt64 runEnd = end;
    if (i + 1 < count) {
      const SInt64 next = SInt64(start) + reinterpret_cast<const TXEncodingRun*>(*encodingRuns)[i + 1].offset;
      // A next offset past the end leaves the run reaching to the end; one at or before this run's
      // start makes the span empty or backwards, and it is skipped.
      if (next <= end) runEnd = next;
    }
    if (runStart >= runEnd) continue;
    // Only the font was filled in, so the mode must stay limited to the font; the other fields of
    // style are just zeros.
    if (OSErr err = _TXSetStyleRange(SInt32(runStart), SInt32(runEnd), kTXCopyFont, &style, rec)) return err;
  }
  return noErr;
}
