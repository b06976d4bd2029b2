// The task exports that read: the listings of a calendar's tasks (or all calendars') by their
// completion and due dates, one task by its id, and one property.
#include "glue/calendarglue.h"

#include <vector>

#include "glue/calendarglue/gluetext.h"
#include "glue/calendarglue/itemfields.h"
#include "glue/calendarglue/results.h"
#include "glue/calendarglue/caltime.h"
#include "glue/calendarglue/taskfields.h"

namespace {

constexpr double kDay = 86400;

bool writetask(QString& out, const CalTaskRequest& request, const storeditem& task) {
  return writeitem(out, request.properties, macromanchar(request.itemdelimiter), kTaskListing,
                   [&](taskfield field) { return tasktext(task, field); });
}

// The tasks the test keeps, in the store's order.
template <class Keep>
int16_t listtasks(CalTaskRequest* request, Keep keep) {
  QString text;
  calendarstore store;
  const auto calendars = calendarsof(store, namedcalendar(request->calendar));
  if (!calendars) return listed(request, text, kCalNoCalendar);
  bool first = true;
  for (storedcalendar* calendar : *calendars) {
    for (icalcomponent* todo : itemsof(*calendar, ICAL_VTODO_COMPONENT)) {
      if (!keep(todo)) continue;
      if (!first) text += macromanchar(request->linedelimiter);
      first = false;
      if (!writetask(text, *request, {calendar, todo})) return listed(request, text, kCalBadText);
    }
  }
  return listed(request, text, kCalDone);
}

// Uncompleted tasks due before the bound; none without a reference date.
auto duebefore(std::optional<double> bound) {
  return [bound](icalcomponent* todo) {
    const std::optional<double> due = itemtime(todo, ICAL_DUE_PROPERTY);
    return bound && due && *due < *bound && !iscompleted(todo);
  };
}

std::optional<double> after(std::optional<double> date, double seconds) {
  return date ? std::optional(*date + seconds) : std::nullopt;
}

}  // namespace

extern "C" {

int16_t GetCalendarTasks(CalTaskRequest* request) {
  return listtasks(request, [](icalcomponent*) { return true; });
}

int16_t GetCalendarUncompletedTasks(CalTaskRequest* request) {
  return listtasks(request, [](icalcomponent* todo) { return !iscompleted(todo); });
}

int16_t GetCalendarTasksCompletedSince(CalTaskRequest* request) {
  const std::optional<double> since = gluedate(request->date);
  return listtasks(request, [since](icalcomponent* todo) {
    const std::optional<double> completed = itemtime(todo, ICAL_COMPLETED_PROPERTY);
    return since && completed && *completed >= *since;
  });
}

int16_t GetCalendarUncompletedTasksDueBefore(CalTaskRequest* request) {
  return listtasks(request, duebefore(gluedate(request->date)));
}

int16_t GetCalendarUncompletedTasksDueBy(CalTaskRequest* request) {
  return listtasks(request, duebefore(after(gluedate(request->date), kDay)));
}

// The uncompleted tasks due on the reference date's own day (of the local time zone).
int16_t GetCalendarUncompletedTasksDueOn(CalTaskRequest* request) {
  const std::optional<double> day = gluedate(request->date);
  const auto due = duebefore(after(day, kDay));
  return listtasks(request, [&](icalcomponent* todo) {
    return due(todo) && samelocalday(*itemtime(todo, ICAL_DUE_PROPERTY), *day);
  });
}

// A property byte outside the table ends the text there: the one task was found.
int16_t GetCalendarTaskWithUUID(CalTaskRequest* request) {
  QString text;
  calendarstore store;
  const storeditem task = findtask(store, gluetext(request->uid));
  if (task.component == nullptr) return listed(request, text, kCalNoEvent);
  writetask(text, *request, task);
  return listed(request, text, kCalDone);
}

int16_t GetTaskProperty(GlueRef uid, int16_t property, GlueRef, GlueRef, GlueRef* value) {
  calendarstore store;
  const storeditem task = findtask(store, gluetext(uid));
  if (task.component == nullptr) return kCalNoEvent;
  if (value != nullptr) {
    const auto entry = fieldofnumber(kTaskNumbers, property);
    *value = entry ? newgluestring(tasktext(task, entry->field)) : nullptr;
  }
  return kCalDone;
}

}  // extern "C"
