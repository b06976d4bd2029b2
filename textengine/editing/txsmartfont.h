// Applying a font with regard to scripts: only the text of the font's script takes it, so
// setting a Roman font over mixed text leaves the other scripts' characters drawable.
#pragma once

#include "textengine/txtypes.h"

// Style-change mode bits: the font is applied by script, and into the pieces of other scripts'
// runs that are of the font's script.
enum : UInt32 { kTXSmartFont = 0x80, kTXSmartFontIntoOtherRuns = 0x100 };

// A style change whose font goes by script: several scripts and both the font and the smart bit.
Boolean _TXIsSmartFontChange(UInt32 mode, TXHandle rec);
// [0, length) of text in a font of the script: the length of the piece at its start that is of
// one script, and that script. A two-byte or high byte is the font's script, a seven-bit byte
// Roman.
SInt32 _TXFindScriptRun(const char* text, SInt32 length, ScriptCode fontScript, ScriptCode* pieceScript);
// Gives style's font to the runs in [start, end) whose font has the same script; with
// extendIntoOtherRuns also to the pieces of that script inside runs of other scripts.
OSErr _TXSmartSetFont(SInt32 start, SInt32 end, Boolean extendIntoOtherRuns, const TXStyleAttributes* style,
                      TXHandle rec);
