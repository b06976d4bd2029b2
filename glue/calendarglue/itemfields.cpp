// The fields events and tasks share, and moving an item between calendars.
#include "glue/calendarglue/itemfields.h"

#include <vector>

#include <QUrl>

#include "glue/calendarglue/caltime.h"
#include "glue/calendarglue/results.h"
#include "glue/calendarglue/storetext.h"

// Reads and writes the properties of a libical component as Qt texts and as seconds, and adds
// items to calendars or moves them between calendars. The setters clear the old properties of a
// kind before adding the new value, so at most one is left, while the getters look at the first
// alone. Changes stay in memory, in the calendar tree the store owns; moveandsave alone writes
// calendars out, so callers of the other functions have to save.
QString flagtext(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

// Tests whether there is a time, not its value: 0 seconds is a time and gets a date text.
QString timetext(std::optional<double> seconds) { return seconds ? datetext(*seconds) : QString(); }

QString itemtext(icalcomponent* item, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(item, kind);
  icalvalue* value = p != nullptr ? icalproperty_get_value(p) : nullptr;
  // The kind is checked first because a property may hold a value that is not text, which libical
  // must not read as text.
  const char* text = value != nullptr && icalvalue_isa(value) == ICAL_TEXT_VALUE ? icalvalue_get_text(value) : nullptr;
  return enginetext(text);
}

void setitemtext(icalcomponent* item, icalproperty_kind kind, const QString& text) {
  removeproperties(item, kind);
  if (text.isEmpty()) return;
  icalproperty* p = icalproperty_new(kind);
  icalproperty_set_value(p, icalvalue_new_text(storetext(text).constData()));
  icalcomponent_add_property(item, p);
}

QString itemurl(icalcomponent* item) {
  icalproperty* p = icalcomponent_get_first_property(item, ICAL_URL_PROPERTY);
  const char* url = p != nullptr ? icalproperty_get_url(p) : nullptr;
  return url != nullptr ? QString::fromUtf8(url) : QString();
}

int16_t setitemurl(icalcomponent* item, const QString& text) {
  // Checked before anything is removed, so a refused text leaves the old URL in place. Strict mode
  // matters: Qt's default tolerant mode would repair some malformed texts and accept them.
  if (!text.isEmpty() && !QUrl(text, QUrl::StrictMode).isValid()) return kCalBadURL;
  removeproperties(item, ICAL_URL_PROPERTY);
  if (!text.isEmpty()) icalcomponent_add_property(item, icalproperty_new_url(text.toUtf8().constData()));
  return kCalDone;
}

std::optional<double> itemtime(icalcomponent* item, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(item, kind);
  if (p == nullptr) return std::nullopt;
  // Takes the item as well, since a TZID is looked up among the time zones of the calendar around
  // it.
  icaltimetype time = icalproperty_get_datetime_with_component(p, item);
  return secondsof(time);
}

void removeproperties(icalcomponent* item, icalproperty_kind kind) {
  while (icalproperty* p = icalcomponent_get_first_property(item, kind)) {
    // Removing only detaches the property, which then has to be freed here.
    icalcomponent_remove_property(item, p);
    icalproperty_free(p);
  }
}

void setitemtime(icalcomponent* item, icalproperty_kind kind, std::optional<double> seconds, bool date) {
  removeproperties(item, kind);
  if (seconds) additemtime(item, kind, *seconds, date);
}

void additemtime(icalcomponent* item, icalproperty_kind kind, double seconds, bool date) {
  icalproperty* p = icalproperty_new(kind);
  icalproperty_set_value(p, date ? icalvalue_new_date(timeofseconds(seconds, true))
                                 : icalvalue_new_datetime(timeofseconds(seconds, false)));
  icalcomponent_add_property(item, p);
}

int16_t moveandsave(storeditem item, storedcalendar& to) {
  if (&to == item.calendar) return saveitem(to, item.component, kCalDone);
  stampitem(item.component);
  const QByteArray uid = icalcomponent_get_uid(item.component);
  const icalcomponent_kind kind = icalcomponent_isa(item.component);
  // itemsof returns a list of its own, so components can leave the calendar during the loop.
  for (icalcomponent* c : itemsof(*item.calendar, kind)) {
    const char* other = icalcomponent_get_uid(c);
    if (other == nullptr || uid != other) continue;
    icalcomponent_remove_component(item.calendar->vcalendar, c);
    icalcomponent_add_component(to.vcalendar, c);
  }
  // If the second save fails, the item is in both stored calendars rather than in neither.
  if (const int16_t saved = savecalendar(to); saved != kCalDone) return saved;
  return savecalendar(*item.calendar);
}

icalcomponent* additem(storedcalendar& calendar, icalcomponent_kind kind, const QString& title) {
  icalcomponent* item = icalcomponent_new(kind);
  icalcomponent_add_component(calendar.vcalendar, item);
  icalcomponent_set_uid(item, newuid().toUtf8().constData());
  stampitem(item);
  setitemtext(item, ICAL_SUMMARY_PROPERTY, title);
  return item;
}

int16_t refusedwithoutcalendar(const storedcalendar* calendar, const char* what) {
  if (calendar != nullptr) return kCalDone;
  return calrefused(QStringLiteral("The %1 could not be saved.").arg(QLatin1String(what)),
                    QStringLiteral("It belongs to no calendar."));
}
