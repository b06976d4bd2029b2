// Line-break opportunities of script text through the toolkit's boundary finder, mapped back
// from UTF-16 units to the bytes of the text.
#include "platform/gui/linebreaks.h"

#include "platform/core/scriptcharacters.h"

#include <QString>
#include <QTextBoundaryFinder>

std::vector<SInt32> ScriptLineBreakOffsets(UInt32 encoding, const char* text, SInt32 length) {
  std::vector<SInt32> breaks;
  const ScriptTable* table = ScriptTableOf(encoding & 0xFFFF);
  if (!table || length <= 0) return breaks;
  const auto* bytes = reinterpret_cast<const UInt8*>(text);
  QString units;
  std::vector<SInt32> byteOfUnit;  // the byte offset where each unit's character begins
  for (SInt32 at = 0; at < length;) {
    const SInt32 size = IsScriptLeadByte(*table, bytes[at]) && at + 1 < length ? 2 : 1;
    char16_t decoded[kMaxUnitsPerCode];
    int count = ScriptUnitsOfCode(*table, size == 2 ? UInt16(bytes[at] << 8 | bytes[at + 1]) : bytes[at], decoded);
    if (count == 0) decoded[count++] = u'\uFFFD';
    for (int i = 0; i < count; ++i) {
      units.append(QChar(decoded[i]));
      byteOfUnit.push_back(at);
    }
    at += size;
  }
  byteOfUnit.push_back(length);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, units);
  for (qsizetype unit = finder.toNextBoundary(); unit > 0; unit = finder.toNextBoundary()) {
    const SInt32 offset = byteOfUnit[size_t(unit)];
    if (breaks.empty() || breaks.back() < offset) breaks.push_back(offset);
  }
  return breaks;
}
