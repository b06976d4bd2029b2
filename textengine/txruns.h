// Style and ruler tables with reference counts, the style-run and paragraph-run arrays with
// their sentinels and merging, and raw insertion and deletion of text with its runs.
//
// Every run holds one count on its table slot; adjacent runs never share a slot after an
// operation; a slot with count 0 is free and is reused before the table grows. The style table
// owns the embedded objects of its slots.
#pragma once

#include "textengine/txtypes.h"

// Style copy modes.
enum : UInt32 {
  kTXCopyFont = 0x1,
  kTXCopyFace = 0x2,
  kTXCopySize = 0x4,
  kTXCopyColor = 0x8,
  kTXCopyAddSize = 0x10,
  kTXCopyToggleFace = 0x20,
  kTXCopyReplaceFace = 0x40,
  kTXCopyMaskedFace = 0x200,
  kTXCopyMaskedMoreFace = 0x800000,
  kTXCopyMoreFace = 0x400000,
  kTXCopyLanguage = 0x1000000,
  kTXCopyUnderline = 0x2000000,
  kTXCopyTransferMode = 0x4000000,
  kTXCopyBackColor = 0x8000000,
  kTXCopyBaselineShift = 0x10000000,
  kTXCopyAddBaselineShift = 0x20000000,
  kTXCopyInputHilite = 0x40000000,
  kTXCopyObject = 0x80000000,
  kTXCopyBasic = 0x4F,
  kTXCopyTypingStyle = 0x9F40004F,
};

// Ruler copy modes.
enum : UInt32 {
  kTXRulerDirection = 0x1,
  kTXRulerAlignment = 0x2,
  kTXRulerLeftIndent = 0x4,
  kTXRulerRightIndent = 0x8,
  kTXRulerFirstLineIndent = 0x10,
  kTXRulerLineSpacing = 0x20,
  kTXRulerSpaceBefore = 0x40,
  kTXRulerSpaceAfter = 0x80,
  kTXRulerReserved = 0x200,
  kTXRulerBorderStyle = 0x400,
};

// Rulers equal in every field.
Boolean _TXEqualRulers(const TXRuler& a, const TXRuler& b);
OSErr _TXNewStyle(const TXStyleAttributes* textStyle, SInt32* slot, TXHandle rec);
OSErr _TXNewRuler(const TXRuler* ruler, SInt32* slot, TXHandle rec);
void _TXCopyStyle(const TXStyleAttributes* source, TXStyleAttributes* dest, UInt8 commonFace, UInt32 mode);
void _TXCopyRuler(const TXRuler* source, TXRuler* dest, UInt32 mode);

OSErr _TXInsertStyleRun(SInt32 afterRun, SInt32 start, SInt32 slot, TXHandle rec);
void _TXRemoveStyleRun(SInt32 run, TXHandle rec);
void _TXChangeStyleRun(SInt32 run, SInt32 newSlot, Boolean keepObject, TXHandle rec);
OSErr _TXInsertParaRun(SInt32 afterRun, SInt32 start, SInt32 slot, TXHandle rec);
void _TXRemoveParaRun(SInt32 run, TXHandle rec);
void _TXChangeParaRun(SInt32 run, SInt32 newSlot, TXHandle rec);
void _TXBumpStyleRunStart(SInt32 firstRun, SInt32 delta, TXHandle rec);
void _TXBumpParaRunStart(SInt32 firstRun, SInt32 delta, TXHandle rec);
void _TXBumpObjectOffsets(SInt32 offset, SInt32 delta, TXHandle rec);

OSErr _TXSetStyleRange(SInt32 start, SInt32 end, UInt32 mode, const TXStyleAttributes* textStyle, TXHandle rec);
OSErr _TXSetRulerRange(SInt32 start, SInt32 end, UInt32 mode, const TXRuler* ruler, TXHandle rec);
void _TXRemoveStyleRunRange(SInt32 start, SInt32 end, TXHandle rec);
void _TXRemoveParaRunRange(SInt32 start, SInt32 end, TXHandle rec);

OSErr _TXInsertText(SInt32 offset, const void* bytes, SInt32 length, TXHandle rec);
OSErr _TXDeleteRange(SInt32 start, SInt32 end, TXHandle rec);
void _TXExtendToParaBoundaries(SInt32* start, SInt32* end, TXHandle rec);
void _TXExtendToLineBoundaries(SInt32* start, SInt32* end, TXHandle rec);

// Word-space rules of intelligent cut and paste. A separator is a character of the
// punctuation class with the sub-class normal punctuation or blank (digits and symbols count as
// word characters); characters outside the text count as separators.
Boolean _TXIsPunct(SInt32 offset, TXHandle rec);
// The word found at start (leading edge) begins at start and the one found at end (trailing
// edge) ends at end.
Boolean _TXIsWordRange(SInt32 start, SInt32 end, TXHandle rec);
// Widens a whole-word range about to be deleted by the space before it, else the one after it
// (only with featureIntelligentCutPaste).
void _TXIntelligentCut(SInt32* start, SInt32* end, TXHandle rec);
// For inserted text [start, end): -1 when one space belongs at start, 1 at end, else 0.
SInt16 _TXIntelligentPaste(SInt32 start, SInt32 end, TXHandle rec);

// Distinct styles of the runs covering [start, end) (an empty range: the style at start), in
// table order, as TXStyleListEntry records; the table is left as found. The same for rulers
// over paragraph runs.
struct TXStyleListEntry {
  SInt32 styleIndex;
  TXStyleAttributes style;
};
struct TXRulerListEntry {
  SInt32 rulerIndex;
  TXRuler ruler;
};
OSErr _TXGetUniqueStyles(SInt32 start, SInt32 end, Handle list, SInt32* count, TXHandle rec);
OSErr _TXGetUniqueRulers(SInt32 start, SInt32 end, Handle list, SInt32* count, TXHandle rec);
