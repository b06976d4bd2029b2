// calendarglue's calendar exports: calendars, events, tasks, alarms and recurrences of the
// calendar store, for a scripting host, with the request records they read and fill.
//
// The records keep the classic field order; object fields (glue values) are pointer-sized, so
// each record is laid out anew and its offsets are fixed by the assertions below. Strings, dates
// and numbers are glue values; a URL is a string value holding the URL's text. Seconds count from
// 2001-01-01 00:00 UTC. Every export returns a 16-bit result code, 0 for success.
#pragma once

#include "glue/glueabi.h"

#ifdef __cplusplus
extern "C" {
#endif

// An alarm: its action, the address or sound name it uses, its trigger, the URL of the file or
// script it opens (a handle of the memory layer holding NUL-ended Mac Roman text), and the span
// an event's alarm is saved with.
typedef struct CalAlarmRecord {
  int16_t action;
  uint8_t name[256];  // length-prefixed Mac Roman: the e-mail address or the sound's name
  double absolutetrigger;  // seconds since the reference date; 0 = none
  double relativetrigger;  // seconds, negative before the item's time
  char** url;
  int16_t span;
} CalAlarmRecord;

// A recurrence rule: interval and kind, its end (a count, else a date), and the days, week of the
// month and months of its detailed forms, each list ended by a 0 byte or by its field's end.
typedef struct CalRecurrenceRecord {
  int16_t interval;
  int16_t kind;
  int32_t occurrences;  // 0 = no end by count
  double enddate;       // seconds since the reference date; 0 = none
  int16_t weekofmonth;  // 0 = none, negative = the last
  uint8_t days[32];
  uint8_t months[13];
} CalRecurrenceRecord;

typedef struct CalendarRequest {
  GlueRef result;  // filled by the export: a new string the caller releases
  uint8_t flags;   // bit 0: the colour below is given
  GlueRef title;
  GlueRef uid;
  GlueRef notes;
  uint16_t red, green, blue;  // 0 to 255
  uint8_t itemdelimiter;      // Mac Roman
  uint8_t linedelimiter;
  int16_t typefilter;
  uint8_t properties[7];
} CalendarRequest;

typedef struct CalEventRequest {
  GlueRef result;
  GlueRef title;
  GlueRef calendar;  // a calendar's unique id; null for all calendars where a listing allows it
  GlueRef uid;
  GlueRef url;
  GlueRef location;
  GlueRef start;
  GlueRef end;
  GlueRef occurrence;  // the date of one occurrence of a recurring event; null for the event
  uint8_t allday;
  CalRecurrenceRecord recurrence;  // a kind of 0 means none
  CalAlarmRecord alarm;            // an action of 0 means none
  uint8_t itemdelimiter;
  uint8_t linedelimiter;
  uint8_t properties[18];
} CalEventRequest;

typedef struct CalTaskRequest {
  GlueRef result;
  GlueRef title;
  GlueRef calendar;
  GlueRef uid;
  GlueRef url;
  GlueRef date;  // the due date of a new task, the reference date of a listing
  GlueRef completed;
  uint8_t priority;
  CalAlarmRecord alarm;
  uint8_t itemdelimiter;
  uint8_t linedelimiter;
  uint8_t properties[13];
} CalTaskRequest;

// Calendars.
int16_t GetCalendars(CalendarRequest* request);
int16_t GetCalendarWithUUID(CalendarRequest* request);
// 1 and *name replaced by the calendar's unique id when a calendar has that title (any case).
int16_t GetCalendarUUIDFromName(GlueRef* name);
int16_t GetCalendarProperty(GlueRef uid, int16_t property, GlueRef* value);
int16_t SetCalendarProperty(GlueRef uid, int16_t property, GlueRef value);
int16_t CreateCalendar(CalendarRequest* request);
int16_t DeleteCalendar(GlueRef uid);

// Events; span 0 is this occurrence only, 1 this and the future ones, 2 all of them.
int16_t GetCalendarEvents(CalEventRequest* request);
int16_t GetCalendarEventsInDateRange(CalEventRequest* request);
int16_t GetCalendarEventsWithUUID(CalEventRequest* request);
int16_t GetEventProperty(GlueRef uid, GlueRef occurrence, int16_t property, GlueRef unused1, GlueRef unused2,
                         GlueRef* value);
int16_t SetEventProperty(GlueRef uid, GlueRef occurrence, int16_t span, int16_t property, GlueRef value);
int16_t CreateCalEvent(CalEventRequest* request);
int16_t DeleteCalEvent(GlueRef uid, GlueRef occurrence, int16_t span);

// Tasks.
int16_t GetCalendarTasks(CalTaskRequest* request);
int16_t GetCalendarUncompletedTasks(CalTaskRequest* request);
int16_t GetCalendarTasksCompletedSince(CalTaskRequest* request);
int16_t GetCalendarUncompletedTasksDueBefore(CalTaskRequest* request);
int16_t GetCalendarUncompletedTasksDueBy(CalTaskRequest* request);
int16_t GetCalendarUncompletedTasksDueOn(CalTaskRequest* request);
int16_t GetCalendarTaskWithUUID(CalTaskRequest* request);
int16_t GetTaskProperty(GlueRef uid, int16_t property, GlueRef unused1, GlueRef unused2, GlueRef* value);
int16_t SetTaskProperty(GlueRef uid, int16_t property, GlueRef value);
int16_t CreateCalTask(CalTaskRequest* request);
int16_t DeleteCalTask(GlueRef uid);

// Alarms: index 1 is an item's first alarm; 0 a new one (set) or all of them (delete).
int16_t SetTaskAlarm(GlueRef uid, int16_t index, const CalAlarmRecord* alarm);
int16_t SetEventAlarm(GlueRef uid, GlueRef occurrence, int16_t index, const CalAlarmRecord* alarm);
int16_t DeleteTaskAlarm(GlueRef uid, int16_t index);
int16_t DeleteEventAlarm(GlueRef uid, GlueRef occurrence, int16_t span, int16_t index);

int16_t SetEventRecurrence(GlueRef uid, const CalRecurrenceRecord* recurrence);

#ifdef __cplusplus
}

#include <cstddef>

static_assert(offsetof(CalAlarmRecord, name) == 2 && offsetof(CalAlarmRecord, absolutetrigger) == 264 &&
              offsetof(CalAlarmRecord, relativetrigger) == 272 && offsetof(CalAlarmRecord, url) == 280 &&
              offsetof(CalAlarmRecord, span) == 288 && sizeof(CalAlarmRecord) == 296);
static_assert(offsetof(CalRecurrenceRecord, occurrences) == 4 && offsetof(CalRecurrenceRecord, enddate) == 8 &&
              offsetof(CalRecurrenceRecord, weekofmonth) == 16 && offsetof(CalRecurrenceRecord, days) == 18 &&
              offsetof(CalRecurrenceRecord, months) == 50 && sizeof(CalRecurrenceRecord) == 64);
static_assert(offsetof(CalendarRequest, flags) == 8 && offsetof(CalendarRequest, title) == 16 &&
              offsetof(CalendarRequest, uid) == 24 && offsetof(CalendarRequest, notes) == 32 &&
              offsetof(CalendarRequest, red) == 40 && offsetof(CalendarRequest, itemdelimiter) == 46 &&
              offsetof(CalendarRequest, typefilter) == 48 && offsetof(CalendarRequest, properties) == 50 &&
              sizeof(CalendarRequest) == 64);
static_assert(offsetof(CalEventRequest, occurrence) == 64 && offsetof(CalEventRequest, allday) == 72 &&
              offsetof(CalEventRequest, recurrence) == 80 && offsetof(CalEventRequest, alarm) == 144 &&
              offsetof(CalEventRequest, itemdelimiter) == 440 && offsetof(CalEventRequest, properties) == 442 &&
              sizeof(CalEventRequest) == 464);
static_assert(offsetof(CalTaskRequest, date) == 40 && offsetof(CalTaskRequest, completed) == 48 &&
              offsetof(CalTaskRequest, priority) == 56 && offsetof(CalTaskRequest, alarm) == 64 &&
              offsetof(CalTaskRequest, itemdelimiter) == 360 && offsetof(CalTaskRequest, properties) == 362 &&
              sizeof(CalTaskRequest) == 376);
#endif
