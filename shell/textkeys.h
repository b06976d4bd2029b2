// The single places where a typed key and inserted text reach a text-engine record.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

// Types the character with the current event's modifiers, auto-scrolling for the key, and flags
// the record as changed.
void wekey(UInt8 key, TXHandle rec);
// Inserts the text at the selection without styles or objects, also into a read-only record, and
// flags the record as changed; intelligent cut and paste is on afterwards. The text engine's
// result; nothing for no record.
OSErr weinsert(const char* text, SInt32 length, TXHandle rec);
// Replaces the range as a script's put replaces it: as weinsert inserts, in the style the engine
// gives unstyled text. An empty text only deletes and flags the record changed. The text engine's
// result; nothing for no record.
OSErr wereplace(SInt32 start, SInt32 end, const char* text, SInt32 length, TXHandle rec);
// Pastes the clipboard with `pasting` set for the paste's hooks, and flags the record as changed.
void wepaste(TXHandle rec);
// Inserts the clipboard's text without its styles as weinsert inserts text: another program's
// Unicode text when only an enabled script holds some of its characters, else its TEXT. Nothing
// when the clipboard has no TEXT.
void wepasteplain(TXHandle rec);

// The message box holds at most this many characters, as the plain text records it stands for.
inline constexpr SInt32 kMostPlainText = 32000;
// Types the character into a plain text record; a character that would pass the limit beeps
// instead. Deletions and arrows always go in.
void tekey(UInt8 key, TXHandle rec);
// Pastes the clipboard's styled text into a plain text record, or beeps when the result would
// pass the limit. Whether it pasted.
bool tepaste(TXHandle rec);
