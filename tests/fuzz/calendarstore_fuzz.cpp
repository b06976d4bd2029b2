// Fuzz entry of the calendar store: any bytes as a calendar file in a calendar folder of its own,
// read through calendarglue's listings (every property of every calendar, event and task) and
// saved back by setting the calendar's title and notes to themselves. The listings answer 0 with
// a string; after the save they are what they were, every property of every item, and the file
// holds none of libical's error notes it did not hold before.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "glue/calendarglue.h"
#include "platform/core/gluelibrary.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

template <class Function>
Function calendarexport(const char* name) {
  const auto found = reinterpret_cast<Function>(GlueLibrarySymbol(LoadGlueLibrary("calendarglue"), name));
  fuzzcheck(found != nullptr);
  return found;
}

#define CALENDAR(name) calendarexport<decltype(&name)>(#name)

// The listing's text; the request's result is checked and released.
template <class Request>
std::u16string takelisting(Request& request, int16_t code) {
  fuzzcheck(code == 0);
  fuzzcheck(GlueKindOf(request.result) == kGlueString);
  std::u16string text(reinterpret_cast<const char16_t*>(GlueStringUnits(request.result)),
                      size_t(GlueStringLength(request.result)));
  GlueRelease(request.result);
  request.result = nullptr;
  return text;
}

struct storelistings {
  std::u16string calendars, events, tasks;
  bool operator==(const storelistings&) const = default;
};

// Lists every item with all its properties (bytes 1 to last), then with none (only the line
// delimiters between items, one more count of the items): both, one after the other.
template <class Request>
std::u16string listwhole(Request& request, int16_t (*list)(Request*), uint8_t last) {
  request.itemdelimiter = ';';
  request.linedelimiter = '\n';
  for (uint8_t byte = 1; byte <= last; ++byte) request.properties[byte - 1] = byte;
  std::u16string whole = takelisting(request, list(&request));
  std::memset(request.properties, 0, sizeof request.properties);
  return whole + u'\0' + takelisting(request, list(&request));
}

// The events are listed over fixed dates (1950 to 2100), not around now: a series finer than daily
// lists differently from one second to the next.
storelistings liststore() {
  CalendarRequest calendars{};
  calendars.typefilter = 10002;
  CalEventRequest events{};
  events.start = GlueDateCreate(-1609459200);
  events.end = GlueDateCreate(3124137600);
  CalTaskRequest tasks{};
  storelistings listings{listwhole(calendars, CALENDAR(GetCalendars), 6),
                         listwhole(events, CALENDAR(GetCalendarEventsInDateRange), 17),
                         listwhole(tasks, CALENDAR(GetCalendarTasks), 12)};
  GlueRelease(events.start);
  GlueRelease(events.end);
  return listings;
}

// Sets a calendar text to what it reads.
void setitself(GlueRef uid, int16_t property) {
  GlueRef value = nullptr;
  fuzzcheck(CALENDAR(GetCalendarProperty)(uid, property, &value) == 0);
  fuzzcheck(CALENDAR(SetCalendarProperty)(uid, property, value) == 0);
  GlueRelease(value);
}

bool holdserrornotes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  return text.find("X-LIC-ERROR") != std::string::npos;
}

}  // namespace

int fuzzcalendarstore(const std::uint8_t* data, std::size_t size) {
  const std::string folder = fuzzfolder() + "/calendars";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/fuzz.ics", std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);
  setenv("KV_CALENDAR_DIR", folder.c_str(), 1);

  const storelistings before = liststore();
  const bool notesbefore = holdserrornotes(folder + "/fuzz.ics");
  CalendarRequest ids{};
  ids.typefilter = 10002;
  ids.properties[0] = 2;
  GlueRef uid = nullptr;
  if (CALENDAR(GetCalendars)(&ids) == 0 && GlueStringLength(ids.result) > 0) std::swap(uid, ids.result);
  GlueRelease(ids.result);
  if (uid != nullptr) {
    for (const int16_t text : {4203, 4204}) setitself(uid, text);
    fuzzcheck(liststore() == before);
    fuzzcheck(notesbefore || !holdserrornotes(folder + "/fuzz.ics"));
    GlueRelease(uid);
  }
  unsetenv("KV_CALENDAR_DIR");
  return 0;
}
