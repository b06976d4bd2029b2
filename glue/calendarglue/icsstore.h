// The calendar store: the desktop's calendar service where the session bus carries one
// (calendarservice.h), else a folder of iCalendar files, one calendar each; read whole by every
// export and written back a calendar at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <libical/ical.h>

struct servicecalendar;
struct serviceconnection;

struct storedcalendar {
  QString path;  // the file it was read from, or will be written to
  QString uid;
  icalcomponent* vcalendar = nullptr;  // owned by the store
  std::shared_ptr<servicecalendar> service;  // the service's calendar; null for a file
};

// An event, task or alarm holder with the calendar it is kept in.
struct storeditem {
  storedcalendar* calendar = nullptr;
  icalcomponent* component = nullptr;
};

// Every calendar of the folder, in the order of their titles (any case), then their ids.
struct calendarstore {
  calendarstore();
  ~calendarstore();
  calendarstore(const calendarstore&) = delete;
  calendarstore& operator=(const calendarstore&) = delete;

  std::vector<storedcalendar> calendars;
  std::shared_ptr<serviceconnection> service;  // null for the folder
};

// The folder: $KV_CALENDAR_DIR, else $XDG_DATA_HOME (~/.local/share)/kestravox/calendars.
QString calendarfolder();
storedcalendar* findcalendar(calendarstore& store, const QString& uid);
// A new calendar of the title, given a fresh unique id; written only by savecalendar.
storedcalendar& addcalendar(calendarstore& store, const QString& title);
// 0, or kCalRefused after reporting why.
int16_t savecalendar(const storedcalendar& calendar);
int16_t removecalendar(const storedcalendar& calendar);
// "true" when the calendar's file cannot be written, or the service keeps it read-only.
bool calendarlocked(const storedcalendar& calendar);
// "Local" for a file; the service's calendars by where they are kept.
QString calendartype(const storedcalendar& calendar);

// The calendar's own properties (X-WR-CALNAME, X-WR-CALDESC, X-KESTRAVOX-COLOR, ...).
QString calendarattribute(const storedcalendar& calendar, const char* name);
// Sets it, or removes it for an empty value.
void setcalendarattribute(storedcalendar& calendar, const char* name, const QString& value);
inline constexpr char kCalendarTitle[] = "X-WR-CALNAME";
inline constexpr char kCalendarNotes[] = "X-WR-CALDESC";
inline constexpr char kCalendarColour[] = "X-KESTRAVOX-COLOR";

// With code 0, stamps the item and saves its calendar: 0 or the refusal; else the code itself.
int16_t saveitem(storedcalendar& calendar, icalcomponent* item, int16_t code);
// The calendar of that id alone, or every calendar for none; nothing when no calendar has the id.
std::optional<std::vector<storedcalendar*>> calendarsof(calendarstore& store, const std::optional<QString>& uid);

// A new unique id for a calendar, event or task.
QString newuid();
// The first task (VTODO) or series (VEVENT without RECURRENCE-ID) of that unique id.
storeditem findtask(calendarstore& store, const QString& uid);
storeditem findseries(calendarstore& store, const QString& uid);
// The items of one kind of the calendar, in the file's order.
std::vector<icalcomponent*> itemsof(const storedcalendar& calendar, icalcomponent_kind kind);
// Sets DTSTAMP to now: the item changed.
void stampitem(icalcomponent* item);
