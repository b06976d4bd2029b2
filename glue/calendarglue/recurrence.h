// Recurrence rules of events (RRULE): made from recurrence records, and written as text.
#pragma once

#include <cstdint>

#include <QString>
#include <libical/ical.h>

#include "glue/calendarglue.h"

// The record kind that removes an event's rule.
inline constexpr int16_t kRemoveRecurrenceKind = 11239;

// Gives the series the record's rule, or removes it: 0, or kCalRefused (reported) for a record
// that makes no valid rule: an interval below 1, or days, weeks or months out of their ranges.
// Kinds outside the table leave the rule as it is.
int16_t setrecurrence(icalcomponent* series, const CalRecurrenceRecord& record);
// "every 2 weeks on days \"2,4\" repeat 5 times"; empty for an event without a rule.
QString recurrencetext(icalcomponent* series);
