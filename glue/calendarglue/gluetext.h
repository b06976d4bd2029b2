// Glue values, Mac Roman bytes and handles as the calendar exports read and make them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <QString>

#include "glue/glueabi.h"

// The string's text; empty for null or a value that is not a string.
QString gluetext(GlueRef string);
// The calendar id a request names; none for null (all calendars).
std::optional<QString> namedcalendar(GlueRef uid);
// A value a text property takes: a string, or null to clear it; a date property likewise.
inline bool istextornull(GlueRef value) { return value == nullptr || GlueKindOf(value) == kGlueString; }
inline bool isdateornull(GlueRef value) { return value == nullptr || GlueKindOf(value) == kGlueDate; }
// A new string value (one reference, the caller's).
GlueRef newgluestring(const QString& text);
// Seconds since the reference date of a date value; none for null or another kind.
std::optional<double> gluedate(GlueRef date);
// One Mac Roman character.
QChar macromanchar(uint8_t byte);
// A length-prefixed Mac Roman string.
QString pascaltext(const uint8_t* string);
// The NUL-ended Mac Roman text of a memory-layer handle, read no further than its size.
QString handletext(char** handle);
// The bytes of a field up to its first 0 byte.
std::span<const uint8_t> bytesuptozero(std::span<const uint8_t> field);
