// Composed text from input methods as the bytes of one of the record's scripts, with the typing
// style following the script the text takes.
#pragma once

#include "textengine/txtypes.h"

// The bytes of composed UTF-16 text (units in host order) in one enabled script: the typing
// style's own script when it holds all of the text, else Mac Roman, else the first other enabled
// script that does. When that script is not the typing style's, the typing style takes the
// script's application font. bytes is resized to what it holds. kTXErrUnsupportedEncoding
// (-9473), with nothing changed, when no enabled script holds all of the text.
OSErr TXComposedTextInScript(const char16_t* text, SInt32 units, Handle bytes, ScriptCode* script, TXHandle rec);
