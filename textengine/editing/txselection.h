// Hit testing and the selection: points to offsets and back, the line, paragraph and word of an
// offset, character bytes and types, setting the selection and moving it with the arrow keys.
//
// Edges: 0 trailing (the offset belongs to the character before), -1 leading, 2 on an object.
// With bidirectional text, points, clicks and the left and right arrows follow the display order.
#pragma once

#include "textengine/txtypes.h"

SInt32 TXGetOffset(const LongPoint* point, SInt8* edge, TXHandle rec);
void TXGetPoint(SInt32 offset, SInt16 direction, LongPoint* point, SInt16* lineHeight, TXHandle rec);
void TXFindLine(SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, TXHandle rec);
void TXFindParagraph(SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, TXHandle rec);
void TXFindWord(SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, TXHandle rec);
SInt16 TXCharByte(SInt32 offset, TXHandle rec);
SInt16 TXCharType(SInt32 offset, TXHandle rec);
ScriptCode _TXGetContext(SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, TXHandle rec);
ScriptCode _TXGetRestrictedContext(SInt32 offset, SInt32* start, SInt32* end, TXHandle rec);
void TXSetSelection(SInt32 start, SInt32 end, TXHandle rec);
// Whether the text's last character is a return (a last, empty line follows it).
bool _TXEndsWithReturn(TXHandle rec);

// Modifier bits of key events.
enum : UInt16 { kTXCommandKey = 0x0100, kTXShiftKey = 0x0200, kTXOptionKey = 0x0800 };
// Arrow key codes 28-31: left, right, up, down.
void _TXDoArrowKey(SInt16 key, UInt16 modifiers, TXHandle rec);
// Actions 0-15: key - 28, plus 4 with option, plus 8 with command.
SInt32 _TXArrowOffset(SInt16 action, SInt32 offset, TXHandle rec);
