// Occurrences of events: a series (VEVENT with its RRULE and EXDATEs) and the changed copies of
// single occurrences (VEVENTs of the same UID with RECURRENCE-ID); finding, listing, and the
// edits and removals of one occurrence, the following ones, or all of them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "glue/calendarglue/icsstore.h"

// The store's span numbers.
enum : int16_t { kThisOccurrence = 0, kFutureOccurrences = 1, kAllOccurrences = 2 };

struct eventoccurrence {
  storedcalendar* calendar = nullptr;
  icalcomponent* series = nullptr;    // the VEVENT without RECURRENCE-ID
  icalcomponent* detached = nullptr;  // the occurrence's changed copy, or null
  double original = 0;                // the occurrence's start in the series (its RECURRENCE-ID)
};

// The VEVENT that holds the occurrence's fields.
inline icalcomponent* eventof(const eventoccurrence& o) { return o.detached != nullptr ? o.detached : o.series; }
bool isrecurring(icalcomponent* series);
double startof(const eventoccurrence& o);
double endof(const eventoccurrence& o);

// The occurrence of the series at that start, or its first one for none; none when the series
// does not occur then (or has no start).
std::optional<eventoccurrence> findoccurrence(calendarstore& store, const QString& uid, std::optional<double> date);
// The occurrences of the calendar's events that overlap from..to, by start.
std::vector<eventoccurrence> occurrencesbetween(storedcalendar& calendar, double from, double to);
// The VEVENT an edit of the occurrence with the span changes: the series, the occurrence's
// changed copy (made when missing), or for the following occurrences a new series split off
// from the old one. A span outside the table counts as this occurrence only.
icalcomponent* editedevent(const eventoccurrence& o, int16_t span);
void removeoccurrence(const eventoccurrence& o, int16_t span);
// Removes a series' rule with its removed and changed occurrences.
void endrecurrence(const eventoccurrence& o);
