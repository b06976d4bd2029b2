// Alarms of events and tasks (VALARM): set from alarm records, removed by index, written as text.
#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <libical/ical.h>

#include "glue/calendarglue.h"

// The alarm action that removes an event's alarms instead of setting one.
inline constexpr int16_t kDeleteAlarmsAction = 11239;

std::vector<icalcomponent*> alarmsof(icalcomponent* item);
// Sets the alarm at the index (from 1; 0 adds a new one) from the record: 0, or the code of the
// failed check (243 index, 165 URL, 239 address, 244 sound, 2 action). The delete action is the
// caller's to handle.
int16_t setalarm(icalcomponent* item, int16_t index, const CalAlarmRecord& record);
// Removes the alarm at the index, or all for index 0: 0, or 243 when there is none to remove.
int16_t deletealarms(icalcomponent* item, int16_t index);
// The alarms as text, one entry per alarm joined by ",": "display dialog 15 minutes before".
QString alarmstext(icalcomponent* item);
