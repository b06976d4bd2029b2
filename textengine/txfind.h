// Finding a key in a range of a record's text: a Boyer-Moore search over bytes seen through a
// character map, so that case and diacritics can be ignored, with whole-word matching and no
// match that cuts a two-byte character.
#pragma once

#include "textengine/txtypes.h"

#include <array>

// Match options.
enum : UInt32 { kTXFindWholeWords = 0x1, kTXFindIgnoreCase = 0x2, kTXFindIgnoreDiacritics = 0x4 };
enum : OSErr { kTXErrNotFoundInText = -9474, kTXErrScriptNotEnabled = -9473 };

using TXCharacterMap = std::array<UInt8, 256>;
using TXSkipTable = std::array<SInt32, 256>;

// Either place may be null. paramErr for no key, a key shorter than 1 byte or start after end
// (after pinning); kTXErrScriptNotEnabled for a script above 31 or one not enabled.
OSErr TXFind(const void* key, SInt32 keyLength, ScriptCode script, UInt32 matchOptions, SInt32 rangeStart,
             SInt32 rangeEnd, SInt32* matchStart, SInt32* matchEnd, TXHandle rec);

// The identity map folded for the options in the script's case and diacritics rules.
void _TXBuildCharacterMap(UInt32 matchOptions, ScriptCode script, TXCharacterMap* map);
// Every entry the key length, then for each key byte but the last, length - 1 - its position.
void _TXInitBoyerMooreSearch(TXSkipTable* skip, const UInt8* key, const TXCharacterMap* map, SInt32 keyLength);
// The first match [start, start + keyLength) relative to text; kTXErrNotFoundInText with both
// places -1 when there is none.
OSErr _TXDoBoyerMooreSearch(const UInt8* text, SInt32 textLength, const UInt8* key, SInt32 keyLength,
                            const TXCharacterMap* map, const TXSkipTable* skip, SInt32* start, SInt32* end);
