// The calendar store over the desktop's calendar service, on a private session bus whose service
// keeps its data in the run's private folders (tests/glue/withcalendarservice). What the exports
// write is read back twice: through the exports, and by a calendar client of the test's own.
#include <libecal/libecal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/glue/calendarrequests.h"

namespace {

std::vector<std::u16string> reports;

class CalendarServiceTest : public CalendarRequests {
 protected:
  CalendarServiceTest() {
    unsetenv("KV_CALENDAR_DIR");
    GError* error = nullptr;
    registry = e_source_registry_new_sync(nullptr, &error);
    EXPECT_NE(registry, nullptr) << (error != nullptr ? error->message : "");
    g_clear_error(&error);
  }
  ~CalendarServiceTest() override {
    for (const std::string& uid : made) {
      if (ESource* source = e_source_registry_ref_source(registry, uid.c_str())) {
        e_source_remove_sync(source, nullptr, nullptr);
        g_object_unref(source);
      }
    }
    g_object_unref(registry);
  }

  std::string madecalendar(std::u16string_view title, bool red = false) {
    made.push_back(newcalendar(title, red));
    return made.back();
  }

  // The service's own source of that id: the test's second view of the store.
  ESource* source(const std::string& uid) {
    return e_source_registry_ref_source(registry, uid.c_str());
  }

  // The components of that UID as a client of the test's own reads them: SUMMARY, with the
  // RECURRENCE-ID after a '@' for a changed occurrence, sorted.
  std::vector<std::string> serviceitems(const std::string& calendar, ECalClientSourceType type, const std::string& uid) {
    ESource* s = source(calendar);
    EXPECT_NE(s, nullptr);
    GError* error = nullptr;
    EClient* client = e_cal_client_connect_sync(s, type, guint32(-1), nullptr, &error);
    g_object_unref(s);
    EXPECT_NE(client, nullptr) << (error != nullptr ? error->message : "");
    g_clear_error(&error);
    std::vector<std::string> found;
    GSList* objects = nullptr;
    if (client != nullptr &&
        e_cal_client_get_objects_for_uid_sync(E_CAL_CLIENT(client), uid.c_str(), &objects, nullptr, nullptr)) {
      for (GSList* o = objects; o != nullptr; o = o->next) {
        ECalComponent* item = E_CAL_COMPONENT(o->data);
        ECalComponentText* summary = e_cal_component_get_summary(item);
        std::string text = summary != nullptr ? e_cal_component_text_get_value(summary) : "";
        e_cal_component_text_free(summary);
        if (gchar* rid = e_cal_component_get_recurid_as_string(item)) {
          text += std::string("@") + rid;
          g_free(rid);
        }
        found.push_back(text);
      }
      g_slist_free_full(objects, g_object_unref);
    }
    if (client != nullptr) g_object_unref(client);
    std::sort(found.begin(), found.end());
    return found;
  }

  ESourceRegistry* registry = nullptr;
  std::vector<std::string> made;
};

TEST_F(CalendarServiceTest, ACalendarAndItsItemsAreTheServices) {
  // The service's own calendars are the store's from the start.
  EXPECT_NE(calendarsof({1, 3}).find("Personal,Local"), std::string::npos);
  const std::string calendar = madecalendar(u"Work", true);
  ownedvalue id(value(calendar)), notes(value("Team meetings"));
  ASSERT_EQ(CALENDAR(SetCalendarProperty)(id.get(), 4204, notes.get()), 0);
  const std::string event = newevent(calendar, u"Standup", kMonday + 9 * 3600);
  const std::string task = newtask(calendar, u"Agenda");

  EXPECT_EQ(calendarproperty(calendar, 4203), "Work");
  EXPECT_EQ(calendarproperty(calendar, 4079), "255:0:0");
  EXPECT_EQ(calendarproperty(calendar, 4204), "Team meetings");
  EXPECT_EQ(calendarproperty(calendar, 2205), "Local");
  EXPECT_EQ(calendarproperty(calendar, 4063), "false");
  EXPECT_EQ(eventproperty(event, nullptr, 4203), "Standup");
  EXPECT_EQ(taskproperty(task, 4203), "Agenda");

  ESource* s = source(calendar);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(e_source_get_display_name(s), "Work");
  EXPECT_STREQ(e_source_selectable_get_color(E_SOURCE_SELECTABLE(e_source_get_extension(s, E_SOURCE_EXTENSION_CALENDAR))),
               "#ff0000");
  g_object_unref(s);
  EXPECT_EQ(serviceitems(calendar, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, event), std::vector<std::string>{"Standup"});
  EXPECT_EQ(serviceitems(calendar, E_CAL_CLIENT_SOURCE_TYPE_TASKS, task), std::vector<std::string>{"Agenda"});
  const std::string data = std::getenv("XDG_DATA_HOME");
  EXPECT_NE(filetext(data + "/evolution/calendar/" + calendar + "/calendar.ics").find("SUMMARY:Standup"),
            std::string::npos);
  EXPECT_NE(filetext(data + "/evolution/tasks/" + calendar + "/tasks.ics").find("SUMMARY:Agenda"), std::string::npos);

  ASSERT_EQ(CALENDAR(DeleteCalendar)(id.get()), 0);
  made.clear();
  EXPECT_EQ(e_source_registry_ref_source(registry, calendar.c_str()), nullptr);
  EXPECT_EQ(calendarsof({1}).find("Work"), std::string::npos);
}

// The edits of one, the following and all occurrences list as in the folder store, and are the
// service's: a changed occurrence is a component of the series' UID with its RECURRENCE-ID.
TEST_F(CalendarServiceTest, SpansChangeTheServicesOccurrences) {
  const std::string calendar = madecalendar(u"Work");
  const std::string event = newdailyevent(calendar, u"Standup", kMonday + 9 * 3600, 5);
  const double from = kMonday - kDay, to = kMonday + 10 * kDay;
  ownedvalue id(value(event)), third(GlueDateCreate(kMonday + 2 * kDay + 9 * 3600)),
      fourth(GlueDateCreate(kMonday + 3 * kDay + 9 * 3600)), second(GlueDateCreate(kMonday + kDay + 9 * 3600));
  ownedvalue review(value("Review")), retro(value("Retro"));
  const auto set = CALENDAR(SetEventProperty);

  ASSERT_EQ(set(id.get(), third.get(), 0, 4203, review.get()), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Standup\nStandup\nReview\nStandup\nStandup");
  EXPECT_EQ(serviceitems(calendar, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, event),
            (std::vector<std::string>{"Review@20260304T090000Z", "Standup"}));
  ASSERT_EQ(set(id.get(), fourth.get(), 1, 4203, retro.get()), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Standup\nStandup\nReview\nRetro\nRetro");
  EXPECT_EQ(eventproperty(event, nullptr, 4243), "daily until 2026-03-05 08:59:59 +0000");
  ASSERT_EQ(CALENDAR(DeleteCalEvent)(id.get(), second.get(), 0), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Standup\nReview\nRetro\nRetro");
  ASSERT_EQ(set(id.get(), nullptr, 2, 4203, retro.get()), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Retro\nReview\nRetro\nRetro");
  ASSERT_EQ(CALENDAR(DeleteCalEvent)(id.get(), third.get(), 1), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Retro\nRetro\nRetro");
  EXPECT_EQ(serviceitems(calendar, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, event), std::vector<std::string>{"Retro"});
  ASSERT_EQ(CALENDAR(DeleteCalEvent)(id.get(), nullptr, 2), 0);
  EXPECT_EQ(eventsbetween(from, to, {1}), "Retro\nRetro");
  EXPECT_TRUE(serviceitems(calendar, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, event).empty());
}

// The service's task list keeps no events: the refusal's text goes to the host with 245.
TEST_F(CalendarServiceTest, AStoreRefusalReportsTheServicesReason) {
  CALENDAR(InitResult)([](GlueRef text) { reports.push_back(textof(text)); });
  reports.clear();
  ESource* personal = e_source_registry_ref_builtin_task_list(registry);
  ASSERT_NE(personal, nullptr);
  const std::string uid = e_source_get_uid(personal);
  g_object_unref(personal);
  CalEventRequest request{};
  ownedvalue id(value(uid)), start(GlueDateCreate(kMonday)), title(value("Standup"));
  request.calendar = id.get();
  request.title = title.get();
  request.start = start.get();
  EXPECT_EQ(CALENDAR(CreateCalEvent)(&request), 245);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(utf8(reports[0]), "The calendar \"Personal\" could not be saved. : It keeps no events.");
  CALENDAR(InitResult)(nullptr);
}

}  // namespace
