// Decoding script bytes character by character, keeping the byte offset of every unit.
#include "platform/gui/scripttext.h"

// Steps through the bytes by one or two, a lead byte at the very end counting alone, and notes the
// character's start for each UTF-16 unit. One single and one double byte, a unit each, give
// offsets 0, 1, 3.
DecodedScriptText DecodeScriptText(const ScriptTable& table, const char* text, SInt32 length) {
  DecodedScriptText decoded;
  const auto* bytes = reinterpret_cast<const UInt8*>(text);
  for (SInt32 at = 0; at < length;) {
    const SInt32 size = IsScriptLeadByte(table, bytes[at]) && at + 1 < length ? 2 : 1;
    char16_t units[kMaxUnitsPerCode];
    int count = ScriptUnitsOfCode(table, size == 2 ? UInt16(bytes[at] << 8 | bytes[at + 1]) : bytes[at], units);
    if (count == 0) units[count++] = u'\uFFFD';
    for (int i = 0; i < count; ++i) {
      decoded.units.append(QChar(units[i]));
      decoded.byteOfUnit.push_back(at);
    }
    at += size;
  }
  decoded.byteOfUnit.push_back(std::max<SInt32>(length, 0));
  return decoded;
}
