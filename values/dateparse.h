// Reading dates and times written the many ways people write them, in the words of a locale.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/calendar.h"

struct datewords;

// A date at the start of the text (leading spaces and commas skipped): numbers in the locale's
// order or year first, month names full or short, an optional day name before; a missing year is
// this year, a two-digit one the year of that ending nearest this year (within 50 years). Fills
// the record's year, month and day; the characters used, 0 when no valid date begins the text.
std::size_t scandate(std::string_view text, const datewords& words, SInt64 thisyear, LongDateRec* date);

// A time at the start of the text (leading spaces and commas skipped): hours and minutes with
// optional seconds, or hours alone before AM or PM. Fills the record's hour, minute and second; the
// characters used, 0 when no valid time begins the text.
std::size_t scantime(std::string_view text, const datewords& words, LongDateRec* date);

// The whole text as a date, a time, or both in either order: a date alone is at 00:00:00, a time
// alone on today's date. 0 and the seconds, or 2 when the text is not a date or time.
short parsedatetime(std::string_view text, const datewords& words, const LongDateRec& today, SInt64* seconds);
