// Drawing laid-out lines: the segment walk over each line's style runs (in visual order where a
// right-to-left script is enabled), each segment's font, colours (lightened while the field's
// text is shown grayed), paragraph border, object, justification, baseline shift and
// strike-through, optional line composition offscreen, and the standard draw-text, erase and
// inline-input hilite hooks.
#pragma once

#include "textengine/txtypes.h"

// Segment position codes: the only segment of its line, the first, the last, a middle one.
enum : SInt16 { kTXOnlySegment = 0, kTXFirstSegment = 1, kTXLastSegment = 2, kTXMiddleSegment = 3 };

// Called per segment with the port's font, face and size set to the segment's style; a nonzero
// answer ends that line.
using TXSegmentProc = Boolean (*)(const TXLineEntry* line, const TXStyleAttributes* style, const TXRuler* ruler,
                                  const char* text, SInt32 start, SInt32 length, SInt16 position, TXHandle rec,
                                  void* data);

// Calls proc for each segment of each line: in logical order, or with flagBidi in the visual
// order of the line's runs (right to left for a paragraph of direction -1).
void _TXSegmentLoop(SInt32 firstLine, SInt32 lastLine, TXSegmentProc proc, void* data, TXHandle rec);
// The segment callback of _TXDrawLines; data is that call's drawing state.
Boolean SLDraw(const TXLineEntry* line, const TXStyleAttributes* style, const TXRuler* ruler, const char* text,
               SInt32 start, SInt32 length, SInt16 position, TXHandle rec, void* data);

// The line whose runs GetSegmentDirection is asked about: its first run and the record.
struct TXSegmentDirectionData {
  SInt32 firstRun;
  TXHandle rec;
};
// Whether run runOnLine of the line (data: TXSegmentDirectionData) runs right to left: its
// font's script is written that way.
Boolean GetSegmentDirection(SInt16 runOnLine, void* data);
// eraseFirst also allows composing each line offscreen (featureDrawOffscreen).
void _TXDrawLines(SInt32 firstLine, SInt32 lastLine, Boolean eraseFirst, TXHandle rec);
// Face bit 7: grouped text, which is no QuickDraw style and is cleared while glyphs are drawn.
constexpr Style kGroupFace = 0x80;

void _TXStdDrawText(const char* text, SInt32 length, Fixed slop, SInt16 position, TXHandle rec);
// Text at the pen, justified, with the extended underline of the tag (0: none) and, for grouped
// text, the group line; the pen ends after the text.
void _TXDrawStyledText(const char* text, SInt32 length, Fixed slop, SInt16 position, OSType underline);
// The grey line 2 pixels thick under grouped text from start to end, while groups are shown and
// the text does not begin with a return; the pen ends at end.
void _TXDrawGroupedLine(Point start, Point end, const char* text, SInt32 length);
void _TXStdErase(const Rect* r, TXHandle rec);
// "eras" set to _TXColorizedErase, or cleared back to _TXStdErase.
OSErr TXInstallEraseHook(TXHandle rec);
OSErr TXRemoveEraseHook(TXHandle rec);
// Erases with the port's background colour, then leaves black on white.
void _TXColorizedErase(const Rect* r, TXHandle rec);
void _TXStdDrawTSMHilite(const Rect* r, SInt16 hiliteKind, TXHandle rec);
// A paragraph rule from the pen: 1 a line, 2 a gray line, 3 a line 2 pixels high.
void _TXDrawBorder(SInt16 width, SInt16 borderStyle);

