// Script indentation by block structure: handlers one level in, if and repeat blocks one level
// deeper, switch and try blocks two levels deeper with their case and catch lines one level less.
//
// A small scanner over words, not the tokenizer: it knows only the block words (on, function, if,
// then, else, repeat, switch, case, try, catch, end) and treats everything else as statements, so
// scripts that do not tokenize are indented too. Blocks outside handlers are not indented. Where
// the structure does not match (an end with the wrong word, a handler inside a block, a condition
// without then), the remaining lines keep the level reached. Byte 194 outside quotes and comments
// joins the next line to the statement, one level deeper.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

// Rewrites the script with `spaces` per level (clamped to 0-8) as leading spaces, keeping the
// selection on the same characters. In place: the handle's contents are replaced and the result is
// null; otherwise the result is a new handle the caller owns. Null with a beep when there is no
// text or memory runs out (in place, the text is left unchanged).
Handle indent(Handle text, SInt32* start, SInt32* end, SInt32 spaces, short inplace);
// `indent` in place with 32-bit and with 16-bit selection offsets (clamped to the text).
void xkv4indent(Handle text, SInt32* start, SInt32* end, SInt32 spaces);
void xkv3indent(Handle text, SInt16* start, SInt16* end, SInt32 spaces);
// Stores the level of every line of a script's text record in its line table, the spaces per
// level coming from the record's auto-indent size; invalidates the view when a level changed.
void PscriRTautoindentproc(SInt32 firstline, SInt32 lastline, TXHandle rec);
