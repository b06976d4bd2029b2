// The text record: creation, disposal, replacing the text, feature switches, the version, and
// the read-only accessors and run, line and paragraph lookups.
//
// Invariants kept by every operation: at least one line, style run and paragraph run; the
// first runs start at 0; the run sentinels start at textLength + 1 with index -1; the line
// sentinel starts at textLength; destRect is as tall as the laid-out text; the object list
// ends with a sentinel descriptor at textLength + 1.
#pragma once

#include "textengine/txtypes.h"

constexpr UInt32 kTXVersion = 0x02006003;

OSErr TXNew(const LongRect* destRect, const LongRect* viewRect, UInt32 features, TXHandle* rec);
void TXDispose(TXHandle rec);
// The record takes the handle as its text; the caller lays it out (TXCalText).
OSErr TXUseText(Handle text, TXHandle rec);
// action 1 sets, 0 clears, -2 toggles, anything else reads; the bit's value before the call.
SInt16 TXFeatureFlag(SInt16 feature, SInt16 action, TXHandle rec);
UInt32 TXVersion();

SInt32 TXOffsetToLine(SInt32 offset, TXHandle rec);
SInt32 TXCountLines(TXHandle rec);
void TXGetLineRange(SInt32 line, SInt32* start, SInt32* end, TXHandle rec);
SInt32 _TXPixelToLine(SInt32 v, TXHandle rec);
SInt32 TXOffsetToRun(SInt32 offset, TXHandle rec);
SInt32 TXCountRuns(TXHandle rec);
void TXGetRunRange(SInt32 run, SInt32* start, SInt32* end, TXHandle rec);
void _TXGetIndStyle(SInt32 run, TXRunInfo* info, TXHandle rec);
SInt16 _TXGetIndDirection(SInt32 run, TXHandle rec);
SInt32 TXOffsetToParaRun(SInt32 offset, TXHandle rec);
SInt32 TXCountParaRuns(TXHandle rec);
void TXGetParaRunRange(SInt32 run, SInt32* start, SInt32* end, TXHandle rec);
void _TXGetIndRuler(SInt32 run, TXParaInfo* info, TXHandle rec);
void TXGetIndParaInfo(SInt32 run, TXParaInfo* info, TXHandle rec);
void _TXGetExtParaInfo(SInt32 offset, TXParaInfo* info, TXHandle rec);
void TXGetParaInfo(SInt32 offset, TXParaInfo* info, TXHandle rec);
void TXGetIndRunInfo(SInt32 run, TXRunInfo* info, TXHandle rec);
void _TXGetExtRunInfo(SInt32 offset, TXRunInfo* info, TXHandle rec);
void TXGetRunInfo(SInt32 offset, TXRunInfo* info, TXHandle rec);
SInt16 TXGetRunDirection(SInt32 offset, TXHandle rec);
SInt16 TXGetAlignment(TXHandle rec);
SInt16 TXGetDirection(TXHandle rec);
SInt32 TXGetHeight(SInt32 startLine, SInt32 endLine, TXHandle rec);
Handle TXGetText(TXHandle rec);
SInt32 TXGetTextLength(TXHandle rec);
SInt16 TXGetChar(SInt32 offset, TXHandle rec);
void TXGetSelection(SInt32* start, SInt32* end, TXHandle rec);
void TXSetDestRect(const LongRect* r, TXHandle rec);
void TXGetDestRect(LongRect* r, TXHandle rec);
void TXSetViewRect(const LongRect* r, TXHandle rec);
void TXGetViewRect(LongRect* r, TXHandle rec);
Boolean _TXOffsetInRange(SInt32 offset, SInt8 edge, SInt32 rangeStart, SInt32 rangeEnd);

// The typing style: the style of the byte before the insertion point unless already set.
void _TXSynchNullStyle(TXHandle rec);
// Frees the objects of the used style slots and sets every slot free.
void _TXResetStyleTable(TXHandle rec);
