// Fuzz entry of the calendar store: any bytes as a calendar file in a calendar folder of its own,
// read through calendarglue's listings (every property of every calendar, event and task) and
// saved back. The listings answer 0 with a string; a file read as a calendar still reads as one
// after the save, with as many events and tasks.
#include <cstring>
#include <filesystem>
#include <fstream>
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

struct storecounts {
  std::u16string calendars, events, tasks;  // empty items: one line delimiter between two items
  bool operator==(const storecounts&) const = default;
};

// Lists every item with all its properties (bytes 1 to last), then with none: the second text is
// only the line delimiters between items, which a save must keep.
template <class Request>
std::u16string listwhole(Request& request, int16_t (*list)(Request*), uint8_t last) {
  request.itemdelimiter = ';';
  request.linedelimiter = '\n';
  for (uint8_t byte = 1; byte <= last; ++byte) request.properties[byte - 1] = byte;
  takelisting(request, list(&request));
  std::memset(request.properties, 0, sizeof request.properties);
  return takelisting(request, list(&request));
}

storecounts liststore() {
  CalendarRequest calendars{};
  calendars.typefilter = 10002;
  CalEventRequest events{};
  CalTaskRequest tasks{};
  return {listwhole(calendars, CALENDAR(GetCalendars), 6), listwhole(events, CALENDAR(GetCalendarEvents), 17),
          listwhole(tasks, CALENDAR(GetCalendarTasks), 12)};
}

}  // namespace

int fuzzcalendarstore(const std::uint8_t* data, std::size_t size) {
  const std::string folder = fuzzfolder() + "/calendars";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/fuzz.ics", std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);
  setenv("KV_CALENDAR_DIR", folder.c_str(), 1);

  const storecounts before = liststore();
  CalendarRequest ids{};
  ids.typefilter = 10002;
  ids.properties[0] = 2;
  GlueRef uid = nullptr;
  if (CALENDAR(GetCalendars)(&ids) == 0 && GlueStringLength(ids.result) > 0) std::swap(uid, ids.result);
  GlueRelease(ids.result);
  if (uid != nullptr) {
    GlueRef title = GlueStringCreate(reinterpret_cast<const uint16_t*>(u"Saved"), 5);
    fuzzcheck(CALENDAR(SetCalendarProperty)(uid, 4203, title) == 0);
    fuzzcheck(liststore() == before);
    GlueRelease(title);
    GlueRelease(uid);
  }
  unsetenv("KV_CALENDAR_DIR");
  return 0;
}
