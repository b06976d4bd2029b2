// Alarms of events and tasks (VALARM): set from alarm records, removed by index, written as text.
#include "glue/calendarglue/alarms.h"

#include <array>
#include <cmath>
#include <limits>

#include <QStringList>
#include <QUrl>

#include "glue/calendarglue/caltime.h"
#include "glue/calendarglue/gluetext.h"
#include "glue/calendarglue/itemfields.h"
#include "glue/calendarglue/results.h"
#include "glue/calendarglue/sounds.h"
#include "glue/calendarglue/storetext.h"
#include "glue/common/sharedexports.h"

namespace {

// Turns alarm records into VALARM components under an event or task, and turns those components
// back into readable text. Setting an alarm fills in the action first and the trigger only if that
// succeeded, and a new alarm joins its item last. Deletion and listing use the same alarmsof
// order, so a 1-based index counts alarms in the order the text shows them. The numbers here are
// the record's action values, which setaction maps to iCalendar actions.
enum : int16_t {
  kOpenFileAction = 2130,
  kRunScriptAction = 11322,
  kEmailAction = 2181,
  kSoundAction = 3192,
  kDisplayAction = 11084,
};

struct triggerunit {
  long long seconds;
  const char* one;
  const char* many;
};

// Largest first: a trigger is written in the largest unit that divides it.
constexpr std::array<triggerunit, 4> kTriggerUnits = {{
    {86400, "day", "days"},
    {3600, "hour", "hours"},
    {60, "minute", "minutes"},
    {1, "second", "seconds"},
}};

// Removing the same kind first keeps an edited alarm from gathering duplicates. The component owns
// the property afterwards.
void replaceproperty(icalcomponent* component, icalproperty* property) {
  removeproperties(component, icalproperty_isa(property));
  icalcomponent_add_property(component, property);
}

// What the alarm shows or mails: the item's title (alarms of these kinds must describe themselves).
void describe(icalcomponent* alarm, icalcomponent* item) {
  const QByteArray title = storetext(itemtext(item, ICAL_SUMMARY_PROPERTY));
  replaceproperty(alarm, icalproperty_new_description(title.constData()));
}

// The attachment is reference-counted: the property holds its own reference, so the one made here
// is dropped at the end.
void attach(icalcomponent* alarm, const QString& url) {
  icalattach* attachment = icalattach_new_from_url(url.toUtf8().constData());
  replaceproperty(alarm, icalproperty_new_attach(attachment));
  icalattach_unref(attachment);
}

// An attachment may hold inline data instead of a URL; that, like a missing one, gives an empty
// string.
QString attachedurl(icalcomponent* alarm) {
  icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_ATTACH_PROPERTY);
  icalattach* attachment = p != nullptr ? icalproperty_get_attach(p) : nullptr;
  return attachment != nullptr && icalattach_get_is_url(attachment)
             ? QString::fromUtf8(icalattach_get_url(attachment))
             : QString();
}

// Each case checks its input before it replaces any property, so a bad URL, address, sound or
// action number leaves an existing alarm as it was. The item is passed separately because a new
// alarm has no parent yet from which to take the title.
int16_t setaction(icalcomponent* alarm, icalcomponent* item, const CalAlarmRecord& record) {
  switch (record.action) {
    case kOpenFileAction:
    case kRunScriptAction: {
      const QString text = handletext(record.url);
      if (text.isEmpty() || !QUrl(text, QUrl::StrictMode).isValid()) return kCalBadURL;
      replaceproperty(alarm, icalproperty_new_action(ICAL_ACTION_PROCEDURE));
      attach(alarm, text);
      return kCalDone;
    }
    case kEmailAction: {
      const QString address = pascaltext(record.name).toLower();
      // The check takes a glue string, so a temporary one is made and released before either
      // outcome returns.
      GlueRef text = newgluestring(address);
      const bool valid = NSStringIsValidEmail(text) != 0;
      GlueRelease(text);
      if (!valid) return kCalBadAddress;
      replaceproperty(alarm, icalproperty_new_action(ICAL_ACTION_EMAIL));
      replaceproperty(alarm, icalproperty_new_attendee(("mailto:" + address).toUtf8().constData()));
      replaceproperty(alarm, icalproperty_new_summary(storetext(itemtext(item, ICAL_SUMMARY_PROPERTY)).constData()));
      describe(alarm, item);
      return kCalDone;
    }
    case kSoundAction: {
      const QString file = soundfile(pascaltext(record.name));
      if (file.isEmpty()) return kCalNoSound;
      replaceproperty(alarm, icalproperty_new_action(ICAL_ACTION_AUDIO));
      attach(alarm, QUrl::fromLocalFile(file).toString());
      return kCalDone;
    }
    case kDisplayAction:
      replaceproperty(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
      describe(alarm, item);
      return kCalDone;
    default: return kCalBadNumber;
  }
}

// A nonzero absolute time wins over the relative one. Otherwise the time stays null, which is how
// triggertext later knows to read the duration.
void settrigger(icalcomponent* alarm, const CalAlarmRecord& record) {
  icaltriggertype trigger{};
  trigger.time = icaltime_null_time();
  trigger.duration = icaldurationtype_null_duration();
  if (record.absolutetrigger != 0) {
    trigger.time = timeofseconds(record.absolutetrigger, false);
  } else {
    constexpr double kLimit = std::numeric_limits<int>::max();
    // The fraction is dropped towards zero, so -90.5 becomes -90, and NaN counts as 0. Clamping
    // comes before the cast because converting an out-of-range double to int is undefined.
    const double seconds = std::isnan(record.relativetrigger) ? 0 : std::trunc(record.relativetrigger);
    trigger.duration = icaldurationtype_from_int(int(std::clamp(seconds, -kLimit, kLimit)));
  }
  replaceproperty(alarm, icalproperty_new_trigger(trigger));
}

// An alarm with no action, or one of another kind, gives an empty string.
QString actiontext(icalcomponent* alarm) {
  icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
  switch (action != nullptr ? icalproperty_get_action(action) : ICAL_ACTION_NONE) {
    case ICAL_ACTION_DISPLAY: return QStringLiteral("display dialog");
    case ICAL_ACTION_EMAIL: {
      icalproperty* attendee = icalcomponent_get_first_property(alarm, ICAL_ATTENDEE_PROPERTY);
      QString address = attendee != nullptr ? QString::fromUtf8(icalproperty_get_attendee(attendee)) : QString();
      // Seven characters is the length of the "mailto:" prefix that setaction puts before the
      // address.
      if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) address.remove(0, 7);
      return QStringLiteral("send email to ") + address;
    }
    case ICAL_ACTION_AUDIO: return QStringLiteral("display dialog with sound ") + soundname(attachedurl(alarm));
    case ICAL_ACTION_PROCEDURE: {
      const QString url = attachedurl(alarm);
      // Scripts and files are both stored as procedure alarms, so only the path's ending tells
      // them apart: a URL ending in "/tools/run.scpt" reads "run script run.scpt".
      const bool script = QUrl(url).path().endsWith(QLatin1String(".scpt"), Qt::CaseInsensitive);
      const QString file = url.section(QLatin1Char('/'), -1);
      return (script ? QStringLiteral("run script ") : QStringLiteral("open file ")) + file;
    }
    default: return {};
  }
}

// Negative seconds lie before the item's time. For example, -5400 is too small for days and leaves
// 1800 over in hours, so it becomes "90 minutes before"; -86400 becomes "1 day before".
QString relativetext(long long seconds) {
  if (seconds == 0) return QStringLiteral("0 minutes before");
  // Negating in unsigned arithmetic avoids overflow for the most negative value.
  const unsigned long long magnitude = seconds < 0 ? 0ull - (unsigned long long)seconds : (unsigned long long)seconds;
  for (const triggerunit& unit : kTriggerUnits) {
    if (magnitude < (unsigned long long)unit.seconds || magnitude % (unsigned long long)unit.seconds != 0) continue;
    const unsigned long long count = magnitude / (unsigned long long)unit.seconds;
    return QStringLiteral("%1 %2 %3")
        .arg(count)
        .arg(QLatin1String(count == 1 ? unit.one : unit.many))
        .arg(QLatin1String(seconds < 0 ? "before" : "after"));
  }
  // Not reached by a nonzero value, since the one-second unit divides every magnitude.
  return {};
}

// An alarm without a trigger reads as "0 minutes before". An absolute time that can't be converted
// is shown as second 0, the reference date.
QString triggertext(icalcomponent* alarm) {
  icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
  if (p == nullptr) return relativetext(0);
  const icaltriggertype trigger = icalproperty_get_trigger(p);
  if (!icaltime_is_null_time(trigger.time)) return datetext(secondsof(trigger.time).value_or(0));
  return relativetext(icaldurationtype_as_int(trigger.duration));
}

}  // namespace

// Collecting the pointers first lets callers remove alarms without disturbing the library's
// iteration, whose position is kept inside the item. The alarms still belong to the item.
std::vector<icalcomponent*> alarmsof(icalcomponent* item) {
  std::vector<icalcomponent*> alarms;
  for (icalcomponent* a = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); a != nullptr;
       a = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT)) {
    alarms.push_back(a);
  }
  return alarms;
}

// Index 0 builds a new alarm and index 1 edits alarms[0]; a negative index or one past the count
// gives kCalNoAlarm.
int16_t setalarm(icalcomponent* item, int16_t index, const CalAlarmRecord& record) {
  const std::vector<icalcomponent*> alarms = alarmsof(item);
  if (index < 0 || size_t(index) > alarms.size()) return kCalNoAlarm;
  icalcomponent* alarm = index == 0 ? icalcomponent_new(ICAL_VALARM_COMPONENT) : alarms[size_t(index) - 1];
  int16_t code = setaction(alarm, item, record);
  if (code == kCalDone) settrigger(alarm, record);
  if (index == 0) {
    // The item takes ownership only of a finished alarm. After a failure the new one is freed,
    // leaving the item unchanged.
    if (code == kCalDone) icalcomponent_add_component(item, alarm);
    else icalcomponent_free(alarm);
  }
  return code;
}

// Index 0 deletes all alarms, but an item with none still gives kCalNoAlarm.
int16_t deletealarms(icalcomponent* item, int16_t index) {
  const std::vector<icalcomponent*> alarms = alarmsof(item);
  if (alarms.empty() || index < 0 || size_t(index) > alarms.size()) return kCalNoAlarm;
  for (size_t i = 0; i < alarms.size(); ++i) {
    // With index 2 and three alarms, only i = 1 gets past this test.
    if (index != 0 && i != size_t(index) - 1) continue;
    // Detaching comes before freeing, so the item never keeps a pointer to a freed alarm.
    icalcomponent_remove_component(item, alarms[i]);
    icalcomponent_free(alarms[i]);
  }
  return kCalDone;
}

// Entries are joined by a bare comma, and an item without alarms gives an empty string.
QString alarmstext(icalcomponent* item) {
  QStringList entries;
  for (icalcomponent* alarm : alarmsof(item)) entries << actiontext(alarm) + QLatin1Char(' ') + triggertext(alarm);
  return entries.join(QLatin1Char(','));
}
