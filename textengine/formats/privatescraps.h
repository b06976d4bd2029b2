// The private style and ruler scraps: memory-only snapshots of the style runs or paragraph runs
// of a range, kept by undo so that a deletion or a format change can be reverted exactly.
//
// Layout (native): a TXPrivateScrapHeader, then count entries {i32 offset from the snapshot's
// start, never negative; the text style (or ruler)}; entry 0 has offset 0 and offsets increase.
#pragma once

#include "textengine/txtypes.h"

struct TXPrivateScrapHeader {
  SInt32 count;
  SInt32 reserved;  // keeps the entries aligned
};
struct TXPrivateStyleEntry {
  SInt32 offset;
  TXStyleAttributes style;
};
struct TXPrivateRulerEntry {
  SInt32 offset;
  TXRuler ruler;
};

OSErr _TXBuildPrivateStyleScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec);
OSErr _TXBuildPrivateRulerScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec);
// The character before the snapshot joins it: a differing style becomes entry 0; later entries shift.
OSErr _TXPrependStyleToPrivateStyleScrap(Handle scrap, const TXStyleAttributes* style, SInt32 shift);
OSErr _TXPrependRulerToPrivateRulerScrap(Handle scrap, const TXRuler* ruler, SInt32 shift);
// The character after it joins: a style differing from the last entry's is appended at offset.
OSErr _TXAppendStyleToPrivateStyleScrap(Handle scrap, const TXStyleAttributes* style, SInt32 offset);
OSErr _TXAppendRulerToPrivateRulerScrap(Handle scrap, const TXRuler* ruler, SInt32 offset);
OSErr _TXApplyPrivateStyleScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec);
OSErr _TXApplyPrivateRulerScrap(SInt32 start, SInt32 end, Handle scrap, TXHandle rec);
