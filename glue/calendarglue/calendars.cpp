// The calendar exports: listing, reading, changing, making and removing calendars.
#include "glue/calendarglue.h"

#include <array>
#include <string>

#include "glue/calendarglue/colours.h"
#include "glue/calendarglue/fieldtables.h"
#include "glue/calendarglue/gluetext.h"
#include "glue/calendarglue/icsstore.h"
#include "glue/calendarglue/results.h"
#include "glue/common/sharedexports.h"
#include "platform/core/macroman.h"

namespace {

// Answers the calendar calls, where each export builds its own calendarstore, finds calendars in
// it and turns their attributes into text or back. Listings and single reads share fieldtext, so a
// property reads the same either way. Changes are made to the loaded calendar first and handed to
// savecalendar last, so an early return leaves nothing saved. Outcomes are result codes, except in
// GetCalendarUUIDFromName, which returns 1 for found and 0 otherwise.
enum class calendarfield { title, uid, type, colour, locked, notes };

constexpr std::array kCalendarListing = {calendarfield::title,  calendarfield::uid,    calendarfield::type,
                                         calendarfield::colour, calendarfield::locked, calendarfield::notes};

// The flag marks what SetCalendarProperty may write: colour, title and notes. A property made
// settable here also needs its own case in that method's switch, or the save goes ahead without
// the change.
constexpr std::array<numberedfield<calendarfield>, 6> kCalendarNumbers = {{
    {2205, calendarfield::type, false},
    {4063, calendarfield::locked, false},
    {4079, calendarfield::colour, true},
    {4203, calendarfield::title, true},
    {4204, calendarfield::notes, true},
    {4327, calendarfield::uid, false},
}};

struct typefilter {
  int16_t number;
  const char* type;  // null: every calendar
};

// The names are compared with the text calendartype returns, ignoring case, so they must match its
// spelling.
constexpr std::array<typefilter, 7> kTypeFilters = {{
    {10002, nullptr},
    {10014, "Local"},
    {11020, "Birthday"},
    {11087, "CalDAV"},
    {11116, "Exchange"},
    {11166, "IMAP"},
    {11359, "Subscription"},
}};
// Must stay equal to the Exchange entry's number above, as GetCalendars compares the chosen entry
// with it.
constexpr int16_t kExchangeFilter = 11116;

// Colour is converted from its stored form and comes out empty if that form is malformed; locked
// is worked out as the word true or false.
QString fieldtext(const storedcalendar& calendar, calendarfield field) {
  switch (field) {
    case calendarfield::title: return calendarattribute(calendar, kCalendarTitle);
    case calendarfield::uid: return calendar.uid;
    case calendarfield::type: return calendartype(calendar);
    case calendarfield::colour: return colourtext(calendarattribute(calendar, kCalendarColour));
    case calendarfield::locked: return calendarlocked(calendar) ? QStringLiteral("true") : QStringLiteral("false");
    case calendarfield::notes: return calendarattribute(calendar, kCalendarNotes);
  }
  return {};
}

// Appends to the text already in out, which lets GetCalendars build its list in one string. On
// false the callers give up with kCalBadText and leave the request's result unset.
bool writecalendar(QString& out, const CalendarRequest& request, const storedcalendar& calendar) {
  return writeitem(out, request.properties, macromanchar(request.itemdelimiter), kCalendarListing,
                   [&](calendarfield field) { return fieldtext(calendar, field); });
}

// The colour value as the stored form; none for text that is no colour or no Mac Roman.
std::optional<QString> colourofvalue(GlueRef value) {
  std::string macroman;
  const QString text = gluetext(value);
  if (text.size() > 255 || !UTF16ToMacRoman(text.toStdU16String(), &macroman)) return std::nullopt;
  return colourfromtext(text);
}

}  // namespace

extern "C" {

int16_t GetCalendars(CalendarRequest* request) {
  QString text;
  const typefilter* filter = nullptr;
  for (const typefilter& entry : kTypeFilters) {
    if (entry.number == request->typefilter) filter = &entry;
  }
  // An unlisted filter number is refused rather than taken as every calendar, which has its own
  // number, 10002.
  if (filter == nullptr) return kCalBadText;
  if (filter->number == kExchangeFilter && !RunningOnCarbonXdotsix()) return kCalTooOld;
  calendarstore store;
  bool first = true;
  for (const storedcalendar& calendar : store.calendars) {
    if (filter->type != nullptr && calendartype(calendar).compare(QLatin1String(filter->type), Qt::CaseInsensitive) != 0) {
      continue;
    }
    // The delimiter goes before each calendar after the first one written, not the first one in
    // the store, so calendars the filter skips leave no stray delimiters. With no match the text
    // stays empty and the call still succeeds.
    if (!first) text += macromanchar(request->linedelimiter);
    first = false;
    if (!writecalendar(text, *request, calendar)) return kCalBadText;
  }
  request->result = newgluestring(text);
  return kCalDone;
}

int16_t GetCalendarWithUUID(CalendarRequest* request) {
  QString text;
  calendarstore store;
  const storedcalendar* calendar = findcalendar(store, gluetext(request->uid));
  if (calendar == nullptr) return kCalNoCalendar;
  if (!writecalendar(text, *request, *calendar)) return kCalBadText;
  request->result = newgluestring(text);
  return kCalDone;
}

// The name is both input and output: on a match the uid replaces it, otherwise it stays untouched.
// Titles are compared ignoring case, and of several equal ones the first in store order wins.
int16_t GetCalendarUUIDFromName(GlueRef* name) {
  if (name == nullptr) return 0;
  calendarstore store;
  const QString wanted = gluetext(*name);
  for (const storedcalendar& calendar : store.calendars) {
    if (calendarattribute(calendar, kCalendarTitle).compare(wanted, Qt::CaseInsensitive) != 0) continue;
    GlueRelease(*name);
    *name = newgluestring(calendar.uid);
    return 1;
  }
  return 0;
}

// A null value pointer turns the call into a test that the calendar exists. An unknown property
// number still returns kCalDone, with the value set to null.
int16_t GetCalendarProperty(GlueRef uid, int16_t property, GlueRef* value) {
  calendarstore store;
  const storedcalendar* calendar = findcalendar(store, gluetext(uid));
  if (calendar == nullptr) return kCalNoCalendar;
  if (value != nullptr) {
    const auto entry = fieldofnumber(kCalendarNumbers, property);
    *value = entry ? newgluestring(fieldtext(*calendar, entry->field)) : nullptr;
  }
  return kCalDone;
}

// A number outside the table, or of a property that cannot be set, saves the calendar unchanged.
int16_t SetCalendarProperty(GlueRef uid, int16_t property, GlueRef value) {
  calendarstore store;
  storedcalendar* calendar = findcalendar(store, gluetext(uid));
  if (calendar == nullptr) return kCalNoCalendar;
  const auto entry = fieldofnumber(kCalendarNumbers, property);
  if (entry && entry->settable) {
    switch (entry->field) {
      case calendarfield::colour: {
        const std::optional<QString> colour = colourofvalue(value);
        // Leaves before savecalendar, so text that is no colour changes nothing in the store.
        if (!colour) return kCalBadText;
        setcalendarattribute(*calendar, kCalendarColour, *colour);
        break;
      }
      case calendarfield::title: setcalendarattribute(*calendar, kCalendarTitle, gluetext(value)); break;
      case calendarfield::notes: setcalendarattribute(*calendar, kCalendarNotes, gluetext(value)); break;
      default: break;
    }
  }
  return savecalendar(*calendar);
}

int16_t CreateCalendar(CalendarRequest* request) {
  calendarstore store;
  storedcalendar& calendar = addcalendar(store, gluetext(request->title));
  // Bit 0 of the flags says that a colour was given; without it the colour attribute is not set
  // here. Parts above 255 are capped, so 300 is stored as ff, because storedcolour needs two hex
  // digits for each part.
  if (request->flags & 1) {
    setcalendarattribute(calendar, kCalendarColour,
                         storedcolour(std::min<unsigned>(request->red, 255), std::min<unsigned>(request->green, 255),
                                      std::min<unsigned>(request->blue, 255)));
  }
  setcalendarattribute(calendar, kCalendarNotes, gluetext(request->notes));
  // The uid is handed out only after the save succeeded, so a caller never gets one for a calendar
  // that was not kept.
  if (const int16_t saved = savecalendar(calendar); saved != kCalDone) return saved;
  request->result = newgluestring(calendar.uid);
  return kCalDone;
}

int16_t DeleteCalendar(GlueRef uid) {
  calendarstore store;
  const storedcalendar* calendar = findcalendar(store, gluetext(uid));
  return calendar != nullptr ? removecalendar(*calendar) : kCalNoCalendar;
}

}  // extern "C"
