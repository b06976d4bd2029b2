// calendarglue's calendar store as a host reaches it: the library loaded from the glue folder,
// its exports bound by name, over a fresh calendar folder for each test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "glue/calendarglue.h"
#include "glue/common/sharedexports.h"
#include "platform/core/memory.h"
#include "tests/glue/calendarrequests.h"
#include "tests/glue/gluetesting.h"
#include "tests/support/tempdir.h"

namespace {

// Drives the calendar store through its exported functions and checks both the answered text and
// the .ics files behind it. The fixture points KV_CALENDAR_DIR at a folder of its own, so a test
// sees just the calendars it made or wrote there. A typical test makes a calendar, puts events or
// tasks in it by the calendar's id, changes them by property number, and reads them back through a
// helper or a request whose result takeresult collects. Several tests write a file by hand first,
// to fix what the store must read and what a save must keep. The last test stands apart from the
// fixture and finds the store with the variable unset.
class CalendarStoreTest : public CalendarRequests {
 protected:
  // The body runs after the members are built, so folder already exists when its path goes into
  // the environment. The setting has to precede the test's first call to the store.
  CalendarStoreTest() { setenv("KV_CALENDAR_DIR", folder.path().c_str(), 1); }
  // This runs before folder is destroyed, so the variable never names a removed folder. It also
  // drops the other path that RefusedSavesReportWhy sets.
  ~CalendarStoreTest() override { unsetenv("KV_CALENDAR_DIR"); }

  // A calendar made by the store has its id as file name, so newcalendar's answer fits here. For a
  // file written by hand, pass the file's own name instead: "twice" below holds the calendar whose
  // id is "one\rtwo".
  std::string calendarfile(const std::string& calendar) const { return filetext(folder.file(calendar + ".ics")); }

  TempDir folder;
};

TEST_F(CalendarStoreTest, ColoursReadAndWriteAsThreeComponents) {
  const std::string red = newcalendar(u"Red", true);
  EXPECT_EQ(calendarproperty(red, 4079), "255:0:0");
  EXPECT_NE(calendarfile(red).find("X-KESTRAVOX-COLOR:#ff0000"), std::string::npos);
  ownedvalue id(value(red));
  const auto set = CALENDAR(SetCalendarProperty);
  // Each text breaks one rule: a component above 255, two components, four, a letter, an empty
  // component, a negative one. All are refused with 3, and the read after the loop shows that no
  // part of a refused text was taken.
  for (const char* bad : {"256:0:0", "1:2", "1:2:3:4", "a:0:0", ":0:0", "-1:0:0"}) {
    ownedvalue text(value(bad));
    EXPECT_EQ(set(id.get(), 4079, text.get()), 3) << bad;
  }
  EXPECT_EQ(calendarproperty(red, 4079), "255:0:0");
  // The colour goes to another value and back, so the final 255:0:0 comes from a write and is not
  // just the colour the calendar began with.
  ownedvalue green(value("0:128:0")), pure(value("255:0:0"));
  EXPECT_EQ(set(id.get(), 4079, green.get()), 0);
  EXPECT_EQ(calendarproperty(red, 4079), "0:128:0");
  EXPECT_EQ(set(id.get(), 4079, pure.get()), 0);
  EXPECT_EQ(calendarproperty(red, 4079), "255:0:0");
  EXPECT_EQ(calendarproperty(red, 2205), "Local");
  EXPECT_EQ(calendarproperty(red, 4063), "false");
  EXPECT_EQ(calendarproperty(red, 4204), "");
  // The variable starts non-null so that the null afterwards proves the call wrote it. An unknown
  // property number is no error here: the code is 0 and the result is null.
  GlueRef none = reinterpret_cast<GlueRef>(1);
  EXPECT_EQ(CALENDAR(GetCalendarProperty)(id.get(), 1234, &none), 0);
  EXPECT_EQ(none, nullptr);
}

TEST_F(CalendarStoreTest, CalendarsListAsLinesWithoutATrailingDelimiter) {
  // "home" is made second and would sort after "Work" by character code, yet it is expected first:
  // the list is ordered by name without regard to case.
  const std::string work = newcalendar(u"Work"), home = newcalendar(u"home");
  CalendarRequest request{};
  request.typefilter = 10002;
  request.itemdelimiter = ',';
  request.linedelimiter = '\r';
  // Byte 1 asks for the name and byte 2 for the id, and the fields come in that order. The item
  // delimiter stands between fields, the line delimiter between calendars.
  setbytes(request.properties, {1, 2});
  ASSERT_EQ(CALENDAR(GetCalendars)(&request), 0);
  EXPECT_EQ(takeresult(request.result), "home," + home + "\rWork," + work);

  // Every calendar is a local one; the other types list nothing, unknown filters and bytes fail.
  struct filtered {
    int16_t filter;
    int16_t code;
    std::string text;
  };
  for (const filtered& f : {filtered{10014, 0, "home," + home + "\rWork," + work}, filtered{11020, 0, ""},
                            filtered{11116, 0, ""}, filtered{11359, 0, ""}, filtered{9999, 3, "<none>"}}) {
    request.typefilter = f.filter;
    EXPECT_EQ(CALENDAR(GetCalendars)(&request), f.code) << f.filter;
    EXPECT_EQ(takeresult(request.result), f.text) << f.filter;
  }
  request.typefilter = 10002;
  // One unknown byte refuses the whole request, even beside a good one: no partial list with just
  // the names comes back.
  setbytes(request.properties, {1, 9});
  EXPECT_EQ(CALENDAR(GetCalendars)(&request), 3);
  EXPECT_EQ(request.result, nullptr);
  // With no properties asked, each of the two calendars still gives a line, an empty one, so the
  // text is the single delimiter between them.
  setbytes(request.properties, {});
  EXPECT_EQ(CALENDAR(GetCalendars)(&request), 0);
  EXPECT_EQ(takeresult(request.result), "\r");

  // The reference is both input and output: it goes in as a name and comes back as the id, so the
  // release below applies to what the call left in it. Case is ignored in the match, and 1 means
  // found, unlike the calls where 0 is success.
  GlueRef name = string(u"WORK");
  EXPECT_EQ(CALENDAR(GetCalendarUUIDFromName)(&name), 1);
  EXPECT_EQ(utf8(textof(name)), work);
  GlueRelease(name);
  ownedvalue id(value(home));
  // Deleting removes the file at once. The second call then finds no such calendar and answers
  // 240.
  EXPECT_EQ(CALENDAR(DeleteCalendar)(id.get()), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.file(home + ".ics")));
  EXPECT_EQ(CALENDAR(DeleteCalendar)(id.get()), 240);
}

// Texts come back as they were set, through the file: returns, and blanks at either end.
TEST_F(CalendarStoreTest, TextsKeepTheirReturnsAndBlanks) {
  const std::string calendar = newcalendar(u"Notes");
  const std::string event = newevent(calendar, u"Plain", 0);
  ownedvalue id(value(calendar)), eventid(value(event));
  // The texts have a return in the middle, a tab or blanks in front, blanks and a tab at the end,
  // or nothing but a return. Trimming or a changed line end would show in at least one of them.
  for (const std::string text : {"line one\rline two", "\tIndented", "  two blanks", "ends in blanks \t ", "\r"}) {
    ownedvalue given(value(text));
    EXPECT_EQ(CALENDAR(SetCalendarProperty)(id.get(), 4204, given.get()), 0);
    EXPECT_EQ(calendarproperty(calendar, 4204), text);
    EXPECT_EQ(CALENDAR(SetEventProperty)(eventid.get(), nullptr, 0, 4203, given.get()), 0);
    EXPECT_EQ(eventproperty(event, nullptr, 4203), text);
  }
  // In the file the return is stored as a backslash and an n, since a raw one would break the
  // property's line. Reading turns it back into a return.
  ownedvalue lines(value("line one\rline two"));
  ASSERT_EQ(CALENDAR(SetCalendarProperty)(id.get(), 4204, lines.get()), 0);
  EXPECT_NE(calendarfile(calendar).find("X-WR-CALDESC:line one\\nline two\r\n"), std::string::npos);
}

// Files from elsewhere are read; a damaged one is neither listed nor touched.
TEST_F(CalendarStoreTest, ForeignAndDamagedFilesAreLeftAlone) {
  // The zone is a fixed hour ahead of UTC, so 09:00 reads as 08:00 +0000, and the one-hour
  // DURATION puts the end at 09:00 +0000 although the file has no DTEND. The file carries no id
  // for the calendar, so its name without the ending, "imported", serves as one.
  const std::string foreign =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nX-WR-CALNAME:Imported\r\n"
      "BEGIN:VTIMEZONE\r\nTZID:Central\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0100\r\n"
      "TZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
      "BEGIN:VEVENT\r\nUID:one\r\nDTSTART;TZID=Central:20260302T090000\r\nDURATION:PT1H\r\nSUMMARY:Talk\r\n"
      "ATTENDEE;CN=Ann Lee:mailto:ann@example.org\r\nATTENDEE:mailto:bob@example.org\r\nEND:VEVENT\r\n"
      "END:VCALENDAR\r\n";
  const std::string damaged = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:garbage\r\n";
  std::ofstream(folder.file("imported.ics")) << foreign;
  std::ofstream(folder.file("damaged.ics")) << damaged;
  EXPECT_EQ(calendarsof({1, 2}), "Imported,imported");
  // An attendee reads as the CN name where there is one, otherwise as the address without
  // "mailto:".
  EXPECT_EQ(eventproperty("one", nullptr, 4037), "Ann Lee\nbob@example.org");
  EXPECT_EQ(eventproperty("one", nullptr, 4203), "Talk");
  EXPECT_EQ(eventproperty("one", nullptr, 4283), "2026-03-02 08:00:00 +0000");
  EXPECT_EQ(eventproperty("one", nullptr, 4118), "2026-03-02 09:00:00 +0000");
  // Compared after all the reads above, so a rewrite made while listing or searching would show.
  EXPECT_EQ(calendarfile("damaged"), damaged);
}

// A property held twice takes a new value at once; an id that reads with a return still finds
// its calendar.
TEST_F(CalendarStoreTest, APropertyHeldTwiceTakesOneNewValue) {
  // The id in X-KESTRAVOX-UID wins over the file name. It holds an escaped line end, which reads
  // as a return, so the lookup has to compare ids in their read form.
  std::ofstream(folder.file("twice.ics"))
      << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nX-KESTRAVOX-UID:one\\ntwo\r\n"
         "X-WR-CALNAME:Twice\r\nX-WR-CALDESC:first\r\nX-WR-CALDESC:second\r\nEND:VCALENDAR\r\n";
  EXPECT_EQ(calendarsof({1, 2}), "Twice,one\rtwo");
  ownedvalue id(value("one\rtwo")), notes(value("new"));
  EXPECT_EQ(CALENDAR(SetCalendarProperty)(id.get(), 4204, notes.get()), 0);
  EXPECT_EQ(calendarproperty("one\rtwo", 4204), "new");
  const std::string text = calendarfile("twice");
  // The first and last positions agree when the property stands once. The read above has already
  // shown that it is present, which rules out both searches failing alike.
  EXPECT_EQ(text.find("X-WR-CALDESC"), text.rfind("X-WR-CALDESC")) << text;
}

// A line libical cannot read is written back as it stood, and its error notes never reach the
// file: a save that changes the title changes only the title and the time stamp.
TEST_F(CalendarStoreTest, ASaveKeepsWhatCouldNotBeRead) {
  // FREQ=SOMETIMES is no frequency, so the rule cannot be parsed. It is also folded over two
  // lines, and since the comparison below goes line by line, the save must keep the fold where it
  // stood.
  const std::string original =
      "BEGIN:VCALENDAR\r\nPRODID:-//x//y//EN\r\nVERSION:2.0\r\nX-WR-CALNAME:Damaged\r\nBEGIN:VEVENT\r\n"
      "UID:rule\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260302T090000Z\r\nDTEND:20260302T100000Z\r\n"
      "SUMMARY:Old\r\nRRULE;X-WHY=odd:FREQ=SOMETIMES;\r\n COUNT=2\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  std::ofstream(folder.file("damaged.ics")) << original;
  ownedvalue id(value("rule")), title(value("New"));
  ASSERT_EQ(CALENDAR(SetEventProperty)(id.get(), nullptr, 0, 4203, title.get()), 0);
  const std::string saved = calendarfile("damaged");
  // The lines apart from the title and the stamp, in order (the new title goes last).
  auto unchanged = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Splitting at the line feed leaves the carriage return on each line, so a changed line end
    // counts as a difference too.
    for (std::string line; std::getline(in, line);)
      if (line.rfind("SUMMARY:", 0) != 0 && line.rfind("DTSTAMP:", 0) != 0) lines.push_back(line);
    return lines;
  };
  EXPECT_EQ(unchanged(saved), unchanged(original)) << saved;
  EXPECT_NE(saved.find("SUMMARY:New\r\n"), std::string::npos);
}

// A bare return inside a text of a file from elsewhere is a line end, and stays one through saves.
TEST_F(CalendarStoreTest, ABareReturnInAFileTextStaysALineEnd) {
  std::ofstream(folder.file("bare.ics"))
      << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nX-WR-CALNAME:Bare\r\nBEGIN:VEVENT\r\nUID:bare\r\n"
         "DTSTAMP:20260101T000000Z\r\nDTSTART:20260302T090000Z\r\nSUMMARY:one\rtwo\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  EXPECT_EQ(eventproperty("bare", nullptr, 4203), "one\rtwo");
  // Setting the calendar's notes forces a save without touching the event, so the second read of
  // the title goes through text that the store itself wrote.
  ownedvalue id(value(calendarsof({2}))), notes(value("saved"));
  ASSERT_EQ(CALENDAR(SetCalendarProperty)(id.get(), 4204, notes.get()), 0);
  EXPECT_EQ(eventproperty("bare", nullptr, 4203), "one\rtwo");
}

// A backspace or a form feed, which no text may hold and libical never writes, is not read either: an item's id
// reads as it is saved, so the id listed before a save finds the item after it.
TEST_F(CalendarStoreTest, ABackspaceOrAFormFeedInATextIsNotRead) {
  std::ofstream(folder.file("control.ics"))
      << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nX-WR-CALNAME:Control\r\nBEGIN:VTODO\r\n"
         "UID:to\bdo\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Call\fme\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
  EXPECT_EQ(taskproperty("todo", 4203), "Callme");
  ownedvalue id(value(calendarsof({2}))), notes(value("saved"));
  ASSERT_EQ(CALENDAR(SetCalendarProperty)(id.get(), 4204, notes.get()), 0);
  EXPECT_EQ(taskproperty("todo", 4203), "Callme");
}

// Stands outside the test because the callback captures nothing and so can reach just variables of
// static storage.
std::vector<std::u16string> reports;

TEST_F(CalendarStoreTest, RefusedSavesReportWhy) {
  // The callback stays set beyond this call, so the test ends by passing null. Otherwise later
  // tests would go on adding to reports.
  CALENDAR(InitResult)([](GlueRef text) { reports.push_back(textof(text)); });
  reports.clear();
  CalEventRequest event{};
  ownedvalue start(GlueDateCreate(kMonday)), title(value("Work"));
  event.start = start.get();
  EXPECT_EQ(CALENDAR(CreateCalEvent)(&event), 245);  // in no calendar
  // A calendar folder under a plain file cannot be made.
  std::ofstream(folder.file("plain")) << "x";
  setenv("KV_CALENDAR_DIR", folder.file("plain/calendars").c_str(), 1);
  CalendarRequest calendar{};
  calendar.title = title.get();
  EXPECT_EQ(CALENDAR(CreateCalendar)(&calendar), 245);
  EXPECT_EQ(calendar.result, nullptr);
  // An assertion that stops the test, since the two lines below index into the vector. Each
  // refusal gives one report: what could not be saved, then the reason after " : ".
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(utf8(reports[0]), "The event could not be saved. : It belongs to no calendar.");
  EXPECT_EQ(utf8(reports[1]), "The calendar \"Work\" could not be saved. : Its folder cannot be made.");
  CALENDAR(InitResult)(nullptr);
}

TEST_F(CalendarStoreTest, AlarmsReadAsActionAndTrigger) {
  const std::string calendar = newcalendar(u"Work");
  const std::string task = newtask(calendar, u"Call");
  ownedvalue id(value(task));
  const auto setalarm = CALENDAR(SetTaskAlarm);
  struct trigger {
    double relative;
    const char* text;
  };
  std::string expected;
  // The text uses the largest unit that divides the offset evenly: 7200 seconds is 2 hours, 3660
  // is no whole number of hours and so 61 minutes, and 90 is no whole number of minutes and so
  // stays in seconds. A negative offset is "before", a positive one "after". Zero reads as "0
  // minutes before", and so does a value that is not a number.
  const trigger triggers[] = {
      {-900, "display dialog 15 minutes before"}, {90, "display dialog 90 seconds after"},
      {-7200, "display dialog 2 hours before"},   {-86400, "display dialog 1 day before"},
      {0, "display dialog 0 minutes before"},     {-172800, "display dialog 2 days before"},
      {3660, "display dialog 61 minutes after"},  {NAN, "display dialog 0 minutes before"},
  };
  for (const trigger& t : triggers) {
    CalAlarmRecord alarm{};
    alarm.action = 11084;
    // Index 0 adds an alarm at the end, so the expected text grows by one entry each turn, in the
    // order of the table.
    alarm.relativetrigger = t.relative;
    ASSERT_EQ(setalarm(id.get(), 0, &alarm), 0) << t.text;
    expected += (expected.empty() ? "" : ",") + std::string(t.text);
  }
  EXPECT_EQ(taskproperty(task, 4006), expected);
  EXPECT_EQ(taskproperty(task, 4136), "true");

  CalAlarmRecord absolute{};
  absolute.action = 11084;
  absolute.absolutetrigger = kMonday;
  // Index 1 replaces the first alarm: alarms count from 1 here, which leaves 0 free to mean a new
  // one.
  ASSERT_EQ(setalarm(id.get(), 1, &absolute), 0);
  // The prefix "display dialog " has 15 characters and the date 25, so 40 characters cover the
  // first alarm and leave out the seven after it.
  EXPECT_EQ(taskproperty(task, 4006).substr(0, 40), "display dialog 2026-03-02 00:00:00 +0000");
}

TEST_F(CalendarStoreTest, AlarmActionsCheckWhatTheyUse) {
  const std::string calendar = newcalendar(u"Work");
  const std::string task = newtask(calendar, u"Call");
  ownedvalue id(value(task));
  const auto setalarm = CALENDAR(SetTaskAlarm);
  CalAlarmRecord alarm{};
  alarm.action = 11084;
  ASSERT_EQ(setalarm(id.get(), 0, &alarm), 0);
  ASSERT_EQ(setalarm(id.get(), 0, &alarm), 0);
  // Two alarms exist by now, so 3 is one past the last. A negative index is refused in the same
  // way and does not count as adding.
  EXPECT_EQ(setalarm(id.get(), 3, &alarm), 243);
  EXPECT_EQ(setalarm(id.get(), -1, &alarm), 243);

  struct action {
    int16_t number;
    std::string name;  // the address or sound
    const char* url;
    int16_t code;
    std::string text;  // the first alarm's text after it
  };
  const action actions[] = {
      {2181, "A@B.org", nullptr, 0, "send email to a@b.org 0 minutes before"},
      {2181, "nobody", nullptr, 239, "send email to a@b.org 0 minutes before"},
      {3192, "bell", nullptr, 0, "display dialog with sound bell 0 minutes before"},
      {3192, "nosuch", nullptr, 244, "display dialog with sound bell 0 minutes before"},
      {3192, "../stereo/bell", nullptr, 244, "display dialog with sound bell 0 minutes before"},
      {11322, "", "file:///home/me/Tidy%20Up.scpt", 0, "run script Tidy%20Up.scpt 0 minutes before"},
      {2130, "", "file:///home/me/notes.txt", 0, "open file notes.txt 0 minutes before"},
      {2130, "", "", 165, "open file notes.txt 0 minutes before"},
      {11239, "", nullptr, 2, "open file notes.txt 0 minutes before"},
  };
  for (const action& a : actions) {
    CalAlarmRecord record{};
    record.action = a.number;
    setname(record, a.name);
    Handle url = nullptr;
    if (a.url != nullptr) {
      // The handle holds the terminating zero too. The test disposes of it after each row, and
      // later rows still read "notes.txt", so the store must keep its own copy of what it needs.
      url = NewHandle(Size(std::strlen(a.url) + 1));
      std::memcpy(*url, a.url, std::strlen(a.url) + 1);
      record.url = url;
    }
    EXPECT_EQ(setalarm(id.get(), 1, &record), a.code) << a.number << " " << a.name;
    // The second alarm is checked along with the first, so a replacement that strayed to its
    // neighbour would show.
    EXPECT_EQ(taskproperty(task, 4006), a.text + ",display dialog 0 minutes before") << a.number << " " << a.name;
    if (url != nullptr) DisposeHandle(url);
  }

  const auto removealarm = CALENDAR(DeleteTaskAlarm);
  // With two alarms, 3 is out of range. Removing 1 leaves the plain second alarm, 0 then takes
  // that one, and a further 0 finds nothing and answers 243.
  EXPECT_EQ(removealarm(id.get(), 3), 243);
  EXPECT_EQ(removealarm(id.get(), 1), 0);
  EXPECT_EQ(taskproperty(task, 4006), "display dialog 0 minutes before");
  EXPECT_EQ(removealarm(id.get(), 0), 0);
  EXPECT_EQ(removealarm(id.get(), 0), 243);
  EXPECT_EQ(taskproperty(task, 4136), "false");
  ownedvalue nosuch(value("nosuch"));
  EXPECT_EQ(setalarm(nosuch.get(), 0, &alarm), 242);
}

// A refused alarm or recurrence must refuse the whole creation: no id comes back, and the
// calendar's file gains no VEVENT.
TEST_F(CalendarStoreTest, AFailedAlarmLeavesNoNewEvent) {
  const std::string calendar = newcalendar(u"Work");
  CalEventRequest request{};
  ownedvalue id(value(calendar)), start(GlueDateCreate(kMonday));
  request.calendar = id.get();
  request.start = start.get();
  request.alarm.action = 3192;
  setname(request.alarm, "nosuch");
  EXPECT_EQ(CALENDAR(CreateCalEvent)(&request), 244);
  EXPECT_EQ(request.result, nullptr);
  EXPECT_EQ(calendarfile(calendar).find("VEVENT"), std::string::npos);
  request.alarm.action = 11239;  // removing alarms of an event that has none
  EXPECT_EQ(CALENDAR(CreateCalEvent)(&request), 243);
  // Action 0 asks for no alarm, which leaves the recurrence as the sole cause of the next refusal.
  // The sound name still in the record has no effect then.
  request.alarm.action = 0;
  request.recurrence.kind = 11406;  // interval 0
  EXPECT_EQ(CALENDAR(CreateCalEvent)(&request), 245);
  EXPECT_EQ(calendarfile(calendar).find("VEVENT"), std::string::npos);
}

TEST_F(CalendarStoreTest, RecurrencesReadAsText) {
  const std::string calendar = newcalendar(u"Work");
  const std::string event = newevent(calendar, u"Standup", kMonday);
  ownedvalue id(value(event));
  struct rule {
    int16_t kind;
    int16_t interval;
    int32_t count;
    double until;
    int16_t week;
    std::initializer_list<uint8_t> days;
    std::initializer_list<uint8_t> months;
    std::string text;
  };
  // Interval 1 gives a word such as "weekly", a larger one "every 2 weeks". A count or end date of
  // 0 means no such limit. With a week given, the days are weekdays counted from Sunday as 1, so
  // week -1 and day 6 is the last Friday; a monthly rule with week 0 takes them as days of the
  // month, as in 1 and 15. The last row needs the row before it, whose "yearly" has to survive.
  const rule rules[] = {
      {11406, 2, 5, 0, 0, {2, 4}, {}, "every 2 weeks on days \"2,4\" repeat 5 times"},
      {11406, 1, 0, 0, 0, {2, 6}, {}, "weekly on days \"2,6\""},
      {11406, 1, 0, 0, 0, {3}, {}, "weekly on day 3"},
      {11071, 3, 0, kMonday + 10 * kDay, 0, {}, {}, "every 3 days until 2026-03-12 00:00:00 +0000"},
      {11230, 1, 0, 0, -1, {6}, {}, "monthly on the last Friday"},
      {11230, 1, 0, 0, 0, {1, 15}, {}, "monthly on days \"1,15\""},
      {11420, 1, 0, 0, 2, {2}, {1, 3}, "yearly on the second Monday in January and March"},
      {11421, 1, 0, 0, 0, {}, {}, "yearly"},
      {9999, 1, 0, 0, 0, {}, {}, "yearly"},  // not a kind: the rule stays
  };
  for (const rule& r : rules) {
    CalRecurrenceRecord record{};
    record.kind = r.kind;
    record.interval = r.interval;
    record.occurrences = r.count;
    record.enddate = r.until;
    record.weekofmonth = r.week;
    setbytes(record.days, r.days);
    setbytes(record.months, r.months);
    ASSERT_EQ(CALENDAR(SetEventRecurrence)(id.get(), &record), 0) << r.text;
    EXPECT_EQ(eventproperty(event, nullptr, 4243), r.text);
  }
  EXPECT_EQ(eventproperty(event, nullptr, 4163), "true");
  // Kind 11239 takes the rule away. The interval of 0 does not matter here, though it makes a
  // weekly rule fail.
  CalRecurrenceRecord removal{};
  removal.kind = 11239;
  ASSERT_EQ(CALENDAR(SetEventRecurrence)(id.get(), &removal), 0);
  EXPECT_EQ(eventproperty(event, nullptr, 4163), "false");
  EXPECT_EQ(eventproperty(event, nullptr, 4243), "");
  CalRecurrenceRecord bad{};
  bad.kind = 11406;
  bad.interval = 1;
  // Weekdays run from 1 to 7, so 8 is refused, even though the same number would be a good day of
  // the month.
  setbytes(bad.days, {8});
  EXPECT_EQ(CALENDAR(SetEventRecurrence)(id.get(), &bad), 245);
}

// A daily series of five: one occurrence changed, the series split, occurrences removed.
TEST_F(CalendarStoreTest, SpansChangeOneFollowingOrAllOccurrences) {
  const std::string calendar = newcalendar(u"Work");
  const std::string event = newdailyevent(calendar, u"Standup", kMonday + 9 * 3600, 5);
  const double from = kMonday - kDay, to = kMonday + 10 * kDay;
  EXPECT_EQ(eventsbetween(from, to, {1, 15}),
            "Standup;2026-03-02 09:00:00 +0000\nStandup;2026-03-03 09:00:00 +0000\nStandup;2026-03-04 09:00:00 +0000\n"
            "Standup;2026-03-05 09:00:00 +0000\nStandup;2026-03-06 09:00:00 +0000");
  EXPECT_EQ(eventproperty(event, nullptr, 4283), "2026-03-02 09:00:00 +0000");

  // An occurrence is named by the series' id and its own start. The span that follows is 0 for
  // that occurrence alone, 1 for it and those after it, and 2 for the whole series.
  ownedvalue id(value(event)), third(GlueDateCreate(kMonday + 2 * kDay + 9 * 3600)),
      fourth(GlueDateCreate(kMonday + 3 * kDay + 9 * 3600)), second(GlueDateCreate(kMonday + kDay + 9 * 3600));
  const auto set = CALENDAR(SetEventProperty);
  ownedvalue review(value("Review")), retro(value("Retro"));
  ASSERT_EQ(set(id.get(), third.get(), 0, 4203, review.get()), 0);
  EXPECT_EQ(eventproperty(event, third.get(), 4162), "true");
  EXPECT_EQ(eventproperty(event, fourth.get(), 4162), "false");
  // Changing from the fourth on splits the series: the old one now ends a second before that
  // start, at 08:59:59, and the last two occurrences form a series of their own that the old id no
  // longer reaches.
  ASSERT_EQ(set(id.get(), fourth.get(), 1, 4203, retro.get()), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Standup\nStandup\nReview\nRetro\nRetro");
  EXPECT_EQ(eventproperty(event, nullptr, 4243), "daily until 2026-03-05 08:59:59 +0000");
  ASSERT_EQ(CALENDAR(DeleteCalEvent)(id.get(), second.get(), 0), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Standup\nReview\nRetro\nRetro");
  // The occurrence is already gone, so its start names nothing and the answer is 241, as for an
  // unknown event.
  EXPECT_EQ(CALENDAR(DeleteCalEvent)(id.get(), second.get(), 0), 241);
  // Span 2 renames the first occurrence, but the third was changed singly and keeps "Review". The
  // last two read "Retro" from the split, not from this call.
  ASSERT_EQ(set(id.get(), nullptr, 2, 4203, retro.get()), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Retro\nReview\nRetro\nRetro");
  // The old series ends before the fourth occurrence, so deleting from the third on removes just
  // "Review". The final delete takes the first occurrence, and the split-off pair stays.
  ASSERT_EQ(CALENDAR(DeleteCalEvent)(id.get(), third.get(), 1), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Retro\nRetro\nRetro");
  ASSERT_EQ(CALENDAR(DeleteCalEvent)(id.get(), nullptr, 2), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Retro\nRetro");
}

// A daily series of seventy-six years, longer than a series is followed, lists where it is asked.
TEST_F(CalendarStoreTest, LongSeriesListWhereAsked) {
  const std::string calendar = newcalendar(u"Work");
  CalRecurrenceRecord daily{};
  daily.kind = 11071;
  daily.interval = 1;
  // The asked Monday is 27,819 days after the start. A listing that walked the series from its
  // beginning and gave up at a limit would return nothing here.
  newevent(calendar, u"Feed the cat", -1609426800, &daily);  // 1950-01-01 09:00 UTC
  EXPECT_EQ(eventsbetween(kMonday, kMonday + 2 * kDay, {15}), "2026-03-02 09:00:00 +0000\n2026-03-03 09:00:00 +0000");
}

// Series finer than daily list from where they are asked too, whatever the time of day and the
// seconds of the asked start.
TEST_F(CalendarStoreTest, SeriesFinerThanDailyListWhereAsked) {
  struct series {
    const char* rule;
    double from, to;
    const char* starts;
  };
  // All three series start in 1950 at half past midnight, which fixes their phase. Hourly ones
  // fall at minute 30, those of 20 minutes at 10, 30 and 50. For the step of 7 seconds, 06:00:00
  // lies 3 seconds past a multiple of 7, so the next start is 06:00:04, then 06:00:11; 06:00:18 is
  // beyond the window.
  const series table[] = {
      {"FREQ=HOURLY", kMonday + 5 * 3600 + 59, kMonday + 8 * 3600,
       "2026-03-02 05:30:00 +0000\n2026-03-02 06:30:00 +0000\n2026-03-02 07:30:00 +0000"},
      {"FREQ=MINUTELY;INTERVAL=20", kMonday + 3 * 3600 + 300, kMonday + 4 * 3600,
       "2026-03-02 03:10:00 +0000\n2026-03-02 03:30:00 +0000\n2026-03-02 03:50:00 +0000"},
      {"FREQ=SECONDLY;INTERVAL=7", kMonday + 6 * 3600 + 1, kMonday + 6 * 3600 + 15,
       "2026-03-02 06:00:04 +0000\n2026-03-02 06:00:11 +0000"},
  };
  for (const series& s : table) {
    // The same file is overwritten for each row, so one series exists at a time. The stream is a
    // temporary that closes at the end of the statement, which puts the text on disk before the
    // listing reads it.
    std::ofstream(folder.file("fine.ics"))
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nX-WR-CALNAME:Fine\r\nBEGIN:VEVENT\r\n"
           "UID:fine\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:19500101T003000Z\r\nRRULE:"
        << s.rule << "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    EXPECT_EQ(eventsbetween(s.from, s.to, {15}), s.starts) << s.rule;
  }
}

TEST_F(CalendarStoreTest, EventPropertiesSetAndRead) {
  const std::string calendar = newcalendar(u"Work"), other = newcalendar(u"Home");
  const std::string event = newevent(calendar, u"Lunch", 0);
  EXPECT_EQ(eventproperty(event, nullptr, 4283), "2001-01-01 00:00:00 +0000");
  EXPECT_EQ(eventproperty(event, nullptr, 4136), "false");
  EXPECT_EQ(eventproperty(event, nullptr, 4006), "");
  ownedvalue id(value(event));
  const auto set = CALENDAR(SetEventProperty);
  // "TRUE" counts as true whatever its case, while "yes" does not and sets false without an error.
  ownedvalue yes(value("TRUE")), no(value("yes")), badurl(value("http://exa mple.org/%zz")),
      url(value("https://example.org/menu")), empty(value("")), home(value(other)), nowhere(value("nowhere"));
  EXPECT_EQ(set(id.get(), nullptr, 0, 4161, yes.get()), 0);
  EXPECT_EQ(eventproperty(event, nullptr, 4161), "true");
  // An all-day event that starts at midnight ends at the next midnight, so the end reads as the
  // second of January.
  EXPECT_EQ(eventproperty(event, nullptr, 4118), "2001-01-02 00:00:00 +0000");
  EXPECT_EQ(set(id.get(), nullptr, 0, 4161, no.get()), 0);
  EXPECT_EQ(eventproperty(event, nullptr, 4161), "false");
  EXPECT_EQ(set(id.get(), nullptr, 0, 4319, badurl.get()), 165);
  EXPECT_EQ(set(id.get(), nullptr, 0, 4319, url.get()), 0);
  EXPECT_EQ(eventproperty(event, nullptr, 4319), "https://example.org/menu");
  // An empty text clears the URL and is not checked as one; the malformed URL before it was
  // refused with 165.
  EXPECT_EQ(set(id.get(), nullptr, 0, 4319, empty.get()), 0);
  EXPECT_EQ(eventproperty(event, nullptr, 4319), "");
  EXPECT_EQ(set(id.get(), nullptr, 0, 4327, empty.get()), 2);
  EXPECT_EQ(set(id.get(), nullptr, 0, 1, empty.get()), 2);
  EXPECT_EQ(set(id.get(), nullptr, 0, 3015, nowhere.get()), 240);
  // Property 3015 is set by a calendar's id but reads as its title. The move must also take the
  // event out of the old file, or it would exist in both.
  EXPECT_EQ(set(id.get(), nullptr, 0, 3015, home.get()), 0);
  EXPECT_EQ(eventproperty(event, nullptr, 3015), "Home");
  EXPECT_EQ(calendarfile(calendar).find("VEVENT"), std::string::npos);

  CalEventRequest request{};
  ownedvalue all(value(""));
  request.uid = id.get();
  request.itemdelimiter = '|';
  // Five bytes give three fields and still code 0: a byte that yields nothing adds neither an
  // empty field nor a delimiter, whereas an unknown byte made GetCalendars fail.
  setbytes(request.properties, {1, 3, 10, 99, 2});
  EXPECT_EQ(CALENDAR(GetCalendarEventsWithUUID)(&request), 0);
  EXPECT_EQ(takeresult(request.result), "Lunch|Home|false");
  request.uid = nowhere.get();
  EXPECT_EQ(CALENDAR(GetCalendarEventsWithUUID)(&request), 241);
  // A failed event request leaves an empty text as its result, not a missing one as GetCalendars
  // does.
  EXPECT_EQ(takeresult(request.result), "");
  request.calendar = nowhere.get();
  EXPECT_EQ(CALENDAR(GetCalendarEvents)(&request), 240);
  EXPECT_EQ(takeresult(request.result), "");
}

TEST_F(CalendarStoreTest, TasksListByCompletionAndDueDay) {
  // Due days are judged in local time, so the zone is fixed to make kMonday the start of a day.
  // tzset makes the C library take up the change, and both are undone at the end.
  setenv("TZ", "UTC", 1);
  tzset();
  const std::string calendar = newcalendar(u"Work");
  ownedvalue morning(GlueDateCreate(kMonday + 10 * 3600)), tomorrow(GlueDateCreate(kMonday + kDay + 3600)),
      lastweek(GlueDateCreate(kMonday - 7 * kDay));
  const std::string today = newtask(calendar, u"Today", morning.get(), 5);
  const std::string later = newtask(calendar, u"Tomorrow", tomorrow.get());
  const std::string late = newtask(calendar, u"Late", lastweek.get());
  const std::string done = newtask(calendar, u"Done", morning.get());
  ownedvalue doneid(value(done)), yes(value("true"));
  ASSERT_EQ(CALENDAR(SetTaskProperty)(doneid.get(), 3029, yes.get()), 0);

  struct listing {
    decltype(&GetCalendarTasks) list;
    double date;
    std::string text;
  };
  // Today is due at 10:00 on the reference day, so "before" leaves it out while "by" and "on"
  // include it. Tomorrow, due at 01:00 the next day, shows that "by" ends with the day. Tasks come
  // in the order they were made, not by due date, and a missing priority leaves the field after
  // the comma empty.
  const listing listings[] = {
      {CALENDAR(GetCalendarTasks), 0, "Today,5\nTomorrow,\nLate,\nDone,"},
      {CALENDAR(GetCalendarUncompletedTasks), 0, "Today,5\nTomorrow,\nLate,"},
      {CALENDAR(GetCalendarUncompletedTasksDueBefore), kMonday, "Late,"},
      {CALENDAR(GetCalendarUncompletedTasksDueBy), kMonday, "Today,5\nLate,"},
      // The day of the reference date itself, not the day after it.
      {CALENDAR(GetCalendarUncompletedTasksDueOn), kMonday, "Today,5"},
      {CALENDAR(GetCalendarUncompletedTasksDueOn), kMonday + kDay, "Tomorrow,"},
      {CALENDAR(GetCalendarTasksCompletedSince), kMonday - kDay, "Done,"},
  };
  for (const listing& l : listings) {
    CalTaskRequest request{};
    ownedvalue date(GlueDateCreate(l.date));
    request.date = date.get();
    request.itemdelimiter = ',';
    request.linedelimiter = '\n';
    setbytes(request.properties, {1, 10});
    EXPECT_EQ(l.list(&request), 0) << l.text;
    EXPECT_EQ(takeresult(request.result), l.text);
  }
  // The same missing priority reads as "0" as a single property, unlike the empty field in a list.
  EXPECT_EQ(taskproperty(later, 4233), "0");
  EXPECT_EQ(taskproperty(done, 3029), "true");
  EXPECT_EQ(taskproperty(today, 3029), "false");
  ownedvalue id(value(today)), seven(GlueNumberCreate(7)), text(value("7"));
  EXPECT_EQ(CALENDAR(SetTaskProperty)(id.get(), 4233, seven.get()), 0);
  EXPECT_EQ(taskproperty(today, 4233), "7");
  // A priority has to be a number value; the text "7" is refused with 2.
  EXPECT_EQ(CALENDAR(SetTaskProperty)(id.get(), 4233, text.get()), 2);
  EXPECT_EQ(CALENDAR(DeleteCalTask)(id.get()), 0);
  EXPECT_EQ(CALENDAR(DeleteCalTask)(id.get()), 242);
  GlueRef none = nullptr;
  // Reading a property of the deleted task answers 241, where deleting it again answered 242.
  EXPECT_EQ(CALENDAR(GetTaskProperty)(id.get(), 4203, nullptr, nullptr, &none), 241);
  unsetenv("TZ");
  tzset();
}

// Without a calendar service on the session bus (the tests' environment has no bus), the store is
// the folder in the user's data folder.
TEST(CalendarStoreChoice, WithoutACalendarServiceTheFolderIsTheStore) {
  // No fixture sets the variable for this test, but one inherited from the environment would still
  // choose the folder, so it is removed first.
  unsetenv("KV_CALENDAR_DIR");
  CalendarRequest request{};
  ownedvalue title(string(u"Home"));
  request.title = title.get();
  ASSERT_EQ(CALENDAR(CreateCalendar)(&request), 0);
  const std::string uid = takeresult(request.result);
  // XDG_DATA_HOME has to be set where the tests run, since a string cannot be built from a null
  // pointer.
  EXPECT_TRUE(std::filesystem::exists(std::string(std::getenv("XDG_DATA_HOME")) + "/kestravox/calendars/" + uid + ".ics"));
}

}  // namespace
