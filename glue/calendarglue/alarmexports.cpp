// The alarm exports: setting and removing the alarms of tasks and of event occurrences.
#include "glue/calendarglue.h"

#include "glue/calendarglue/alarms.h"
#include "glue/calendarglue/gluetext.h"
#include "glue/calendarglue/occurrences.h"
#include "glue/calendarglue/results.h"

namespace {

// Sets or deletes alarms on tasks and event occurrences. Each export opens its own store, finds
// the item by uid, and passes the code from the alarm change to saveitem with the item's calendar.
// Events first go through editedevent, which picks the component to change for the span. A missing
// item is reported before a null record.
int16_t deleteeventalarm(const eventoccurrence& o, int16_t span, int16_t index) {
  icalcomponent* event = editedevent(o, span);
  return saveitem(*o.calendar, event, deletealarms(event, index));
}

}  // namespace

extern "C" {

int16_t SetTaskAlarm(GlueRef uid, int16_t index, const CalAlarmRecord* alarm) {
  calendarstore store;
  const storeditem task = findtask(store, gluetext(uid));
  if (task.component == nullptr) return kCalNoTask;
  if (alarm == nullptr) return kCalBadNumber;
  return saveitem(*task.calendar, task.component, setalarm(task.component, index, *alarm));
}

// The span comes from the record here, whereas DeleteEventAlarm takes it as a parameter.
int16_t SetEventAlarm(GlueRef uid, GlueRef occurrence, int16_t index, const CalAlarmRecord* alarm) {
  calendarstore store;
  const std::optional<eventoccurrence> o = findoccurrence(store, gluetext(uid), gluedate(occurrence));
  if (!o) return kCalNoEvent;
  if (alarm == nullptr) return kCalBadNumber;
  // This action turns the call into a deletion, where index 0 means all alarms, not a new one.
  if (alarm->action == kDeleteAlarmsAction) return deleteeventalarm(*o, alarm->span, index);
  icalcomponent* event = editedevent(*o, alarm->span);
  return saveitem(*o->calendar, event, setalarm(event, index, *alarm));
}

int16_t DeleteTaskAlarm(GlueRef uid, int16_t index) {
  calendarstore store;
  const storeditem task = findtask(store, gluetext(uid));
  if (task.component == nullptr) return kCalNoTask;
  return saveitem(*task.calendar, task.component, deletealarms(task.component, index));
}

// An occurrence that isn't found returns kCalNoEvent with nothing edited or saved.
int16_t DeleteEventAlarm(GlueRef uid, GlueRef occurrence, int16_t span, int16_t index) {
  calendarstore store;
  const std::optional<eventoccurrence> o = findoccurrence(store, gluetext(uid), gluedate(occurrence));
  return o ? deleteeventalarm(*o, span, index) : kCalNoEvent;
}

}  // extern "C"
