// The tolerant date and time reader over the words of two locales, with a fixed today.
#include "values/dateparse.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/datewords.h"

namespace {

datewords englishwords() {
  datewords w{{"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
               "November", "December"},
              {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
              {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
              {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
              "AM",
              "PM",
              {'m', 'd', 'y'}};
  return w;
}

// German in Mac Roman: "M\x8arz" is the month with an a-umlaut; short names end in a full stop.
datewords germanwords() {
  datewords w{{"Januar", "Februar", "M\x8arz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
               "November", "Dezember"},
              {"Jan.", "Feb.", "M\x8arz", "Apr.", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."},
              {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
              {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."},
              "AM",
              "PM",
              {'d', 'm', 'y'}};
  return w;
}

const LongDateRec kToday{2026, 12, 17, 21, 48, 56, 5};

// The text's instant as calendar fields, or "not a date".
std::string parsed(const std::string& text, const datewords& words) {
  SInt64 seconds = 0;
  if (parsedatetime(text, words, kToday, &seconds) != 0) return "not a date";
  const LongDateRec d = LongSecondsToDate(seconds);
  char out[64];
  std::snprintf(out, sizeof out, "%lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)d.year, (long long)d.month,
                (long long)d.day, (long long)d.hour, (long long)d.minute, (long long)d.second);
  return out;
}

TEST(DateParse, EnglishTexts) {
  const datewords words = englishwords();
  const std::pair<const char*, const char*> cases[] = {
      {"12/17/26", "2026-12-17 00:00:00"},
      {"12/17/2026", "2026-12-17 00:00:00"},
      {"2026-12-17", "2026-12-17 00:00:00"},
      {"12/17", "2026-12-17 00:00:00"},
      {"Thursday, December 17, 2026", "2026-12-17 00:00:00"},
      {"Thu, Dec 17, 2026", "2026-12-17 00:00:00"},
      {"december 17 2026", "2026-12-17 00:00:00"},
      {"17 Dec 2026", "2026-12-17 00:00:00"},
      {"Dec. 17, 2026", "2026-12-17 00:00:00"},
      {"Thursday, December 17, 2026 9:48 PM", "2026-12-17 21:48:00"},
      {"12/17/26 21:48:56", "2026-12-17 21:48:56"},
      {"9:48 PM 12/17/26", "2026-12-17 21:48:00"},
      {"9:48:56 pm", "2026-12-17 21:48:56"},
      {"12:05 AM", "2026-12-17 00:05:00"},
      {"12:05 PM", "2026-12-17 12:05:00"},
      {"9 PM", "2026-12-17 21:00:00"},
      {"  3/1/24", "2024-03-01 00:00:00"},
      // Two-digit years land within fifty years of this one.
      {"1/1/76", "2076-01-01 00:00:00"},
      {"1/1/77", "1977-01-01 00:00:00"},
      {"2/29/24", "2024-02-29 00:00:00"},
  };
  for (const auto& [text, instant] : cases) EXPECT_EQ(parsed(text, words), instant) << text;
}

TEST(DateParse, GermanOrderAndNames) {
  const datewords words = germanwords();
  EXPECT_EQ(parsed("17.12.26", words), "2026-12-17 00:00:00");
  EXPECT_EQ(parsed("Donnerstag, 17. Dezember 2026", words), "2026-12-17 00:00:00");
  EXPECT_EQ(parsed("3. m\x8arz 2026 14:05", words), "2026-03-03 14:05:00");
  EXPECT_EQ(parsed("17. Dez. 2026", words), "2026-12-17 00:00:00");
}

TEST(DateParse, TextsThatAreNoDateOrTime) {
  const datewords words = englishwords();
  const char* cases[] = {
      "",        "hello",          "Thursday",      "12/17/26 tomorrow", "13/1/26",       "2/30/26",
      "25:00",   "9:61",           "13 PM",         "0 AM",              "12/17/26 9:48 PM later",
      "9",       "December",       "1234567890/1/1", "12//",             "9:48 PM 9:48 PM",
      "1/2/2026 Dec 5",  // a month name after three numbers
  };
  for (const char* text : cases) EXPECT_EQ(parsed(text, words), "not a date") << text;
}

}  // namespace
