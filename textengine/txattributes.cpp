// Tagged text attributes: the attribute table, reading, setting with undo, and matching.
#include "textengine/txattributes.h"

#include "platform/core/memory.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txsmartfont.h"
#include "textengine/editing/txundo.h"
#include "textengine/editing/txupdate.h"
#include "textengine/formats/scraptags.h"
#include "textengine/txarrays.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace {

// Ruler copy bits the ruler copy does not know: user value and paragraph flags are validated and
// recorded for undo, but not stored.
constexpr UInt32 kRulerUserValue = 0x800, kRulerParaFlags = 0x2000;
constexpr UInt32 kFontModes = UInt32(kTXCopyFont) | kTXSmartFont | kTXSmartFontIntoOtherRuns;

const TXAttributeEntry* lookup(OSType tag) {
  for (const TXAttributeEntry& e : _txAttributeTable) {
    if (e.tag == 0) break;
    if (e.tag == tag) return &e;
  }
  return nullptr;
}

// Index of tag in a zero-ended tag list; -1 when absent.
template <std::size_t N>
SInt32 tagIndex(const std::array<OSType, N>& list, OSType tag) {
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (list[i] == tag) return SInt32(i);
  return -1;
}

template <std::size_t N>
bool tagAt(const std::array<OSType, N>& list, SInt32 index, OSType* out) {
  if (index < 0 || std::size_t(index) + 1 >= N) return false;
  *out = list[std::size_t(index)];
  return true;
}

SInt32 bitIndex(OSType tag, const std::array<OSType, 9>& list) { return tagIndex(list, tag); }

// The ruler field of a plain 16.16 paragraph attribute, with its ruler copy bit.
struct FixedField {
  OSType tag;
  OSType increment;
  Fixed TXRuler::*field;
  UInt32 mode;
  UInt32 incrementMode;
};
constexpr std::array<FixedField, 6> kFixedFields = {{
    {fourcc("ledg"), fourcc("+led"), &TXRuler::lineSpacing, 0x20, 0x80000},
    {fourcc("lein"), fourcc("+lei"), &TXRuler::leftIndent, 0x4, 0x10000},
    {fourcc("riin"), fourcc("+rii"), &TXRuler::rightIndent, 0x8, 0x20000},
    {fourcc("fidt"), fourcc("+fid"), &TXRuler::firstLineIndent, 0x10, 0x40000},
    {fourcc("spbe"), fourcc("+spb"), &TXRuler::spaceBefore, 0x40, 0x100000},
    {fourcc("spaf"), fourcc("+spa"), &TXRuler::spaceAfter, 0x80, 0x200000},
}};

const FixedField* fixedField(OSType tag) {
  for (const FixedField& f : kFixedFields)
    if (f.tag == tag || f.increment == tag) return &f;
  return nullptr;
}

// `tets` is the style from its font through its colour, as laid out in the record.
static_assert(offsetof(TXStyleAttributes, tsColor) + sizeof(RGBColor) - offsetof(TXStyleAttributes, tsFont) == 12);

constexpr std::array<OSType, 8> kParaFlagTags = {fourcc("keep"), fourcc("kepn"), fourcc("pbrb"), fourcc("wido"),
                                                 fourcc("wdov"), fourcc("!ln#"), fourcc("!hyp"), 0};

template <typename T>
void put(void* out, T value) {
  std::memcpy(out, &value, sizeof value);
}
template <typename T>
T take(const void* in) {
  T value;
  std::memcpy(&value, in, sizeof value);
  return value;
}

// Writes the attribute's value as TXGetAttributes gives it; false when the tag writes nothing.
bool readValue(OSType tag, const TXStyleAttributes& s, const TXRuler& r, void* out, UInt32 size) {
  if (SInt32 bit = bitIndex(tag, _txStyleTags); bit >= 0) return put<UInt8>(out, (s.tsFace >> bit) & 1), true;
  if (SInt32 bit = bitIndex(tag, _txMoreStyleTags); bit >= 0)
    return put<UInt8>(out, (s.tsMoreFace >> bit) & 1), true;
  if (SInt32 bit = tagIndex(kParaFlagTags, tag); bit >= 0) return put<UInt8>(out, (r.paraFlags >> bit) & 1), true;
  if (const FixedField* f = fixedField(tag); f && f->tag == tag) return put<Fixed>(out, r.*(f->field)), true;
  OSType code = 0;
  switch (tag) {
    case fourcc("font"): put<SInt16>(out, s.tsFont); return true;
    case fourcc("ptsz"): put<Fixed>(out, IntToFixed(s.tsSize)); return true;
    case fourcc("plan"): put<UInt8>(out, s.tsFace == 0 && s.tsMoreFace == 0); return true;
    case fourcc("colr"): put<RGBColor>(out, s.tsColor); return true;
    case fourcc("pbcl"): put<RGBColor>(out, s.tsBackColor); return true;
    case fourcc("pptm"): put<SInt16>(out, s.tsTransferMode); return true;
    case fourcc("xshf"): put<Fixed>(out, IntToFixed(s.tsBaselineShift)); return true;
    case fourcc("ptxe"): put<UInt32>(out, s.tsEncoding); return true;
    case fourcc("spsc"): put<UInt8>(out, s.tsBaselineShift > 0); return true;
    case fourcc("sbsc"): put<UInt8>(out, s.tsBaselineShift < 0); return true;
    case fourcc("qdst"): put<UInt8>(out, s.tsFace); return true;
    case fourcc("tets"): std::memcpy(out, &s.tsFont, 12); return true;
    case fourcc("rdir"): put<UInt8>(out, (s.tsFlags & kTXRightToLeftFlag) ? 1 : 0); return true;
    case fourcc("pusr"): put<UInt32>(out, r.paraUserValue); return true;
    case fourcc("unds"):
      if (!tagAt(_txUnderlineTags, s.tsUnderline, &code)) return false;
      put<OSType>(out, code);
      return true;
    case fourcc("pjst"):
      if (!tagAt(_txAlignmentTags, r.alignment + 2, &code)) return false;
      put<OSType>(out, code);
      return true;
    case fourcc("LDIR"):
      if (!tagAt(_txDirectionTags, r.direction + 1, &code)) return false;
      put<OSType>(out, code);
      return true;
    case fourcc("BBRD"):
      if (!tagAt(_txBorderStyleTags, r.borderStyle, &code)) return false;
      put<OSType>(out, code);
      return true;
    case fourcc("lang"):
      if (size == 0) return false;
      _TXGetLanguage(s.tsLanguage, static_cast<char*>(out), size);
      return true;
    default: return false;
  }
}

// Where one TXGetAttributes call reads: each source fetched once, on first need.
struct AttributeSources {
  SInt32 offset;
  bool typingStyle;
  bool haveStyle = false, haveRuler = false;
  TXStyleAttributes style{};
  TXRuler ruler{};

  void fetch(TXAttributeKind kind, TXHandle rec) {
    if (kind == TXAttributeKind::character && !haveStyle) {
      if (typingStyle) {
        _TXSynchNullStyle(rec);
        style = (*rec)->nullStyle;
      } else {
        TXRunInfo run;
        _TXGetExtRunInfo(offset, &run, rec);
        style = run.runStyle;
      }
      haveStyle = true;
    } else if (kind == TXAttributeKind::paragraph && !haveRuler) {
      TXParaInfo para;
      TXGetParaInfo(offset, &para, rec);
      ruler = para.paraRuler;
      haveRuler = true;
    }
  }
};

void resolveRange(SInt32* start, SInt32* end, TXHandle rec) {
  if (*start == -1) *start = (*rec)->selStart;
  if (*end == -1) *end = (*rec)->selEnd;
  *start = _TXPinInRange(*start, 0, (*rec)->textLength);
  *end = _TXPinInRange(*end, 0, (*rec)->textLength);
}

// What one TXSetAttributes call applies, gathered and checked before anything changes.
struct AttributeChange {
  TXStyleAttributes style{};
  TXRuler ruler{};
  UInt32 styleMode = 0, rulerMode = 0;
  UInt16 paraFlagsMask = 0;
};

bool given(UInt32 mode, UInt32 bits) { return (mode & bits) != 0; }

// Adds one attribute to the change; kTXErr... when it must not apply.
OSErr addAttribute(OSType tag, const void* value, SInt32 rangeStart, AttributeChange& c, TXHandle rec) {
  TXStyleAttributes& s = c.style;
  TXRuler& r = c.ruler;
  const bool on = value && take<UInt8>(value) != 0;
  if (SInt32 bit = bitIndex(tag, _txStyleTags); bit >= 0) {
    const UInt8 mask = UInt8(1u << bit);
    if (s.tsFlags & mask) return kTXErrDuplicateAttribute;
    s.tsFlags |= mask;
    if (on) s.tsFace |= mask;
    c.styleMode |= kTXCopyMaskedFace;
    return noErr;
  }
  if (SInt32 bit = bitIndex(tag, _txMoreStyleTags); bit >= 0) {
    const UInt8 mask = UInt8(1u << bit);
    if (s.tsMoreFaceMask & mask) return kTXErrDuplicateAttribute;
    s.tsMoreFaceMask |= mask;
    if (on) s.tsMoreFace |= mask;
    c.styleMode |= kTXCopyMaskedMoreFace;
    return noErr;
  }
  if (SInt32 bit = tagIndex(kParaFlagTags, tag); bit >= 0) {
    const UInt16 mask = UInt16(1u << bit);
    if (c.paraFlagsMask & mask) return kTXErrDuplicateAttribute;
    c.paraFlagsMask |= mask;
    if (on) r.paraFlags |= mask;
    c.rulerMode |= kRulerParaFlags;
    return noErr;
  }
  if (const FixedField* f = fixedField(tag)) {
    if (given(c.rulerMode, f->mode)) return kTXErrDuplicateAttribute;
    r.*(f->field) = take<Fixed>(value);
    c.rulerMode |= f->mode | (tag == f->increment ? f->incrementMode : 0);
    return noErr;
  }
  SInt32 index = -1;
  switch (tag) {
    case fourcc("font"):
    case fourcc("ffnt"):
      if (given(c.styleMode, kTXCopyFont)) return kTXErrDuplicateAttribute;
      s.tsFont = take<SInt16>(value);
      c.styleMode |= tag == fourcc("font") ? kFontModes : kTXCopyFont;
      return noErr;
    case fourcc("ptsz"):
    case fourcc("+siz"):
      if (given(c.styleMode, kTXCopySize)) return kTXErrDuplicateAttribute;
      s.tsSize = SInt16(take<Fixed>(value) >> 16);
      c.styleMode |= kTXCopySize | (tag == fourcc("+siz") ? UInt32(kTXCopyAddSize) : 0u);
      return noErr;
    case fourcc("plan"):
      if (!on) return noErr;
      if (s.tsFlags || s.tsMoreFaceMask) return kTXErrDuplicateAttribute;
      s.tsFace = s.tsMoreFace = 0;
      s.tsFlags = s.tsMoreFaceMask = 0xFF;
      c.styleMode |= kTXCopyMaskedFace | kTXCopyMaskedMoreFace;
      return noErr;
    case fourcc("colr"):
      if (given(c.styleMode, kTXCopyColor)) return kTXErrDuplicateAttribute;
      s.tsColor = take<RGBColor>(value);
      c.styleMode |= kTXCopyColor;
      return noErr;
    case fourcc("pbcl"):
      if (given(c.styleMode, kTXCopyBackColor)) return kTXErrDuplicateAttribute;
      s.tsBackColor = take<RGBColor>(value);
      c.styleMode |= kTXCopyBackColor;
      return noErr;
    case fourcc("pptm"):
      if (given(c.styleMode, kTXCopyTransferMode)) return kTXErrDuplicateAttribute;
      s.tsTransferMode = take<SInt16>(value);
      c.styleMode |= kTXCopyTransferMode;
      return noErr;
    case fourcc("xshf"):
    case fourcc("+shf"):
      if (given(c.styleMode, kTXCopyBaselineShift)) return kTXErrDuplicateAttribute;
      s.tsBaselineShift = SInt16(take<Fixed>(value) >> 16);
      c.styleMode |= kTXCopyBaselineShift | (tag == fourcc("+shf") ? UInt32(kTXCopyAddBaselineShift) : 0u);
      return noErr;
    case fourcc("spsc"):
    case fourcc("sbsc"): {
      if (given(c.styleMode, kTXCopyBaselineShift)) return kTXErrDuplicateAttribute;
      SInt16 shift = 0;
      if (on) {
        TXRunInfo run;
        _TXGetExtRunInfo(rangeStart, &run, rec);
        shift = run.runStyle.tsSize <= 3 ? 1 : SInt16(run.runStyle.tsSize / 3);
        if (tag == fourcc("sbsc")) shift = SInt16(-shift);
      }
      s.tsBaselineShift = shift;
      c.styleMode |= kTXCopyBaselineShift;
      return noErr;
    }
    case fourcc("unds"):
      if (given(c.styleMode, kTXCopyUnderline)) return kTXErrDuplicateAttribute;
      if ((index = tagIndex(_txUnderlineTags, take<OSType>(value))) < 0) return kTXErrBadTagValue;
      s.tsUnderline = UInt16(index);
      c.styleMode |= kTXCopyUnderline;
      return noErr;
    case fourcc("pjst"):
      if (given(c.rulerMode, kTXRulerAlignment)) return kTXErrDuplicateAttribute;
      if ((index = tagIndex(_txAlignmentTags, take<OSType>(value))) < 0) return kTXErrBadTagValue;
      r.alignment = SInt8(index - 2);
      c.rulerMode |= kTXRulerAlignment;
      return noErr;
    case fourcc("LDIR"):
      if (given(c.rulerMode, kTXRulerDirection)) return kTXErrDuplicateAttribute;
      if ((index = tagIndex(_txDirectionTags, take<OSType>(value))) < 0) return kTXErrBadTagValue;
      r.direction = SInt8(index - 1);
      c.rulerMode |= kTXRulerDirection;
      return noErr;
    case fourcc("BBRD"):
      if (given(c.rulerMode, kTXRulerBorderStyle)) return kTXErrDuplicateAttribute;
      if ((index = tagIndex(_txBorderStyleTags, take<OSType>(value))) < 0) return kTXErrBadTagValue;
      r.borderStyle = UInt8(index);
      c.rulerMode |= kTXRulerBorderStyle;
      return noErr;
    case fourcc("pusr"):
      if (given(c.rulerMode, kRulerUserValue)) return kTXErrDuplicateAttribute;
      r.paraUserValue = take<UInt32>(value);
      c.rulerMode |= kRulerUserValue;
      return noErr;
    case fourcc("tabs"): return noErr;
    case fourcc("ptxe"):
    case fourcc("qdst"):
    case fourcc("tets"):
    case fourcc("rdir"): return kTXErrReadOnlyAttribute;
    case fourcc("cset"):
    default: return paramErr;
  }
}

}  // namespace

UInt32 _TXGetAttributeSize(OSType tag) {
  const TXAttributeEntry* e = lookup(tag);
  return e ? e->size : 0;
}

OSErr _TXSetLanguage(const char* string, UInt32 size, LocaleRef* locale) {
  *locale = 0;
  if (size > kLocaleStringMaxLength) return kTXErrBadAttributeSize;
  if (size == 0 || !string) return noErr;
  std::array<char, kLocaleStringMaxLength + 1> terminated{};
  std::memcpy(terminated.data(), string, size);
  if (terminated[0] == 0) return noErr;
  return OSErr(LocaleRefFromLocaleString(terminated.data(), locale));
}

OSErr _TXGetLanguage(LocaleRef locale, char* buffer, UInt32 bufferSize) {
  if (bufferSize == 0) return kTXErrBadAttributeSize;
  buffer[0] = 0;
  if (locale == 0) return noErr;
  std::array<char, kLocaleStringMaxLength + 1> full{};
  if (OSStatus err = LocaleRefGetPartString(locale, kLocaleAllPartsMask, UInt32(full.size()), full.data()))
    return OSErr(err);
  const std::size_t length = std::strlen(full.data());
  if (bufferSize <= length) return kTXErrBadAttributeSize;
  std::memcpy(buffer, full.data(), length + 1);
  return noErr;
}

OSErr TXGetAttributes(SInt32 offset, UInt32 count, const OSType tags[], void* const values[], const UInt32 sizes[],
                      TXHandle rec) {
  AttributeSources sources{offset, false};
  if (offset == -1 || offset == -2) {
    sources.typingStyle = offset == -2 && (*rec)->selStart == (*rec)->selEnd;
    sources.offset = (*rec)->selStart;
  }
  sources.offset = _TXPinInRange(sources.offset, 0, (*rec)->textLength);
  for (UInt32 i = 0; i < count; ++i) {
    const TXAttributeEntry* e = lookup(tags[i]);
    if (!e) return paramErr;
    if (e->size && sizes[i] != e->size) return kTXErrBadAttributeSize;
    sources.fetch(e->kind, rec);
    if (values[i]) readValue(e->tag, sources.style, sources.ruler, values[i], sizes[i]);
  }
  return noErr;
}

OSErr TXGetOneAttribute(SInt32 offset, OSType tag, void* value, SInt32 size, TXHandle rec) {
  void* const values[1] = {value};
  const UInt32 sizes[1] = {UInt32(size)};
  return TXGetAttributes(offset, 1, &tag, values, sizes, rec);
}

OSErr TXSetAttributes(SInt32 rangeStart, SInt32 rangeEnd, UInt32 count, const OSType tags[],
                      const void* const values[], const UInt32 sizes[], TXHandle rec) {
  TXStopInlineSession(rec);
  resolveRange(&rangeStart, &rangeEnd, rec);
  if (rangeStart > rangeEnd) return paramErr;
  AttributeChange change;
  for (UInt32 i = 0; i < count; ++i) {
    const TXAttributeEntry* e = lookup(tags[i]);
    if (!e) return paramErr;
    if (e->size && sizes[i] != e->size) return kTXErrBadAttributeSize;
    if (e->tag == fourcc("lang")) {
      // A language that is too long or cannot be had is left out without failing the call.
      if (given(change.styleMode, kTXCopyLanguage)) return kTXErrDuplicateAttribute;
      LocaleRef locale = 0;
      if (_TXSetLanguage(static_cast<const char*>(values[i]), sizes[i], &locale) == noErr) {
        change.style.tsLanguage = locale;
        change.styleMode |= kTXCopyLanguage;
      }
      continue;
    }
    if (e->size && !values[i] && e->tag != fourcc("tabs")) return paramErr;
    if (OSErr err = addAttribute(e->tag, values[i], rangeStart, change, rec)) return err;
  }

  SInt32 start = rangeStart, end = rangeEnd;
  SInt16 kind = actionKindNone;
  UInt16 saved = 0;
  if (change.styleMode) {
    if (rangeStart == rangeEnd) {
      if (OSErr err = _TXSetNullStyle(change.styleMode, &change.style, rec)) return err;
    } else {
      kind = actionKindSetStyle;
      saved |= actionSavesStyles;
    }
  }
  if (change.rulerMode) {
    _TXExtendToParaBoundaries(&start, &end, rec);
    kind = actionKindSetRuler;
    saved |= actionSavesRulers;
  }
  if (kind == actionKindNone) return noErr;
  _TXModify(start, end, end - start, kind, saved, rec);
  if (change.styleMode && rangeStart < rangeEnd) {
    UInt32 mode = change.styleMode;
    if (_TXIsSmartFontChange(mode, rec)) {
      if (OSErr err = _TXSmartSetFont(rangeStart, rangeEnd, true, &change.style, rec)) return err;
      mode &= ~UInt32(kTXCopyFont);
    }
    if (OSErr err = _TXSetStyleRange(rangeStart, rangeEnd, mode, &change.style, rec)) return err;
  }
  if (change.rulerMode)
    if (OSErr err = _TXSetRulerRange(start, end, change.rulerMode, &change.ruler, rec)) return err;
  return _TXRedraw(start, end, rec);
}

OSErr TXSetOneAttribute(SInt32 rangeStart, SInt32 rangeEnd, OSType tag, const void* value, UInt32 size,
                        TXHandle rec) {
  const void* const values[1] = {value};
  return TXSetAttributes(rangeStart, rangeEnd, 1, &tag, values, &size, rec);
}

OSErr TXMatchAttributes(SInt32 rangeStart, SInt32 rangeEnd, OSType tag, UInt32 valueSize, UInt32 count,
                        const void* candidates, Boolean* results, Boolean* continuous, TXHandle rec) {
  if (results) std::fill(results, results + count, Boolean(0));
  resolveRange(&rangeStart, &rangeEnd, rec);
  if (rangeStart > rangeEnd) return paramErr;
  const TXAttributeEntry* e = lookup(tag);
  if (!e) return paramErr;
  if (e->size && valueSize != e->size) return kTXErrBadAttributeSize;
  Handle list = nullptr;
  if (OSErr err = _TXAllocate(0, kTXAllocTempFirst, &list)) return err;
  SInt32 entries = 0;
  OSErr err = noErr;
  const bool character = e->kind == TXAttributeKind::character;
  if (character && rangeStart == rangeEnd && rangeStart == (*rec)->selStart && rangeEnd == (*rec)->selEnd) {
    _TXSynchNullStyle(rec);
    const TXStyleListEntry typing{-1, (*rec)->nullStyle};
    err = PtrAndHand(&typing, list, sizeof typing);
    entries = 1;
  } else if (character) {
    err = _TXGetUniqueStyles(rangeStart, rangeEnd, list, &entries, rec);
  } else {
    err = _TXGetUniqueRulers(rangeStart, rangeEnd, list, &entries, rec);
  }
  bool same = true;
  if (!err && e->matchable && entries > 0) {
    std::array<UInt8, 16> first{}, value{};
    const TXRuler noRuler{};
    const TXStyleAttributes noStyle{};
    for (SInt32 k = 0; k < entries; ++k) {
      const TXStyleAttributes& s =
          character ? reinterpret_cast<const TXStyleListEntry*>(*list)[k].style : noStyle;
      const TXRuler& r = character ? noRuler : reinterpret_cast<const TXRulerListEntry*>(*list)[k].ruler;
      value.fill(0);
      readValue(tag, s, r, value.data(), e->size);
      if (k == 0) first = value;
      else if (std::memcmp(first.data(), value.data(), e->size) != 0) same = false;
      for (UInt32 j = 0; results && candidates && j < count; ++j)
        if (std::memcmp(static_cast<const UInt8*>(candidates) + std::size_t(j) * e->size, value.data(), e->size) == 0)
          results[j] = 1;
    }
  }
  if (!err && continuous) *continuous = same;
  _TXForgetHandle(&list);
  return err;
}
