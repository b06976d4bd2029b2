// The task exports that change the store: a property of a task, a new task with its alarm, and
// removals.
#include "glue/calendarglue.h"

#include <cmath>

#include "glue/calendarglue/alarms.h"
#include "glue/calendarglue/caltime.h"
#include "glue/calendarglue/gluetext.h"
#include "glue/calendarglue/itemfields.h"
#include "glue/calendarglue/results.h"
#include "glue/calendarglue/taskfields.h"

namespace {

// Changes tasks inside a calendarstore that each export opens for its own call. SetTaskProperty
// finds the task, looks its property number up in kTaskNumbers and lets setfield check the value's
// kind and edit the component; a change of calendar goes to moveandsave instead. Creation fills a
// new component step by step, while removal detaches and frees one. Result codes from the edits
// are passed on to saveitem, and the code that comes back is the export's answer.
int16_t setfield(icalcomponent* task, taskfield field, GlueRef value) {
  switch (field) {
    case taskfield::title:
    case taskfield::notes:
      if (!istextornull(value)) return kCalBadNumber;
      setitemtext(task, field == taskfield::title ? ICAL_SUMMARY_PROPERTY : ICAL_DESCRIPTION_PROPERTY, gluetext(value));
      return kCalDone;
    case taskfield::url: return istextornull(value) ? setitemurl(task, gluetext(value)) : kCalBadNumber;
    case taskfield::due:
      if (!isdateornull(value)) return kCalBadNumber;
      setitemtime(task, ICAL_DUE_PROPERTY, gluedate(value), false);
      return kCalDone;
    case taskfield::completeddate:
      if (!isdateornull(value)) return kCalBadNumber;
      setcompleted(task, gluedate(value));
      return kCalDone;
    case taskfield::completed: {
      const bool completed = gluetext(value).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
      // A task completed before keeps the time it was completed.
      if (completed != iscompleted(task)) setcompleted(task, completed ? std::optional(secondsnow()) : std::nullopt);
      return kCalDone;
    }
    case taskfield::priority: {
      const double number = GlueKindOf(value) == kGlueNumber ? GlueNumberValue(value) : NAN;
      if (!(number >= INT32_MIN && number <= INT32_MAX) || number != std::trunc(number)) return kCalBadNumber;
      setpriority(task, int(number));
      return kCalDone;
    }
    default: return kCalBadNumber;
  }
}

}  // namespace

extern "C" {

int16_t SetTaskProperty(GlueRef uid, int16_t property, GlueRef value) {
  calendarstore store;
  const storeditem task = findtask(store, gluetext(uid));
  // The task is looked up before the property number, so an unknown id gives kCalNoEvent even when
  // the number is bad too.
  if (task.component == nullptr) return kCalNoEvent;
  const auto entry = fieldofnumber(kTaskNumbers, property);
  if (!entry || !entry->settable) return kCalBadNumber;
  // Moving needs the store and a target calendar, which setfield does not have; its default case
  // would answer kCalBadNumber.
  if (entry->field == taskfield::calendar) {
    storedcalendar* to = findcalendar(store, gluetext(value));
    return to != nullptr ? moveandsave(task, *to) : kCalNoCalendar;
  }
  // setfield runs first, as an argument, so the component is already edited when saveitem receives
  // the code.
  return saveitem(*task.calendar, task.component, setfield(task.component, entry->field, value));
}

// Nothing is written until the task and its alarm are both made.
int16_t CreateCalTask(CalTaskRequest* request) {
  calendarstore store;
  storedcalendar* calendar = request->calendar != nullptr ? findcalendar(store, gluetext(request->calendar)) : nullptr;
  if (const int16_t code = refusedwithoutcalendar(calendar, "task"); code != kCalDone) return code;
  icalcomponent* task = additem(*calendar, ICAL_VTODO_COMPONENT, gluetext(request->title));
  setitemtime(task, ICAL_DUE_PROPERTY, gluedate(request->date), false);
  setcompleted(task, gluedate(request->completed));
  setpriority(task, request->priority);
  int16_t code = setitemurl(task, gluetext(request->url));
  // The alarm is tried only once the URL was accepted, so the first failure's code is the one
  // kept; action 0 means no alarm was asked for.
  if (code == kCalDone && request->alarm.action != 0) code = setalarm(task, 0, request->alarm);
  code = saveitem(*calendar, task, code);
  // The new task's id is handed back only after a successful save; on failure the result field is
  // left as it was.
  if (code == kCalDone) request->result = newgluestring(QString::fromUtf8(icalcomponent_get_uid(task)));
  return code;
}

int16_t DeleteCalTask(GlueRef uid) {
  calendarstore store;
  const storeditem task = findtask(store, gluetext(uid));
  if (task.component == nullptr) return kCalNoTask;
  // Removing detaches the component without freeing it, so it must be freed separately, and in
  // this order: freed first, the calendar would still point to it.
  icalcomponent_remove_component(task.calendar->vcalendar, task.component);
  icalcomponent_free(task.component);
  return savecalendar(*task.calendar);
}

}  // extern "C"
