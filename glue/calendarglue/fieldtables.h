// Items as text: the listing of an item's properties chosen by property bytes, and the lookup of
// a property by its number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include <QString>

#include "glue/calendarglue/gluetext.h"

// A property that the getters and setters name by number; settable ones take a value.
template <class Field>
struct numberedfield {
  int16_t number;
  Field field;
  bool settable;
};

template <class Field, size_t N>
constexpr std::optional<numberedfield<Field>> fieldofnumber(const std::array<numberedfield<Field>, N>& table,
                                                            int16_t number) {
  for (const numberedfield<Field>& entry : table) {
    if (entry.number == number) return entry;
  }
  return std::nullopt;
}

// Stores the listing's text in the request's result field, whatever the code.
template <class Request>
int16_t listed(Request* request, const QString& text, int16_t code) {
  request->result = newgluestring(text);
  return code;
}

// Appends the properties the bytes name (byte n is fields[n - 1]), up to the first 0 byte, with
// the delimiter between two of them; false at a byte the table lacks, the text written so far kept.
template <class Field, size_t N, class Text>
bool writeitem(QString& out, std::span<const uint8_t> bytes, QChar delimiter, const std::array<Field, N>& fields,
               Text fieldtext) {
  bool first = true;
  for (const uint8_t byte : bytesuptozero(bytes)) {
    if (byte > N) return false;
    if (!first) out += delimiter;
    first = false;
    out += fieldtext(fields[byte - 1]);
  }
  return true;
}
