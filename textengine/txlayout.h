// Line layout: where lines break (word wrap or returns only), their heights with line spacing
// and paragraph spacing, incremental re-breaking after edits, slops and justification steps,
// and where drawing of a line starts.
#pragma once

#include "textengine/txtypes.h"

OSErr TXCalText(TXHandle rec);
// Re-breaks from the line before *first until new breaks meet old ones past *last; returns in
// the pair the first line re-laid and the last line whose break or position changed.
OSErr _TXRecalBreaks(SInt32* first, SInt32* last, TXHandle rec);
void _TXRecalSlops(SInt32 first, SInt32 last, TXHandle rec);
SInt32 _TXFindLineBreak(SInt32 lineStart, TXHandle rec);
void _TXCalcHeights(SInt32 lineStart, SInt32 lineEnd, SInt16* ascent, SInt16* descent, TXHandle rec);
SInt32 _TXCalcPenIndent(const TXLineEntry* line, const TXRuler* ruler, TXHandle rec);

OSErr _TXInsertLine(SInt32 index, const TXLineEntry* entry, TXHandle rec);
// The line part of deleting [start, end), on the line starts from before the deletion.
void _TXRemoveLineRange(SInt32 start, SInt32 end, TXHandle rec);
void _TXBumpLineStart(SInt32 firstLine, SInt32 delta, TXHandle rec);
void _TXBumpOrigin(SInt32 firstLine, SInt32 delta, TXHandle rec);

// No-wrap records: lines end only at returns, at the end of the text, or before an embedded
// object wider than the room left.
OSErr TXInstallCrOnlyHook(TXHandle rec);
OSErr TXRemoveCrOnlyHook(TXHandle rec);
Boolean TXIsCrOnly(TXHandle rec);

SInt16 _TXNoWrapLineBreak(const char* text, SInt32 length, SInt32 runStart, SInt32 runEnd, Fixed* width,
                          SInt32* breakOffset, TXHandle rec);
SInt16 _TXRomanLineBreak(const char* text, SInt32 length, SInt32 runStart, SInt32 runEnd, Fixed* width,
                         SInt32* breakOffset, TXHandle rec);
// The break of records when several scripts are enabled: Roman runs (the port's font) break as
// _TXRomanLineBreak does; a run of another script breaks where the Unicode line-breaking rules
// allow, with blanks kept at the end of the line, and never inside a two-byte character.
SInt16 _TXStdLineBreak(const char* text, SInt32 length, SInt32 runStart, SInt32 runEnd, Fixed* width,
                       SInt32* breakOffset, TXHandle rec);
