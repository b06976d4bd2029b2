// Word boundaries through the toolkit's boundary finder and character kinds from the Unicode
// general categories, over script bytes decoded to UTF-16.
#include "platform/gui/scriptwords.h"

#include "platform/gui/scripttext.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Marks count as letters, so a combining accent has the kind of its base letter. What no test
// claims, unassigned codes included, ends as punctuation.
ScriptCharacterKind kindOf(char32_t character) {
  const QChar::Category category = QChar::category(character);
  if (QChar::isSpace(character) || category == QChar::Other_Control) return ScriptCharacterKind::blank;
  if (QChar::isLetter(character) || QChar::isMark(character)) return ScriptCharacterKind::letter;
  if (QChar::isNumber(character)) return ScriptCharacterKind::digit;
  if (QChar::isSymbol(character)) return ScriptCharacterKind::symbol;
  return ScriptCharacterKind::punctuation;
}

}  // namespace

bool ScriptWordBounds(UInt32 encoding, const char* text, SInt32 length, SInt32 at, SInt32* start, SInt32* end) {
  // The table is chosen by the low 16 bits alone; the upper half of the encoding is ignored.
  const ScriptTable* table = ScriptTableOf(encoding & 0xFFFF);
  if (!table) return false;
  *start = *end = 0;
  if (length <= 0) return true;
  // An offset at or past the end means the last byte, and a negative one the first.
  at = std::clamp<SInt32>(at, 0, length - 1);
  const DecodedScriptText decoded = DecodeScriptText(*table, text, length);
  // The character's first unit, and the byte after the character.
  const auto& bytes = decoded.byteOfUnit;
  // The closing entry is left out of the search, so a character is always found. With offsets 0,
  // 1, 3 and at = 2, the second byte of a pair, this gives the character starting at 1.
  const auto first = std::upper_bound(bytes.begin(), bytes.end() - 1, at) - 1;
  const SInt32 characterStart = *first;
  // The next larger offset, 3 in that example; the closing entry provides it for the last
  // character.
  const SInt32 characterEnd = *std::upper_bound(first, bytes.end(), characterStart);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, decoded.units);
  finder.setPosition(first - bytes.begin());
  const qsizetype before = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
  // Set again because the backward search may have moved the finder.
  finder.setPosition(first - bytes.begin());
  // A search that finds nothing answers -1, and the text's start or end stands in. The bounds are
  // then widened to the whole character, since a boundary may fall between units of one code.
  const qsizetype after = finder.toNextBoundary();
  *start = std::min(before < 0 ? 0 : bytes[size_t(before)], characterStart);
  *end = std::max(after < 0 ? length : bytes[size_t(after)], characterEnd);
  return true;
}

bool ScriptCharacterAt(UInt32 encoding, const char* text, SInt32 offset, ScriptCharacterInfo* info) {
  const ScriptTable* table = ScriptTableOf(encoding & 0xFFFF);
  if (!table) return false;
  const auto* bytes = reinterpret_cast<const UInt8*>(text);
  const SInt16 byteType = ScriptByteType(*table, bytes, offset);
  const SInt32 start = byteType == 1 ? offset - 1 : offset;
  info->twoByte = byteType != 0;
  // Decodes the one character alone; DecodeScriptText yields at least one unit for it, so units[0]
  // exists.
  const DecodedScriptText decoded = DecodeScriptText(*table, text + start, info->twoByte ? 2 : 1);
  const QString& units = decoded.units;
  const char32_t character =
      units.size() > 1 && units[0].isHighSurrogate() ? QChar::surrogateToUcs4(units[0], units[1]) : units[0].unicode();
  info->kind = kindOf(character);
  // Digits, blanks and signs below 0x80 count too.
  info->ascii = character < 0x80;
  return true;
}
