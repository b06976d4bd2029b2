// The calendar store: a folder of iCalendar files (RFC 5545), one calendar each.
//
// Folder: $KV_CALENDAR_DIR, else $XDG_DATA_HOME/kestravox/calendars (~/.local/share when unset).
// File:   any <name>.ics holding exactly one VCALENDAR; ours are named by the calendar's id.
//   VCALENDAR   PRODID, VERSION:2.0, and
//     X-KESTRAVOX-UID    the calendar's unique id (a file from elsewhere without it goes by its name)
//     X-WR-CALNAME       the title
//     X-WR-CALDESC       the notes
//     X-KESTRAVOX-COLOR  the colour, "#rrggbb"
//   VEVENT      UID, DTSTAMP, SUMMARY, DESCRIPTION (the notes), LOCATION, URL, DTSTART and DTEND
//               (days without time for an all-day event), RRULE, EXDATE (occurrences removed),
//               ATTENDEE (its CN is the name shown), VALARM; a changed occurrence of a series is a
//               VEVENT of the series' UID with RECURRENCE-ID, the occurrence's original start
//   VTODO       UID, DTSTAMP, SUMMARY, DESCRIPTION, URL, DUE, COMPLETED, STATUS, PRIORITY, VALARM
//   VALARM      ACTION (DISPLAY, EMAIL, AUDIO, PROCEDURE), TRIGGER (a duration from the item's
//               start, or with VALUE=DATE-TIME a moment), DESCRIPTION, ATTENDEE (mailto: of an
//               e-mail alarm), ATTACH (the sound file played, the file or script opened)
// Times are written in UTC. A file that does not parse as one VCALENDAR, whose time zones
// (VTIMEZONE) change by rules that are not yearly, or that repeats the id of a calendar read
// before it, is left alone and not listed: time zones of every zone on earth change yearly, and
// libical would follow a finer rule that never matches for ever. A line libical cannot parse is
// kept as it stands, and its error notes never reach a file. A save writes a temporary file in the
// folder and renames it over the calendar's file, so a reader never sees half a calendar.
#include "glue/calendarglue/icsstore.h"

#include <algorithm>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include "glue/calendarglue/calendarservice.h"
#include "glue/calendarglue/filetext.h"
#include "glue/calendarglue/results.h"
#include "glue/calendarglue/storetext.h"

namespace {

constexpr char kCalendarUid[] = "X-KESTRAVOX-UID";
constexpr qint64 kLargestFile = 16 << 20;  // a bigger file is no calendar of ours

icalproperty* attribute(icalcomponent* vcalendar, const char* name) {
  for (icalproperty* p = icalcomponent_get_first_property(vcalendar, ICAL_X_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(vcalendar, ICAL_X_PROPERTY)) {
    if (const char* x = icalproperty_get_x_name(p); x != nullptr && qstricmp(x, name) == 0) return p;
  }
  return nullptr;
}

QString attributetext(icalcomponent* vcalendar, const char* name) {
  icalproperty* p = attribute(vcalendar, name);
  return p != nullptr ? enginetext(icalproperty_get_x(p)) : QString();
}

void setattribute(icalcomponent* vcalendar, const char* name, const QString& value) {
  // Every copy goes: a file from elsewhere may hold the property more than once.
  while (icalproperty* old = attribute(vcalendar, name)) {
    icalcomponent_remove_property(vcalendar, old);
    icalproperty_free(old);
  }
  if (value.isEmpty()) return;
  icalproperty* p = icalproperty_new_x(storetext(value).constData());
  icalproperty_set_x_name(p, name);
  icalcomponent_add_property(vcalendar, p);
}

bool yearlytimezones(icalcomponent* vcalendar) {
  for (icalcomponent* zone = icalcomponent_get_first_component(vcalendar, ICAL_VTIMEZONE_COMPONENT); zone != nullptr;
       zone = icalcomponent_get_next_component(vcalendar, ICAL_VTIMEZONE_COMPONENT)) {
    for (icalcomponent* change = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); change != nullptr;
         change = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
      for (icalproperty* p = icalcomponent_get_first_property(change, ICAL_RRULE_PROPERTY); p != nullptr;
           p = icalcomponent_get_next_property(change, ICAL_RRULE_PROPERTY)) {
        if (icalproperty_get_rrule(p).freq != ICAL_YEARLY_RECURRENCE) return false;
      }
    }
  }
  return true;
}

// The calendar of the file, or null for a file that is not one calendar.
icalcomponent* readcalendar(const QFileInfo& file) {
  if (file.size() > kLargestFile) return nullptr;
  QFile in(file.filePath());
  if (!in.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray text = in.readAll();
  icalcomponent* parsed = icalparser_parse_string(parseabletext(text).constData());
  if (parsed != nullptr && icalcomponent_isa(parsed) == ICAL_VCALENDAR_COMPONENT && yearlytimezones(parsed)) {
    return parsed;
  }
  if (parsed != nullptr) icalcomponent_free(parsed);
  return nullptr;
}

storeditem firstitem(calendarstore& store, const QString& uid, icalcomponent_kind kind, bool series) {
  const QByteArray wanted = uid.toUtf8();
  for (storedcalendar& calendar : store.calendars) {
    for (icalcomponent* item : itemsof(calendar, kind)) {
      const char* itemuid = icalcomponent_get_uid(item);
      if (itemuid == nullptr || wanted != itemuid) continue;
      if (series && icalcomponent_get_first_property(item, ICAL_RECURRENCEID_PROPERTY) != nullptr) continue;
      return {&calendar, item};
    }
  }
  return {};
}

void readfolder(calendarstore& store) {
  const QDir folder(calendarfolder());
  for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name)) {
    icalcomponent* vcalendar = readcalendar(file);
    if (vcalendar == nullptr) continue;
    QString uid = attributetext(vcalendar, kCalendarUid);
    if (uid.isEmpty()) uid = file.completeBaseName();
    if (findcalendar(store, uid) != nullptr) {
      icalcomponent_free(vcalendar);
      continue;
    }
    store.calendars.push_back({file.filePath(), uid, vcalendar, {}});
  }
}

}  // namespace

calendarstore::calendarstore() {
  // libical reports damaged input through its error state; it must never end the program.
  icalerror_set_errors_are_fatal(0);
  if (!calendarservicechosen() || !loadservicecalendars(*this)) readfolder(*this);
  std::stable_sort(calendars.begin(), calendars.end(), [](const storedcalendar& a, const storedcalendar& b) {
    const int order = calendarattribute(a, kCalendarTitle).compare(calendarattribute(b, kCalendarTitle),
                                                                     Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.uid < b.uid;
  });
}

calendarstore::~calendarstore() {
  for (storedcalendar& calendar : calendars) icalcomponent_free(calendar.vcalendar);
}

QString calendarfolder() {
  if (const char* chosen = std::getenv("KV_CALENDAR_DIR"); chosen != nullptr && *chosen != '\0') {
    return QString::fromLocal8Bit(chosen);
  }
  const char* data = std::getenv("XDG_DATA_HOME");
  const QString base = data != nullptr && *data == '/' ? QString::fromLocal8Bit(data)
                                                       : QDir::homePath() + QStringLiteral("/.local/share");
  return base + QStringLiteral("/kestravox/calendars");
}

storedcalendar* findcalendar(calendarstore& store, const QString& uid) {
  for (storedcalendar& calendar : store.calendars) {
    if (calendar.uid == uid) return &calendar;
  }
  return nullptr;
}

storedcalendar& addcalendar(calendarstore& store, const QString& title) {
  icalcomponent* vcalendar = icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT,
                                                 icalproperty_new_prodid("-//Kestravox//Calendar Store//EN"),
                                                 icalproperty_new_version("2.0"), nullptr);
  const QString uid = newuid();
  setattribute(vcalendar, kCalendarUid, uid);
  setattribute(vcalendar, kCalendarTitle, title);
  if (store.service != nullptr) return addservicecalendar(store, uid, vcalendar);
  store.calendars.push_back({calendarfolder() + QLatin1Char('/') + uid + QStringLiteral(".ics"), uid, vcalendar, {}});
  return store.calendars.back();
}

int16_t savecalendar(const storedcalendar& calendar) {
  if (calendar.service != nullptr) return saveservicecalendar(calendar);
  const QString description = QStringLiteral("The calendar \"%1\" could not be saved.")
                                  .arg(calendarattribute(calendar, kCalendarTitle));
  if (!QDir().mkpath(QFileInfo(calendar.path).path())) {
    return calrefused(description, QStringLiteral("Its folder cannot be made."));
  }
  char* libicaltext = icalcomponent_as_ical_string_r(calendar.vcalendar);
  const QByteArray text = writabletext(libicaltext);
  icalmemory_free_buffer(libicaltext);
  QSaveFile file(calendar.path);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
  return written ? kCalDone : calrefused(description, file.errorString());
}

int16_t removecalendar(const storedcalendar& calendar) {
  if (calendar.service != nullptr) return removeservicecalendar(calendar);
  QFile file(calendar.path);
  if (!file.exists() || file.remove()) return kCalDone;
  return calrefused(QStringLiteral("The calendar \"%1\" could not be removed.")
                        .arg(calendarattribute(calendar, kCalendarTitle)),
                    file.errorString());
}

int16_t saveitem(storedcalendar& calendar, icalcomponent* item, int16_t code) {
  if (code != kCalDone) return code;
  stampitem(item);
  return savecalendar(calendar);
}

std::optional<std::vector<storedcalendar*>> calendarsof(calendarstore& store, const std::optional<QString>& uid) {
  std::vector<storedcalendar*> chosen;
  if (uid) {
    storedcalendar* calendar = findcalendar(store, *uid);
    if (calendar == nullptr) return std::nullopt;
    chosen.push_back(calendar);
  } else {
    for (storedcalendar& calendar : store.calendars) chosen.push_back(&calendar);
  }
  return chosen;
}

bool calendarlocked(const storedcalendar& calendar) {
  if (calendar.service != nullptr) return servicecalendarlocked(calendar);
  const QFileInfo file(calendar.path);
  return !QFileInfo(file.path()).isWritable() || (file.exists() && !file.isWritable());
}

QString calendartype(const storedcalendar& calendar) {
  return calendar.service != nullptr ? servicecalendartype(calendar) : QStringLiteral("Local");
}

QString calendarattribute(const storedcalendar& calendar, const char* name) {
  return attributetext(calendar.vcalendar, name);
}

void setcalendarattribute(storedcalendar& calendar, const char* name, const QString& value) {
  setattribute(calendar.vcalendar, name, value);
}

QString newuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

storeditem findtask(calendarstore& store, const QString& uid) {
  return firstitem(store, uid, ICAL_VTODO_COMPONENT, false);
}

storeditem findseries(calendarstore& store, const QString& uid) {
  return firstitem(store, uid, ICAL_VEVENT_COMPONENT, true);
}

std::vector<icalcomponent*> itemsof(const storedcalendar& calendar, icalcomponent_kind kind) {
  std::vector<icalcomponent*> items;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar.vcalendar, kind); c != nullptr;
       c = icalcomponent_get_next_component(calendar.vcalendar, kind)) {
    items.push_back(c);
  }
  return items;
}

void stampitem(icalcomponent* item) {
  icalcomponent_set_dtstamp(item, icaltime_current_time_with_zone(icaltimezone_get_utc_timezone()));
}
