// The text of each property of a task, and its completion and priority.
#include "glue/calendarglue/taskfields.h"

#include "glue/calendarglue/alarms.h"
#include "glue/calendarglue/itemfields.h"

namespace {

// Reads and writes a task's completion and priority, and gives each task property as text.
// tasktext dispatches on the field and reads through the same helpers the setters pair with, so a
// missing priority and priority 0 come out alike.
int priorityof(icalcomponent* task) {
  icalproperty* p = icalcomponent_get_first_property(task, ICAL_PRIORITY_PROPERTY);
  return p != nullptr ? icalproperty_get_priority(p) : 0;
}

}  // namespace

// Either sign is enough, because a VTODO can carry the status without a completion time, or the
// time without the status.
bool iscompleted(icalcomponent* task) {
  return icalcomponent_get_first_property(task, ICAL_COMPLETED_PROPERTY) != nullptr ||
         icalcomponent_get_status(task) == ICAL_STATUS_COMPLETED;
}

// Date and status change together: were the status left at COMPLETED when the date is removed,
// iscompleted would still say yes.
void setcompleted(icalcomponent* task, std::optional<double> when) {
  setitemtime(task, ICAL_COMPLETED_PROPERTY, when, false);
  icalcomponent_set_status(task, when ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION);
}

// Old entries go first so that the task never holds two priorities. 0 means undefined in iCalendar
// and is kept as no property at all.
void setpriority(icalcomponent* task, int priority) {
  removeproperties(task, ICAL_PRIORITY_PROPERTY);
  if (priority != 0) icalcomponent_add_property(task, icalproperty_new_priority(priority));
}

QString tasktext(const storeditem& task, taskfield field) {
  icalcomponent* todo = task.component;
  switch (field) {
    case taskfield::title: return itemtext(todo, ICAL_SUMMARY_PROPERTY);
    case taskfield::uid: return QString::fromUtf8(icalcomponent_get_uid(todo));
    case taskfield::calendar: return calendarattribute(*task.calendar, kCalendarTitle);
    case taskfield::datestamp: return timetext(itemtime(todo, ICAL_DTSTAMP_PROPERTY));
    case taskfield::url: return itemurl(todo);
    case taskfield::notes: return itemtext(todo, ICAL_DESCRIPTION_PROPERTY);
    case taskfield::hasalarm: return flagtext(!alarmsof(todo).empty());
    case taskfield::alarms: return alarmstext(todo);
    case taskfield::due: return timetext(itemtime(todo, ICAL_DUE_PROPERTY));
    // Priority 0 is blank in this field, while the plain priority field below writes "0".
    case taskfield::listedpriority: return priorityof(todo) != 0 ? QString::number(priorityof(todo)) : QString();
    case taskfield::completion:
      return iscompleted(todo) ? QStringLiteral("complete") : QStringLiteral("incomplete");
    case taskfield::completeddate: return timetext(itemtime(todo, ICAL_COMPLETED_PROPERTY));
    case taskfield::priority: return QString::number(priorityof(todo));
    case taskfield::completed: return flagtext(iscompleted(todo));
  }
  return {};
}
