// Style and ruler tables, run arrays, and raw insertion and deletion of text.
#include "textengine/txruns.h"

#include "platform/core/memory.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txlayout.h"
#include "textengine/txmeasure.h"
#include "textengine/txmemory.h"
#include "textengine/txobjects.h"
#include "textengine/txrecord.h"
#include "textengine/txstyleindex.h"

#include <algorithm>
#include <cstring>

Boolean _TXEqualRulers(const TXRuler& a, const TXRuler& b) {
  return a.alignment == b.alignment && a.direction == b.direction && a.rulerReserved == b.rulerReserved &&
         a.borderStyle == b.borderStyle && a.leftIndent == b.leftIndent && a.rightIndent == b.rightIndent &&
         a.firstLineIndent == b.firstLineIndent && a.lineSpacing == b.lineSpacing &&
         a.spaceBefore == b.spaceBefore && a.spaceAfter == b.spaceAfter && a.paraFlags == b.paraFlags &&
         a.paraUserValue == b.paraUserValue;
}

namespace {

SInt16 pinSize(SInt32 size) { return SInt16(std::clamp<SInt32>(size, 1, 32767)); }
SInt16 pinShift(SInt32 shift) { return SInt16(std::clamp<SInt32>(shift, -8192, 8191)); }

// A run more or one fewer uses the slot; the index follows a slot that becomes used or free.
void retainStyleSlot(SInt32 slot, TXHandle rec) {
  if (++TXStyles(rec)[slot].refCount == 1) _TXStyleSlotUsed(slot, rec);
}
void releaseStyleSlot(SInt32 slot, TXHandle rec) {
  if (--TXStyles(rec)[slot].refCount == 0) _TXStyleSlotFreed(slot, rec);
}

// Frees the object of a style slot that no run uses any more.
void releaseSlotObject(SInt32 slot, TXHandle rec) {
  TXStyleEntry& entry = TXStyles(rec)[slot];
  if (entry.refCount > 0 || entry.style.tsObject == nullptr) return;
  TXObjectHandle object = entry.style.tsObject;
  entry.style.tsObject = nullptr;
  _TXFreeObject(object);
}

// Inserts one entry {start, slot} into a run array of 8-byte entries after the given index.
OSErr insertRunEntry(Handle runs, SInt32 afterRun, SInt32 start, SInt32 slot) {
  const SInt32 entry[2] = {start, slot};
  return _TXSplice(runs, entry, SInt32(sizeof entry), SInt32((afterRun + 1) * sizeof entry));
}

void removeRunEntry(Handle runs, SInt32 run) {
  _TXSplice(runs, nullptr, -SInt32(sizeof(TXStyleRunEntry)), SInt32(run * sizeof(TXStyleRunEntry)));
}

// The two run arrays share one shape; these traits let the range walks serve both.
struct StyleRunKind {
  static TXStyleRunEntry* runs(TXHandle rec) { return TXStyleRuns(rec); }
  static SInt32 count(TXHandle rec) { return (*rec)->nStyleRuns; }
  static SInt32 slotOf(TXHandle rec, SInt32 run) { return runs(rec)[run].styleIndex; }
  static SInt32 startOf(TXHandle rec, SInt32 run) { return runs(rec)[run].runStart; }
  static void setStart(TXHandle rec, SInt32 run, SInt32 start) { runs(rec)[run].runStart = start; }
  static OSErr insert(TXHandle rec, SInt32 after, SInt32 start, SInt32 slot) {
    return _TXInsertStyleRun(after, start, slot, rec);
  }
  static void remove(TXHandle rec, SInt32 run) { _TXRemoveStyleRun(run, rec); }
  static void change(TXHandle rec, SInt32 run, SInt32 slot, bool keep) { _TXChangeStyleRun(run, slot, keep, rec); }
  static SInt32 find(TXHandle rec, SInt32 offset) { return TXOffsetToRun(offset, rec); }
};

struct ParaRunKind {
  static TXParaRunEntry* runs(TXHandle rec) { return TXParaRuns(rec); }
  static SInt32 count(TXHandle rec) { return (*rec)->nParaRuns; }
  static SInt32 slotOf(TXHandle rec, SInt32 run) { return runs(rec)[run].rulerIndex; }
  static SInt32 startOf(TXHandle rec, SInt32 run) { return runs(rec)[run].paraStart; }
  static void setStart(TXHandle rec, SInt32 run, SInt32 start) { runs(rec)[run].paraStart = start; }
  static OSErr insert(TXHandle rec, SInt32 after, SInt32 start, SInt32 slot) {
    return _TXInsertParaRun(after, start, slot, rec);
  }
  static void remove(TXHandle rec, SInt32 run) { _TXRemoveParaRun(run, rec); }
  static void change(TXHandle rec, SInt32 run, SInt32 slot, bool) { _TXChangeParaRun(run, slot, rec); }
  static SInt32 find(TXHandle rec, SInt32 offset) { return TXOffsetToParaRun(offset, rec); }
};

// Applies new slots to the runs covering [start, end): slotFor(oldSlot, &newSlot) finds or makes
// the slot a run of that old slot gets. Keeps adjacent runs on different slots.
template <typename Kind, typename SlotFor>
OSErr applyToRange(SInt32 start, SInt32 end, TXHandle rec, SlotFor slotFor) {
  SInt32 run = Kind::find(rec, start);
  SInt32 pos = start;
  SInt32 runEnd = 0;
  SInt32 newSlot = -1;
  for (;;) {
    const SInt32 oldSlot = Kind::slotOf(rec, run);
    const SInt32 runStart = Kind::startOf(rec, run);
    runEnd = std::min(Kind::startOf(rec, run + 1), (*rec)->textLength);
    if (OSErr err = slotFor(oldSlot, &newSlot)) return err;
    const bool endsInside = end < runEnd;
    // The run's rest keeps its slot: split it off first, so that a failure below is taken back
    // whole and a range within one run is styled all or not at all.
    const bool splitsRest = endsInside && oldSlot != newSlot;
    if (splitsRest)
      if (OSErr err = Kind::insert(rec, run, end, oldSlot)) return err;
    if (pos == runStart && run > 0 && Kind::slotOf(rec, run - 1) == newSlot) {
      Kind::remove(rec, run);
      --run;
    } else if (oldSlot != newSlot) {
      if (pos > runStart) {
        if (OSErr err = Kind::insert(rec, run, pos, newSlot)) {
          if (splitsRest) Kind::remove(rec, run + 1);
          return err;
        }
        ++run;
      } else {
        Kind::change(rec, run, newSlot, endsInside);
      }
    }
    if (endsInside) return noErr;
    if (end == runEnd || run + 1 >= Kind::count(rec)) break;
    ++run;
    pos = runEnd;
  }
  if (run + 1 < Kind::count(rec) && Kind::slotOf(rec, run + 1) == Kind::slotOf(rec, run)) Kind::remove(rec, run + 1);
  return noErr;
}

// After a deletion: removes the first run when it lost all its bytes, then merges it with its
// next neighbour when both use one slot.
template <typename Kind>
void tidyAfterRemoval(SInt32 first, TXHandle rec) {
  if (Kind::count(rec) > 1 && Kind::startOf(rec, first) >= Kind::startOf(rec, first + 1)) {
    Kind::remove(rec, first);
    if (first > 0)
      --first;
    else
      Kind::setStart(rec, 0, 0);
  }
  if (first + 1 < Kind::count(rec) && Kind::slotOf(rec, first) == Kind::slotOf(rec, first + 1))
    Kind::remove(rec, first + 1);
}

// Drops runs from first + 1 to last, shifts the later starts by -length and reports whether the
// range crossed a run boundary.
template <typename Kind>
bool removeCoveredRuns(SInt32 start, SInt32 end, SInt32* firstOut, TXHandle rec) {
  const SInt32 first = Kind::find(rec, start);
  const SInt32 last = Kind::find(rec, end) - 1;
  for (SInt32 run = last; run > first; --run) Kind::remove(rec, run);
  for (SInt32 run = first + 1; run <= Kind::count(rec); ++run)  // the sentinel too
    Kind::setStart(rec, run, Kind::startOf(rec, run) - (end - start));
  *firstOut = first;
  return last >= first;
}

}  // namespace

// ---- table slots ----

OSErr _TXNewStyle(const TXStyleAttributes* textStyle, SInt32* slot, TXHandle rec) {
  const TXStyleSlotSearch found = _TXSearchStyleSlots(*textStyle, rec);
  if (found.equal >= 0) {
    *slot = found.equal;
    return noErr;
  }
  TXStyleAttributes made = *textStyle;
  if (found.sameFont >= 0)
    made.tsEncoding = TXStyles(rec)[found.sameFont].style.tsEncoding;
  else
    _TXFontFamilyToTextEncoding(made.tsFont, &made.tsEncoding);
  if (found.sameMetrics >= 0) {
    made.runHeight = TXStyles(rec)[found.sameMetrics].style.runHeight;
    made.runAscent = TXStyles(rec)[found.sameMetrics].style.runAscent;
  } else if (OSErr err = _TXCalcFontMetrics(&made, rec)) {
    return err;
  }
  SInt32 freeSlot = found.free;
  if (freeSlot < 0) {
    if (OSErr err = _TXSplice((*rec)->hStyles, nullptr, SInt32(sizeof(TXStyleEntry)), -1)) return err;
    freeSlot = (*rec)->nStyles++;
    _TXStyleSlotAppended(freeSlot, rec);
  }
  TXStyles(rec)[freeSlot] = TXStyleEntry{0, made};
  *slot = freeSlot;
  return noErr;
}

OSErr _TXNewRuler(const TXRuler* ruler, SInt32* slot, TXHandle rec) {
  SInt32 freeSlot = -1;
  for (SInt32 i = 0; i < (*rec)->nRulers; ++i) {
    const TXRulerEntry& entry = TXRulers(rec)[i];
    if (entry.refCount == 0) {
      freeSlot = i;
    } else if (_TXEqualRulers(entry.ruler, *ruler)) {
      *slot = i;
      return noErr;
    }
  }
  if (freeSlot < 0) {
    if (OSErr err = _TXSplice((*rec)->hRulers, nullptr, SInt32(sizeof(TXRulerEntry)), -1)) return err;
    freeSlot = (*rec)->nRulers++;
  }
  TXRulers(rec)[freeSlot] = TXRulerEntry{0, *ruler};
  *slot = freeSlot;
  return noErr;
}

void _TXCopyStyle(const TXStyleAttributes* source, TXStyleAttributes* dest, UInt8 commonFace, UInt32 mode) {
  const TXStyleAttributes& s = *source;
  TXStyleAttributes& d = *dest;
  if (mode & kTXCopyFont) d.tsFont = _TXResolveFontDesignator(s.tsFont);
  const SInt32 sourceSize = s.tsSize ? s.tsSize : 12;
  // Either bit selects the size step; the add bit makes it an increment, with or without 0x4.
  if (mode & kTXCopyAddSize)
    d.tsSize = pinSize(SInt32(d.tsSize) + sourceSize);
  else if (mode & kTXCopySize)
    d.tsSize = pinSize(sourceSize);
  bool faceChanged = false;
  if (mode & kTXCopyFace) {
    faceChanged = true;
    if (s.tsFace == 0)
      d.tsFace = 0;
    else if (mode & kTXCopyReplaceFace)
      d.tsFace = s.tsFace;
    else if (mode & kTXCopyToggleFace)
      d.tsFace = UInt8((s.tsFace ^ commonFace) | (d.tsFace & ~s.tsFace));
    else
      d.tsFace = UInt8(d.tsFace | s.tsFace);
  }
  if (mode & kTXCopyMaskedFace) {
    faceChanged = true;
    d.tsFace = UInt8((s.tsFace & s.tsFlags) | (d.tsFace & ~s.tsFlags));
  }
  if (faceChanged) {
    if (s.tsFace & condense) d.tsFace &= UInt8(~extend);
    if (s.tsFace & extend) d.tsFace &= UInt8(~condense);
  }
  if (mode & kTXCopyColor) d.tsColor = s.tsColor;
  if (mode & kTXCopyObject) d.tsObject = s.tsObject;
  d.tsInputHilite = (mode & kTXCopyInputHilite) ? s.tsInputHilite : 0;
  if (mode & kTXCopyAddBaselineShift)
    d.tsBaselineShift = pinShift(SInt32(d.tsBaselineShift) + s.tsBaselineShift);
  else if (mode & kTXCopyBaselineShift)
    d.tsBaselineShift = pinShift(s.tsBaselineShift);
  if (mode & kTXCopyBackColor) d.tsBackColor = s.tsBackColor;
  if (mode & kTXCopyTransferMode) d.tsTransferMode = s.tsTransferMode;
  if (mode & kTXCopyUnderline) d.tsUnderline = s.tsUnderline;
  if (mode & kTXCopyLanguage) d.tsLanguage = s.tsLanguage;
  if (mode & kTXCopyMoreFace)
    d.tsMoreFace = s.tsMoreFace;
  else if (mode & kTXCopyMaskedMoreFace)
    d.tsMoreFace = UInt8((s.tsMoreFace & s.tsMoreFaceMask) | (d.tsMoreFace & ~s.tsMoreFaceMask));
}

void _TXCopyRuler(const TXRuler* source, TXRuler* dest, UInt32 mode) {
  const TXRuler& s = *source;
  TXRuler& d = *dest;
  if (mode & kTXRulerDirection) d.direction = s.direction;
  if (mode & kTXRulerAlignment) d.alignment = s.alignment;
  if (mode & kTXRulerLeftIndent) d.leftIndent = s.leftIndent;
  if (mode & kTXRulerRightIndent) d.rightIndent = s.rightIndent;
  if (mode & kTXRulerFirstLineIndent) d.firstLineIndent = s.firstLineIndent;
  if (mode & kTXRulerLineSpacing) d.lineSpacing = s.lineSpacing;
  if (mode & kTXRulerSpaceBefore) d.spaceBefore = s.spaceBefore;
  if (mode & kTXRulerSpaceAfter) d.spaceAfter = s.spaceAfter;
  if (mode & kTXRulerReserved) d.rulerReserved = s.rulerReserved;
  if (mode & kTXRulerBorderStyle) d.borderStyle = s.borderStyle;
}

// ---- run entries ----

OSErr _TXInsertStyleRun(SInt32 afterRun, SInt32 start, SInt32 slot, TXHandle rec) {
  if (OSErr err = insertRunEntry((*rec)->hStyleRuns, afterRun, start, slot)) return err;
  ++(*rec)->nStyleRuns;
  retainStyleSlot(slot, rec);
  return noErr;
}

void _TXRemoveStyleRun(SInt32 run, TXHandle rec) {
  const SInt32 slot = TXStyleRuns(rec)[run].styleIndex;
  removeRunEntry((*rec)->hStyleRuns, run);
  --(*rec)->nStyleRuns;
  releaseStyleSlot(slot, rec);
  releaseSlotObject(slot, rec);
}

void _TXChangeStyleRun(SInt32 run, SInt32 newSlot, Boolean keepObject, TXHandle rec) {
  const SInt32 oldSlot = TXStyleRuns(rec)[run].styleIndex;
  TXStyleRuns(rec)[run].styleIndex = newSlot;
  retainStyleSlot(newSlot, rec);
  releaseStyleSlot(oldSlot, rec);
  if (!keepObject && TXStyles(rec)[oldSlot].style.tsObject != TXStyles(rec)[newSlot].style.tsObject)
    releaseSlotObject(oldSlot, rec);
}

OSErr _TXInsertParaRun(SInt32 afterRun, SInt32 start, SInt32 slot, TXHandle rec) {
  if (OSErr err = insertRunEntry((*rec)->hParaRuns, afterRun, start, slot)) return err;
  ++(*rec)->nParaRuns;
  ++TXRulers(rec)[slot].refCount;
  return noErr;
}

void _TXRemoveParaRun(SInt32 run, TXHandle rec) {
  const SInt32 slot = TXParaRuns(rec)[run].rulerIndex;
  removeRunEntry((*rec)->hParaRuns, run);
  --(*rec)->nParaRuns;
  --TXRulers(rec)[slot].refCount;
}

void _TXChangeParaRun(SInt32 run, SInt32 newSlot, TXHandle rec) {
  const SInt32 oldSlot = TXParaRuns(rec)[run].rulerIndex;
  TXParaRuns(rec)[run].rulerIndex = newSlot;
  ++TXRulers(rec)[newSlot].refCount;
  --TXRulers(rec)[oldSlot].refCount;
}

void _TXBumpStyleRunStart(SInt32 firstRun, SInt32 delta, TXHandle rec) {
  for (SInt32 run = std::max(firstRun, SInt32(0)); run <= (*rec)->nStyleRuns; ++run)
    TXStyleRuns(rec)[run].runStart += delta;
}

void _TXBumpParaRunStart(SInt32 firstRun, SInt32 delta, TXHandle rec) {
  for (SInt32 run = std::max(firstRun, SInt32(0)); run <= (*rec)->nParaRuns; ++run)
    TXParaRuns(rec)[run].paraStart += delta;
}

// From the end back, so that text added after the last object costs nothing per object.
void _TXBumpObjectOffsets(SInt32 offset, SInt32 delta, TXHandle rec) {
  for (TXObjectHandle object = (*rec)->hObjectSentinel; object && (**object).offset >= offset;
       object = (**object).hPrev)
    (**object).offset += delta;
}

// ---- applying styles and rulers ----

OSErr _TXSetStyleRange(SInt32 start, SInt32 end, UInt32 mode, const TXStyleAttributes* textStyle, TXHandle rec) {
  start = _TXPinInRange(start, 0, (*rec)->textLength);
  end = _TXPinInRange(end, 0, (*rec)->textLength);
  if (start >= end) return noErr;
  UInt8 commonFace = 0;
  if (mode & kTXCopyToggleFace) {
    TXStyleAttributes common{};
    UInt16 faceMode = kTXCopyFace;
    _TXContinuousStyleRange(start, end, &common, &faceMode, rec);
    commonFace = (faceMode & kTXCopyFace) ? common.tsFace : 0;
  }
  return applyToRange<StyleRunKind>(start, end, rec, [&](SInt32 oldSlot, SInt32* newSlot) {
    TXStyleAttributes copy = TXStyles(rec)[oldSlot].style;
    _TXCopyStyle(textStyle, &copy, commonFace, mode);
    // The direction bit follows the font, so a font of another direction clears it too.
    if ((*rec)->flags & flagBidi) {
      if (_TXIsRightToLeftFont(copy.tsFont))
        copy.tsFlags |= kTXRightToLeftFlag;
      else
        copy.tsFlags &= UInt8(~kTXRightToLeftFlag);
    }
    return _TXNewStyle(&copy, newSlot, rec);
  });
}

void _TXExtendToParaBoundaries(SInt32* start, SInt32* end, TXHandle rec) {
  const SInt32 length = (*rec)->textLength;
  const char* text = TXTextPtr(rec);
  SInt32 s = _TXPinInRange(*start, 0, length), e = _TXPinInRange(*end, 0, length);
  while (s > 0 && text[s - 1] != 13) --s;
  if (e == s && e < length) ++e;
  if (e < length && !(e > 0 && text[e - 1] == 13)) {
    while (e < length && text[e] != 13) ++e;
    if (e < length) ++e;
  }
  *start = s;
  *end = e;
}

void _TXExtendToLineBoundaries(SInt32* start, SInt32* end, TXHandle rec) {
  const TXLineEntry* lines = TXLines(rec);
  *start = lines[TXOffsetToLine(*start, rec)].lineStart;
  *end = lines[TXOffsetToLine(*end, rec) + 1].lineStart - 1;
}

OSErr _TXSetRulerRange(SInt32 start, SInt32 end, UInt32 mode, const TXRuler* ruler, TXHandle rec) {
  _TXExtendToParaBoundaries(&start, &end, rec);
  if (start >= end) {
    // An empty text, or an insertion point after a final return: that last, empty paragraph.
    const SInt32 run = TXOffsetToParaRun(start, rec);
    const SInt32 oldSlot = TXParaRuns(rec)[run].rulerIndex;
    TXRuler copy = TXRulers(rec)[oldSlot].ruler;
    _TXCopyRuler(ruler, &copy, mode);
    SInt32 slot = -1;
    if (OSErr err = _TXNewRuler(&copy, &slot, rec)) return err;
    if (slot == oldSlot) return noErr;
    if (TXParaRuns(rec)[run].paraStart < start) return _TXInsertParaRun(run, start, slot, rec);
    _TXChangeParaRun(run, slot, rec);
    if (run > 0 && TXParaRuns(rec)[run - 1].rulerIndex == slot) _TXRemoveParaRun(run, rec);
    return noErr;
  }
  return applyToRange<ParaRunKind>(start, end, rec, [&](SInt32 oldSlot, SInt32* newSlot) {
    TXRuler copy = TXRulers(rec)[oldSlot].ruler;
    _TXCopyRuler(ruler, &copy, mode);
    return _TXNewRuler(&copy, newSlot, rec);
  });
}

// ---- deletion fix-ups ----

void _TXRemoveStyleRunRange(SInt32 start, SInt32 end, TXHandle rec) {
  SInt32 first = 0;
  const bool crossed = removeCoveredRuns<StyleRunKind>(start, end, &first, rec);
  if (crossed && first + 1 < (*rec)->nStyleRuns) TXStyleRuns(rec)[first + 1].runStart = start;
  tidyAfterRemoval<StyleRunKind>(first, rec);
  // A run that started inside the range and ran to the end of the text is left without bytes.
  const SInt32 last = (*rec)->nStyleRuns - 1;
  if (last > 0 && TXStyleRuns(rec)[last].runStart >= (*rec)->textLength) _TXRemoveStyleRun(last, rec);
}

void _TXRemoveParaRunRange(SInt32 start, SInt32 end, TXHandle rec) {
  SInt32 first = 0;
  const bool crossed = removeCoveredRuns<ParaRunKind>(start, end, &first, rec);
  const SInt32 length = (*rec)->textLength;
  const char* text = TXTextPtr(rec);
  if (crossed && first + 1 < (*rec)->nParaRuns) {
    SInt32 next = start;
    if (!(start == 0 || text[start - 1] == 13)) {
      while (next < length && text[next] != 13) ++next;
      if (next < length) ++next;
    }
    if (next == TXParaRuns(rec)[first + 2].paraStart)
      _TXRemoveParaRun(first + 1, rec);
    else
      TXParaRuns(rec)[first + 1].paraStart = next;
  }
  tidyAfterRemoval<ParaRunKind>(first, rec);
  const SInt32 last = (*rec)->nParaRuns - 1;
  if (length > 0 && last > 0 && TXParaRuns(rec)[last].paraStart == length && text[length - 1] != 13)
    _TXRemoveParaRun(last, rec);
}

// ---- raw text ----

OSErr _TXInsertText(SInt32 offset, const void* bytes, SInt32 length, TXHandle rec) {
  if (length <= 0) return noErr;
  offset = _TXPinInRange(offset, 0, (*rec)->textLength);
  if (OSErr err = _TXSplice((*rec)->hText, bytes, length, offset)) return err;
  _TXBumpLineStart(TXOffsetToLine(offset, rec) + 1, length, rec);
  _TXBumpStyleRunStart(TXOffsetToRun(offset - 1, rec) + 1, length, rec);
  _TXBumpParaRunStart(TXOffsetToParaRun(offset, rec) + 1, length, rec);
  (*rec)->nullStyle.tsObject = nullptr;
  (*rec)->textLength += length;
  const TXStyleAttributes typing = (*rec)->nullStyle;
  const UInt32 mode = ((*rec)->flags & flagNullStyleValid) ? kTXCopyTypingStyle : kTXCopyObject;
  OSErr err = _TXSetStyleRange(offset, offset + length, mode, &typing, rec);
  _TXBumpObjectOffsets(offset, length, rec);
  if ((*rec)->fluxProc) (*rec)->fluxProc(offset, length, rec);
  return err;
}

OSErr _TXDeleteRange(SInt32 start, SInt32 end, TXHandle rec) {
  start = _TXPinInRange(start, 0, (*rec)->textLength);
  end = _TXPinInRange(end, 0, (*rec)->textLength);
  if (start >= end) return noErr;
  const SInt32 length = end - start;
  (*rec)->nullStyle = TXStyles(rec)[TXStyleRuns(rec)[TXOffsetToRun(start, rec)].styleIndex].style;
  (*rec)->flags |= flagNullStyleValid;
  if (end == (*rec)->textLength) {
    const SInt32 lastSlot = TXStyleRuns(rec)[TXOffsetToRun(end - 1, rec)].styleIndex;
    if (TXStyles(rec)[lastSlot].style.tsObject) {
      const TXStyleAttributes plain{};
      if (OSErr err = _TXSetStyleRange(end - 1, end, kTXCopyObject, &plain, rec)) return err;
    }
  }
  if (OSErr err = _TXSplice((*rec)->hText, nullptr, -length, start)) return err;
  (*rec)->textLength -= length;
  _TXRemoveLineRange(start, end, rec);
  _TXRemoveStyleRunRange(start, end, rec);
  _TXRemoveParaRunRange(start, end, rec);
  _TXBumpObjectOffsets(start, -length, rec);
  if ((*rec)->fluxProc) (*rec)->fluxProc(start, -length, rec);
  return noErr;
}

// ---- intelligent cut and paste ----

namespace {

// Hooks see at most 16383 bytes on either side of an offset: their offsets are 16-bit.
constexpr SInt32 kContextReach = 16383;

void contextAround(SInt32 offset, SInt32* start, SInt32* end, TXHandle rec) {
  *start = std::max(SInt32(0), offset - kContextReach);
  *end = std::min((*rec)->textLength, offset + kContextReach);
}

// The word around the offset, as the record's word-break hook finds it.
void findWord(SInt32 offset, SInt8 edge, SInt32* wordStart, SInt32* wordEnd, TXHandle rec) {
  SInt32 cs = 0, ce = 0;
  contextAround(offset, &cs, &ce, rec);
  TXOffsetPair pair{};
  (*rec)->wordBreakHook(TXTextPtr(rec) + cs, SInt16(ce - cs), SInt16(offset - cs), edge, &pair, 0, rec);
  *wordStart = cs + pair.offFirst;
  *wordEnd = cs + pair.offSecond;
}

SInt16 charType(SInt32 offset, TXHandle rec) {
  if (offset < 0 || offset >= (*rec)->textLength) return 0;
  SInt32 cs = 0, ce = 0;
  contextAround(offset, &cs, &ce, rec);
  return (*rec)->charTypeHook(TXTextPtr(rec) + cs, SInt16(offset - cs), 0, rec);
}

}  // namespace

Boolean _TXIsPunct(SInt32 offset, TXHandle rec) {
  const SInt16 type = charType(offset, rec);
  if ((type & kTXCharClassMask) != kTXCharPunct) return false;
  const SInt16 sub = type & kTXPunctClassMask;
  return sub == kTXPunctNormal || sub == kTXPunctBlank;
}

Boolean _TXIsWordRange(SInt32 start, SInt32 end, TXHandle rec) {
  SInt32 s = 0, e = 0;
  findWord(start, -1, &s, &e, rec);
  if (s != start) return false;
  findWord(end, 0, &s, &e, rec);
  return e == end;
}

void _TXIntelligentCut(SInt32* start, SInt32* end, TXHandle rec) {
  if (!((*rec)->features & FeatureBit(featureIntelligentCutPaste))) return;
  if (*start >= *end || !_TXIsWordRange(*start, *end, rec)) return;
  if (_TXIsPunct(*start, rec) || _TXIsPunct(*end - 1, rec)) return;
  const char* text = TXTextPtr(rec);
  if (*start > 0 && text[*start - 1] == ' ')
    --*start;
  else if (*end < (*rec)->textLength && text[*end] == ' ')
    ++*end;
}

SInt16 _TXIntelligentPaste(SInt32 start, SInt32 end, TXHandle rec) {
  if (_TXIsPunct(start, rec) || _TXIsPunct(end - 1, rec)) return 0;
  const bool wordBefore = !_TXIsPunct(start - 1, rec);
  const bool wordAfter = !_TXIsPunct(end, rec);
  if (wordBefore && !wordAfter) return -1;
  if (!wordBefore && wordAfter) return 1;
  return 0;
}

// ---- distinct styles and rulers ----

namespace {

const TXStyleAttributes& entryValue(const TXStyleEntry& entry) { return entry.style; }
const TXRuler& entryValue(const TXRulerEntry& entry) { return entry.ruler; }

// Marks the table slots of the runs covering [start, end) (an empty range: the run at start) in
// the top bit of their counts, then lists the marked slots in table order and clears the marks.
template <typename Kind, typename Entry, typename ListEntry, typename Table>
OSErr collectUnique(SInt32 start, SInt32 end, Handle list, SInt32* count, TXHandle rec, Table table,
                    SInt32 slotCount) {
  constexpr SInt32 kMark = SInt32(0x80000000u);
  *count = 0;
  const SInt32 firstRun = Kind::find(rec, start);
  const SInt32 lastRun = std::max(Kind::find(rec, end - 1), firstRun);
  for (SInt32 run = firstRun; run <= lastRun; ++run) {
    Entry& entry = table()[Kind::slotOf(rec, run)];
    if (!(entry.refCount & kMark)) {
      entry.refCount |= kMark;
      ++*count;
    }
  }
  SetHandleSize(list, Size(*count) * Size(sizeof(ListEntry)));
  const OSErr err = MemError();
  SInt32 written = 0;
  for (SInt32 i = 0; i < slotCount; ++i) {
    Entry& entry = table()[i];
    if (!(entry.refCount & kMark)) continue;
    entry.refCount &= ~kMark;
    if (err == noErr) reinterpret_cast<ListEntry*>(*list)[written++] = ListEntry{i, entryValue(entry)};
  }
  return err;
}

}  // namespace

OSErr _TXGetUniqueStyles(SInt32 start, SInt32 end, Handle list, SInt32* count, TXHandle rec) {
  return collectUnique<StyleRunKind, TXStyleEntry, TXStyleListEntry>(
      start, end, list, count, rec, [rec] { return TXStyles(rec); }, (*rec)->nStyles);
}

OSErr _TXGetUniqueRulers(SInt32 start, SInt32 end, Handle list, SInt32* count, TXHandle rec) {
  return collectUnique<ParaRunKind, TXRulerEntry, TXRulerListEntry>(
      start, end, list, count, rec, [rec] { return TXRulers(rec); }, (*rec)->nRulers);
}
