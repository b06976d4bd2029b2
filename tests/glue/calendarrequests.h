// The calendar exports as the calendar suites call them: calendarglue loaded from the glue folder,
// its exports bound by name, and requests that make calendars, events and tasks and list them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "glue/calendarglue.h"
#include "glue/common/sharedexports.h"
#include "tests/glue/gluetesting.h"

#define CALENDAR(name) exported<decltype(&name)>("calendarglue", #name)

inline constexpr double kDay = 86400;
// 2026-03-02 00:00 UTC, a Monday.
inline constexpr double kMonday = 794102400;

inline std::string utf8(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A calendar file's whole text, as the store left it.
inline std::string filetext(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string takeresult(GlueRef& result) {
  const std::string text = result != nullptr ? utf8(textof(result)) : "<none>";
  GlueRelease(result);
  result = nullptr;
  return text;
}

template <size_t N>
void setbytes(uint8_t (&field)[N], std::initializer_list<uint8_t> bytes) {
  std::memset(field, 0, N);
  std::copy(bytes.begin(), bytes.end(), field);
}

inline void setname(CalAlarmRecord& alarm, std::string_view name) {
  alarm.name[0] = uint8_t(name.size());
  std::memcpy(alarm.name + 1, name.data(), name.size());
}

class CalendarRequests : public ::testing::Test {
 protected:
  std::string newcalendar(std::u16string_view title, bool red = false) {
    CalendarRequest request{};
    ownedvalue name(string(title));
    request.title = name.get();
    request.flags = red ? 1 : 0;
    request.red = 255;
    EXPECT_EQ(CALENDAR(CreateCalendar)(&request), 0);
    return takeresult(request.result);
  }

  std::string calendarproperty(const std::string& uid, int16_t property) {
    ownedvalue id(string(std::u16string(uid.begin(), uid.end())));
    GlueRef value = nullptr;
    EXPECT_EQ(CALENDAR(GetCalendarProperty)(id.get(), property, &value), 0);
    return takeresult(value);
  }

  // A new event of the calendar from start for an hour; its id.
  std::string newevent(const std::string& calendar, std::u16string_view title, double start,
                       const CalRecurrenceRecord* recurrence = nullptr) {
    CalEventRequest request{};
    ownedvalue id(value(calendar)), name(string(title)), from(GlueDateCreate(start)), to(GlueDateCreate(start + 3600));
    request.calendar = id.get();
    request.title = name.get();
    request.start = from.get();
    request.end = to.get();
    if (recurrence != nullptr) request.recurrence = *recurrence;
    EXPECT_EQ(CALENDAR(CreateCalEvent)(&request), 0);
    return takeresult(request.result);
  }

  // A new event from start for an hour that repeats daily, count times in all; its id.
  std::string newdailyevent(const std::string& calendar, std::u16string_view title, double start, int32_t count) {
    CalRecurrenceRecord daily{};
    daily.kind = 11071;
    daily.interval = 1;
    daily.occurrences = count;
    return newevent(calendar, title, start, &daily);
  }

  std::string newtask(const std::string& calendar, std::u16string_view title, GlueRef due = nullptr,
                      uint8_t priority = 0) {
    CalTaskRequest request{};
    ownedvalue id(value(calendar)), name(string(title));
    request.calendar = id.get();
    request.title = name.get();
    request.date = due;
    request.priority = priority;
    EXPECT_EQ(CALENDAR(CreateCalTask)(&request), 0);
    return takeresult(request.result);
  }

  std::string eventproperty(const std::string& uid, GlueRef occurrence, int16_t property) {
    ownedvalue id(value(uid));
    GlueRef text = nullptr;
    EXPECT_EQ(CALENDAR(GetEventProperty)(id.get(), occurrence, property, nullptr, nullptr, &text), 0);
    return takeresult(text);
  }

  std::string taskproperty(const std::string& uid, int16_t property) {
    ownedvalue id(value(uid));
    GlueRef text = nullptr;
    EXPECT_EQ(CALENDAR(GetTaskProperty)(id.get(), property, nullptr, nullptr, &text), 0);
    return takeresult(text);
  }

  // The events from..to as lines of the property bytes, items split by ';'.
  std::string eventsbetween(double from, double to, std::initializer_list<uint8_t> bytes) {
    CalEventRequest request{};
    ownedvalue start(GlueDateCreate(from)), end(GlueDateCreate(to));
    request.start = start.get();
    request.end = end.get();
    request.itemdelimiter = ';';
    request.linedelimiter = '\n';
    setbytes(request.properties, bytes);
    EXPECT_EQ(CALENDAR(GetCalendarEventsInDateRange)(&request), 0);
    return takeresult(request.result);
  }

  // The calendars' listing of those property bytes, items split by ','.
  std::string calendarsof(std::initializer_list<uint8_t> bytes) {
    CalendarRequest request{};
    request.typefilter = 10002;
    request.itemdelimiter = ',';
    setbytes(request.properties, bytes);
    EXPECT_EQ(CALENDAR(GetCalendars)(&request), 0);
    return takeresult(request.result);
  }

  static GlueRef value(const std::string& text) { return string(std::u16string(text.begin(), text.end())); }
};
