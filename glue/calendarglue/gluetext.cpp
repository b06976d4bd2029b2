// Glue values, Mac Roman bytes and handles as the calendar exports read and make them.
#include "glue/calendarglue/gluetext.h"

#include <algorithm>
#include <string_view>

#include "platform/core/macroman.h"
#include "platform/core/memory.h"

// Converts between glue values, Mac Roman bytes and QString for the exports. Text is copied both
// ways, so a QString made here does not depend on the value or handle it came from.
QString gluetext(GlueRef string) {
  const uint16_t* units = GlueStringUnits(string);
  return units ? QString::fromUtf16(reinterpret_cast<const char16_t*>(units), GlueStringLength(string)) : QString();
}

std::optional<QString> namedcalendar(GlueRef uid) {
  return uid != nullptr ? std::optional(gluetext(uid)) : std::nullopt;
}

GlueRef newgluestring(const QString& text) {
  return GlueStringCreate(reinterpret_cast<const uint16_t*>(text.utf16()), int32_t(text.size()));
}

std::optional<double> gluedate(GlueRef date) {
  if (GlueKindOf(date) != kGlueDate) return std::nullopt;
  return GlueDateValue(date);
}

QChar macromanchar(uint8_t byte) { return QChar(char16_t(UnicodeFromMacRoman(byte))); }

QString pascaltext(const uint8_t* string) {
  const std::string_view bytes(reinterpret_cast<const char*>(string + 1), string[0]);
  return QString::fromStdU16String(MacRomanToUTF16(bytes));
}

QString handletext(char** handle) {
  if (handle == nullptr || *handle == nullptr) return {};
  // A negative size counts as 0 instead of wrapping to a huge length. Without a NUL, find gives
  // npos and substr keeps the whole block.
  const std::string_view whole(*handle, size_t(std::max<Size>(GetHandleSize(handle), 0)));
  return QString::fromStdU16String(MacRomanToUTF16(whole.substr(0, whole.find('\0'))));
}

std::span<const uint8_t> bytesuptozero(std::span<const uint8_t> field) {
  // Bytes 3, 1, 0, 5 give 3, 1; a field without a 0 is returned whole. The span views the caller's
  // bytes.
  return field.first(size_t(std::find(field.begin(), field.end(), 0) - field.begin()));
}
