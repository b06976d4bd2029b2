// The caret and the selection hilite of a text record: the caret rectangle (optionally a block
// as wide as the character after it), blinking, the idle sleep, the hilite region, inverting or
// outlining it, and activation. No right-to-left script is enabled: the caret is never split.
#pragma once

#include "textengine/txtypes.h"

// The tick source of the caret (TickCount; tests put a clock of their own here).
extern UInt32 (*_txCaretTicks)();

void _TXGetCaretRect(SInt32 offset, SInt16 direction, Rect* r, TXHandle rec);
void _TXDrawCaret(SInt32 offset, SInt16 direction, Boolean split, TXHandle rec);
void _TXBlinkCaret(TXHandle rec);
// The side a caret of bidirectional text is shown on: -1 while the keyboard's script runs right
// to left, else 0.
SInt16 _TXKeyboardCaretDirection();
// The direction a visible caret was drawn at: the paragraph's (1) without bidirectional text,
// else the side of the keyboard's script when it was shown (-1 right to left, 0 left to right).
SInt16 _TXShownCaretDirection(TXHandle rec);
void TXIdle(UInt32* maxSleep, TXHandle rec);
// A new region (the caller disposes it) covering the hilite of [start, end); -1 stands for the
// selection's end; null when no region can be made.
RgnHandle TXGetHiliteRgn(SInt32 start, SInt32 end, TXHandle rec);
// Inverts (active) or outlines (inactive with featureOutlineHilite) the hilite: twice restores.
void _TXHiliteRange(SInt32 start, SInt32 end, TXHandle rec);
void TXActivate(TXHandle rec);
void TXDeactivate(TXHandle rec);
Boolean TXIsActive(TXHandle rec);
