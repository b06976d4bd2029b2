// The properties of tasks: the listing's property bytes, the getters' and setters' numbers, each
// property's text, and the completion and priority of a task (VTODO).
#pragma once

#include <array>
#include <optional>

#include <QString>

#include "glue/calendarglue/fieldtables.h"
#include "glue/calendarglue/icsstore.h"

enum class taskfield {
  title, uid, calendar, datestamp, url, notes, hasalarm, alarms, due,
  listedpriority,  // nothing for priority 0
  completion,      // "complete" or "incomplete"
  completeddate,
  priority,        // "0" too
  completed,       // a flag
};

inline constexpr std::array kTaskListing = {
    taskfield::title,    taskfield::uid,    taskfield::calendar, taskfield::datestamp,
    taskfield::url,      taskfield::notes,  taskfield::hasalarm, taskfield::alarms,
    taskfield::due,      taskfield::listedpriority, taskfield::completion, taskfield::completeddate};

inline constexpr std::array<numberedfield<taskfield>, 12> kTaskNumbers = {{
    {3015, taskfield::calendar, true},   {3029, taskfield::completed, true},  {4006, taskfield::alarms, false},
    {4082, taskfield::completeddate, true}, {4088, taskfield::datestamp, false}, {4113, taskfield::due, true},
    {4136, taskfield::hasalarm, false},  {4203, taskfield::title, true},      {4204, taskfield::notes, true},
    {4233, taskfield::priority, true},   {4319, taskfield::url, true},        {4327, taskfield::uid, false},
}};

QString tasktext(const storeditem& task, taskfield field);
bool iscompleted(icalcomponent* task);
// Completed at that time, or not completed for none.
void setcompleted(icalcomponent* task, std::optional<double> when);
void setpriority(icalcomponent* task, int priority);
