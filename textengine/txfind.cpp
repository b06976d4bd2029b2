// Finding a key in a record's text with a Boyer-Moore search through a character map.
#include "textengine/txfind.h"

#include "platform/core/macroman.h"
#include "textengine/editing/txselection.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txmemory.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <array>

namespace {

constexpr ScriptCode kRomanScript = 0, kLastScript = 31;


// A match the text's characters or words do not allow.
bool refused(SInt32 s, SInt32 keyLength, UInt32 options, TXHandle rec) {
  if (TXCharByte(s, rec) == 1 || TXCharByte(s + keyLength - 1, rec) == -1) return true;
  return (options & kTXFindWholeWords) && !_TXIsWordRange(s, s + keyLength, rec);
}

}  // namespace

void _TXBuildCharacterMap(UInt32 matchOptions, ScriptCode script, TXCharacterMap* map) {
  // Roman folds by Mac Roman's rules; the other scripts match their bytes exactly, since a byte
  // folded there could be the second byte of another character.
  for (int b = 0; b < 256; ++b) {
    UInt8 c = UInt8(b);
    if (script != kRomanScript) {
      (*map)[std::size_t(b)] = c;
      continue;
    }
    if (matchOptions & kTXFindIgnoreDiacritics) c = MacRomanStripDiacritic(c);
    if (matchOptions & kTXFindIgnoreCase) c = MacRomanUpper(c);
    (*map)[std::size_t(b)] = c;
  }
}

void _TXInitBoyerMooreSearch(TXSkipTable* skip, const UInt8* key, const TXCharacterMap* map, SInt32 keyLength) {
  skip->fill(keyLength);
  for (SInt32 i = 0; i + 1 < keyLength; ++i) (*skip)[(*map)[key[i]]] = keyLength - 1 - i;
}

OSErr _TXDoBoyerMooreSearch(const UInt8* text, SInt32 textLength, const UInt8* key, SInt32 keyLength,
                            const TXCharacterMap* map, const TXSkipTable* skip, SInt32* start, SInt32* end) {
  const TXCharacterMap& m = *map;
  if (keyLength >= 1 && keyLength <= textLength) {
    // A mismatch on the window's last byte is the common case: its move is the skip itself.
    // The move by raw byte (0 where the byte maps to the key's last) keeps that loop to one
    // table look-up per window.
    const UInt8 last = m[key[keyLength - 1]];
    std::array<SInt32, 256> move;
    for (int b = 0; b < 256; ++b) move[std::size_t(b)] = m[std::size_t(b)] == last ? 0 : (*skip)[m[std::size_t(b)]];
    SInt64 e = keyLength;  // window end, exclusive
    while (e <= textLength) {
      if (const SInt32 d = move[text[e - 1]]) {
        e += d;
        continue;
      }
      SInt32 k = 0;
      while (k < keyLength && m[text[e - 1 - k]] == m[key[keyLength - 1 - k]]) ++k;
      if (k == keyLength) {
        *start = SInt32(e - keyLength);
        *end = SInt32(e);
        return noErr;
      }
      const SInt64 t = e - 1 - k;
      const SInt32 j = keyLength - 1 - k;
      e = t + std::max<SInt64>(keyLength - j, (*skip)[m[text[t]]]) + 1;
    }
  }
  *start = *end = -1;
  return kTXErrNotFoundInText;
}

OSErr TXFind(const void* key, SInt32 keyLength, ScriptCode script, UInt32 matchOptions, SInt32 rangeStart,
             SInt32 rangeEnd, SInt32* matchStart, SInt32* matchEnd, TXHandle rec) {
  const SInt32 length = (*rec)->textLength;
  rangeStart = _TXPinInRange(rangeStart, 0, length);
  rangeEnd = _TXPinInRange(rangeEnd, 0, length);
  if (!key || keyLength < 1 || rangeStart > rangeEnd) return paramErr;
  if (script < 0 || script > kLastScript || !_TXIsScriptEnabled(script)) return kTXErrScriptNotEnabled;
  TXCharacterMap map;
  TXSkipTable skip;
  const auto* keyBytes = static_cast<const UInt8*>(key);
  _TXBuildCharacterMap(matchOptions, script, &map);
  _TXInitBoyerMooreSearch(&skip, keyBytes, &map, keyLength);
  while (rangeStart < rangeEnd) {
    // Looked up again each round: checking a match reads the record, never moves its text.
    const auto* text = reinterpret_cast<const UInt8*>(TXTextPtr(rec));
    SInt32 s = 0, e = 0;
    if (_TXDoBoyerMooreSearch(text + rangeStart, rangeEnd - rangeStart, keyBytes, keyLength, &map, &skip, &s, &e))
      return kTXErrNotFoundInText;
    s += rangeStart;
    if (!refused(s, keyLength, matchOptions, rec)) {
      if (matchStart) *matchStart = s;
      if (matchEnd) *matchEnd = s + keyLength;
      return noErr;
    }
    rangeStart = s + 1;
  }
  return kTXErrNotFoundInText;
}
