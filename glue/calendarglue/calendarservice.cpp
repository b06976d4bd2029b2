// The calendar service's sources as the store's calendars.
//
// A source with the calendar extension holds events, one with the task-list extension tasks; a
// calendar made here has both, so that it holds both as a folder calendar does, and is a local
// calendar of the service (parent "local-stub", backend "local"). Title, colour and notes are the
// source's display name, its selectable colour and our own notes extension; they are copied into
// the calendar's X- properties on reading, so the exports read them as from a file.
//
// A save compares each series (the components of one UID) with what the service held when it
// was read, or after the last save, and writes only those that changed: a new series is created,
// a changed one is modified as a whole (E_CAL_OBJ_MOD_ALL) with each changed occurrence then
// modified alone (E_CAL_OBJ_MOD_THIS, which also makes an occurrence's copy that was not there),
// and a series that went is removed with all its occurrences. An occurrence's copy that went is
// removed alone first. Splitting a series at an occurrence is done by the edits themselves (an
// end to the old rule and a new series), so the service's E_CAL_OBJ_MOD_THIS_AND_FUTURE is not
// needed.
#include <libecal/libecal.h>

#include "glue/calendarglue/calendarservice.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include <QFileInfo>

#include "glue/calendarglue/results.h"
#include "glue/calendarglue/sourcenotes.h"

namespace {

// The bus name of the service's source registry, versioned with its interface.
constexpr char kRegistryName[] = "org.gnome.evolution.dataserver.Sources5";
constexpr int kBusTimeoutMs = 5000;
// A client reads a calendar on a server from the service's copy at once, without waiting for the
// server to come online (the service's "do not wait").
constexpr guint32 kConnectSeconds = guint32(-1);

// A series' components by RECURRENCE-ID ("" for the series itself), as iCalendar text.
using seriestexts = std::map<QByteArray, QByteArray>;

QString takemessage(GError*& error) {
  const QString text = error != nullptr ? QString::fromUtf8(error->message) : QString();
  g_clear_error(&error);
  return text;
}

QByteArray componenttext(icalcomponent* item) {
  char* text = icalcomponent_as_ical_string_r(item);
  QByteArray bytes(text);
  icalmemory_free_buffer(text);
  return bytes;
}

QByteArray uidof(icalcomponent* item) {
  const char* uid = icalcomponent_get_uid(item);
  return uid != nullptr ? QByteArray(uid) : QByteArray();
}

QByteArray ridof(icalcomponent* item) {
  if (icalcomponent_get_first_property(item, ICAL_RECURRENCEID_PROPERTY) == nullptr) return {};
  return icaltime_as_ical_string(icalcomponent_get_recurrenceid(item));
}

QString dupedtext(gchar* text) {
  const QString result = QString::fromUtf8(text);
  g_free(text);
  return result;
}

const char* selectablekind(ESource* source) {
  return e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR) ? E_SOURCE_EXTENSION_CALENDAR
                                                                     : E_SOURCE_EXTENSION_TASK_LIST;
}

QString sourcecolour(ESource* source) {
  return dupedtext(e_source_selectable_dup_color(E_SOURCE_SELECTABLE(e_source_get_extension(source, selectablekind(source)))));
}

QString sourcebackend(ESource* source) {
  return dupedtext(e_source_backend_dup_backend_name(E_SOURCE_BACKEND(e_source_get_extension(source, selectablekind(source)))));
}

ECalClient* connectclient(ESource* source, const char* extension, ECalClientSourceType type) {
  if (!e_source_has_extension(source, extension)) return nullptr;
  GError* error = nullptr;
  EClient* client = e_cal_client_connect_sync(source, type, kConnectSeconds, nullptr, &error);
  g_clear_error(&error);
  return client != nullptr ? E_CAL_CLIENT(client) : nullptr;
}

}  // namespace

struct serviceconnection {
  explicit serviceconnection(ESourceRegistry* r) : registry(r) {}
  ~serviceconnection() { g_object_unref(registry); }
  serviceconnection(const serviceconnection&) = delete;
  serviceconnection& operator=(const serviceconnection&) = delete;
  ESourceRegistry* registry;
};

struct servicecalendar {
  servicecalendar(std::shared_ptr<serviceconnection> c, ESource* s, bool inservice)
      : connection(std::move(c)), source(s), made(inservice) {}
  ~servicecalendar() {
    for (ECalClient* client : {events, tasks}) {
      if (client != nullptr) g_object_unref(client);
    }
    g_object_unref(source);
  }
  servicecalendar(const servicecalendar&) = delete;
  servicecalendar& operator=(const servicecalendar&) = delete;

  void connect() {
    events = connectclient(source, E_SOURCE_EXTENSION_CALENDAR, E_CAL_CLIENT_SOURCE_TYPE_EVENTS);
    tasks = connectclient(source, E_SOURCE_EXTENSION_TASK_LIST, E_CAL_CLIENT_SOURCE_TYPE_TASKS);
  }
  ECalClient* clientof(icalcomponent_kind kind) const { return kind == ICAL_VEVENT_COMPONENT ? events : tasks; }

  std::shared_ptr<serviceconnection> connection;
  ESource* source;  // owned
  bool made;        // false until the first save of a new calendar
  ECalClient* events = nullptr;
  ECalClient* tasks = nullptr;
  // What the service holds: the source's texts, and each kind's series by UID.
  QString title, colour, notes;
  std::map<icalcomponent_kind, std::map<QByteArray, seriestexts>> saved;
};

namespace {

// The zones the item's times name, from the client, into the calendar, so that they read as the
// service reads them.
void addzones(ECalClient* client, icalcomponent* item, icalcomponent* vcalendar) {
  for (icalproperty* p = icalcomponent_get_first_property(item, ICAL_ANY_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(item, ICAL_ANY_PROPERTY)) {
    icalparameter* parameter = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    const char* tzid = parameter != nullptr ? icalparameter_get_tzid(parameter) : nullptr;
    if (tzid == nullptr || icalcomponent_get_timezone(vcalendar, tzid) != nullptr) continue;
    ICalTimezone* zone = nullptr;
    GError* error = nullptr;
    if (!e_cal_client_get_timezone_sync(client, tzid, &zone, nullptr, &error) || zone == nullptr) {
      g_clear_error(&error);
      continue;
    }
    ICalComponent* definition = i_cal_timezone_get_component(zone);
    if (definition == nullptr) continue;
    gchar* text = i_cal_component_as_ical_string(definition);
    g_object_unref(definition);
    if (icalcomponent* parsed = icalcomponent_new_from_string(text)) icalcomponent_add_component(vcalendar, parsed);
    g_free(text);
  }
}

void readitems(servicecalendar& service, icalcomponent_kind kind, icalcomponent* vcalendar) {
  ECalClient* client = service.clientof(kind);
  if (client == nullptr) return;
  GSList* objects = nullptr;
  GError* error = nullptr;
  if (!e_cal_client_get_object_list_sync(client, "#t", &objects, nullptr, &error)) {
    g_clear_error(&error);
    return;
  }
  for (GSList* o = objects; o != nullptr; o = o->next) {
    gchar* text = i_cal_component_as_ical_string(I_CAL_COMPONENT(o->data));
    icalcomponent* item = icalcomponent_new_from_string(text);
    g_free(text);
    if (item == nullptr) continue;
    if (icalcomponent_isa(item) != kind) {
      icalcomponent_free(item);
      continue;
    }
    addzones(client, item, vcalendar);
    icalcomponent_add_component(vcalendar, item);
    service.saved[kind][uidof(item)][ridof(item)] = componenttext(item);
  }
  g_slist_free_full(objects, g_object_unref);
}

bool sendcomponent(ECalClient* client, const QByteArray& text, bool created, ECalObjModType mod, GError** error) {
  ICalComponent* item = i_cal_component_new_from_string(text.constData());
  if (item == nullptr) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_INVALID_DATA, "An item could not be read.");
    return false;
  }
  gchar* uid = nullptr;
  const bool sent = created ? e_cal_client_create_object_sync(client, item, E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, error)
                            : e_cal_client_modify_object_sync(client, item, mod, E_CAL_OPERATION_FLAG_NONE, nullptr, error);
  g_free(uid);
  g_object_unref(item);
  return sent;
}

// Brings the service's series from what it held (none for a new one) to what it is to hold
// (none to remove it).
bool writeseries(ECalClient* client, const QByteArray& uid, const seriestexts* now, const seriestexts* before,
                 GError** error) {
  const bool hadseries = before != nullptr && before->contains(QByteArray());
  if (before != nullptr && (now == nullptr || !hadseries || !now->contains(QByteArray()))) {
    if (!e_cal_client_remove_object_sync(client, uid.constData(), nullptr, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                         nullptr, error)) {
      return false;
    }
    before = nullptr;
  }
  if (now == nullptr) return true;
  if (before != nullptr) {
    for (const auto& [rid, text] : *before) {
      if (rid.isEmpty() || now->contains(rid)) continue;
      if (!e_cal_client_remove_object_sync(client, uid.constData(), rid.constData(), E_CAL_OBJ_MOD_THIS,
                                           E_CAL_OPERATION_FLAG_NONE, nullptr, error)) {
        return false;
      }
    }
  }
  // The series ("" sorts first) before its occurrences; an occurrence without a series is created.
  for (const auto& [rid, text] : *now) {
    const bool series = rid.isEmpty();
    const bool created = series ? before == nullptr : !now->contains(QByteArray());
    if (!sendcomponent(client, text, created, series ? E_CAL_OBJ_MOD_ALL : E_CAL_OBJ_MOD_THIS, error)) return false;
  }
  return true;
}

std::map<QByteArray, seriestexts> seriesof(icalcomponent* vcalendar, icalcomponent_kind kind) {
  std::map<QByteArray, seriestexts> all;
  for (icalcomponent* c = icalcomponent_get_first_component(vcalendar, kind); c != nullptr;
       c = icalcomponent_get_next_component(vcalendar, kind)) {
    all[uidof(c)][ridof(c)] = componenttext(c);
  }
  return all;
}

int16_t saveitems(servicecalendar& service, icalcomponent* vcalendar, icalcomponent_kind kind,
                  const QString& description) {
  const std::map<QByteArray, seriestexts> now = seriesof(vcalendar, kind);
  std::map<QByteArray, seriestexts>& before = service.saved[kind];
  std::set<QByteArray> uids;
  for (const auto& [uid, texts] : now) uids.insert(uid);
  for (const auto& [uid, texts] : before) uids.insert(uid);
  for (const QByteArray& uid : uids) {
    const auto n = now.find(uid);
    const auto b = before.find(uid);
    const seriestexts* nowtexts = n != now.end() ? &n->second : nullptr;
    const seriestexts* beforetexts = b != before.end() ? &b->second : nullptr;
    if (nowtexts != nullptr && beforetexts != nullptr && *nowtexts == *beforetexts) continue;
    ECalClient* client = service.clientof(kind);
    if (client == nullptr) {
      return calrefused(description, kind == ICAL_VEVENT_COMPONENT ? QStringLiteral("It keeps no events.")
                                                                   : QStringLiteral("It keeps no tasks."));
    }
    GError* error = nullptr;
    if (!writeseries(client, uid, nowtexts, beforetexts, &error)) return calrefused(description, takemessage(error));
    if (nowtexts != nullptr) {
      before[uid] = *nowtexts;
    } else {
      before.erase(uid);
    }
  }
  return kCalDone;
}

// The calendar's title, colour and notes into its source; a new calendar is made in the service.
bool writesource(servicecalendar& service, const storedcalendar& calendar, GError** error) {
  const QString title = calendarattribute(calendar, kCalendarTitle);
  const QString colour = calendarattribute(calendar, kCalendarColour);
  const QString notes = calendarattribute(calendar, kCalendarNotes);
  if (service.made && title == service.title && colour == service.colour && notes == service.notes) return true;
  e_source_set_display_name(service.source, title.toUtf8().constData());
  for (const char* extension : {E_SOURCE_EXTENSION_CALENDAR, E_SOURCE_EXTENSION_TASK_LIST}) {
    if (!e_source_has_extension(service.source, extension)) continue;
    e_source_selectable_set_color(E_SOURCE_SELECTABLE(e_source_get_extension(service.source, extension)),
                                  colour.isEmpty() ? nullptr : colour.toUtf8().constData());
  }
  setsourcenotes(service.source, notes);
  if (service.made) {
    if (!e_source_write_sync(service.source, nullptr, error)) return false;
  } else {
    ESourceRegistry* registry = service.connection->registry;
    if (!e_source_registry_commit_source_sync(registry, service.source, nullptr, error)) return false;
    ESource* made = e_source_registry_ref_source(registry, e_source_get_uid(service.source));
    if (made == nullptr) {
      g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "The calendar service did not keep it.");
      return false;
    }
    g_object_unref(service.source);
    service.source = made;
    service.made = true;
    service.connect();
  }
  service.title = title;
  service.colour = colour;
  service.notes = notes;
  return true;
}

void copyattributes(servicecalendar& service, storedcalendar& calendar) {
  service.title = dupedtext(e_source_dup_display_name(service.source));
  service.colour = sourcecolour(service.source);
  service.notes = sourcenotes(service.source);
  setcalendarattribute(calendar, kCalendarTitle, service.title);
  setcalendarattribute(calendar, kCalendarColour, service.colour);
  setcalendarattribute(calendar, kCalendarNotes, service.notes);
}

icalcomponent* newvcalendar() {
  return icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_prodid("-//Kestravox//Calendar Store//EN"),
                             icalproperty_new_version("2.0"), nullptr);
}

// Only a session bus that is there: GLib would otherwise start one of its own for the session.
bool sessionbusexists() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0' && QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus");
}

bool busnamelisted(GDBusConnection* bus, const char* method) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", method, nullptr, G_VARIANT_TYPE("(as)"),
                                                G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr, &error);
  if (reply == nullptr) {
    g_clear_error(&error);
    return false;
  }
  GVariantIter* names = nullptr;
  g_variant_get(reply, "(as)", &names);
  bool listed = false;
  const gchar* name = nullptr;
  while (!listed && g_variant_iter_next(names, "&s", &name)) listed = g_strcmp0(name, kRegistryName) == 0;
  g_variant_iter_free(names);
  g_variant_unref(reply);
  return listed;
}

}  // namespace

bool calendarservicechosen() {
  if (const char* chosen = std::getenv("KV_CALENDAR_DIR"); chosen != nullptr && *chosen != '\0') return false;
  if (!sessionbusexists()) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  // The connection is the process's shared one: a bus that goes away must not end the program.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  const bool answers = busnamelisted(bus, "ListNames") || busnamelisted(bus, "ListActivatableNames");
  g_object_unref(bus);
  return answers;
}

bool loadservicecalendars(calendarstore& store) {
  GError* error = nullptr;
  ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
  if (registry == nullptr) {
    g_clear_error(&error);
    return false;
  }
  store.service = std::make_shared<serviceconnection>(registry);
  std::set<QString> listed;
  for (const char* extension : {E_SOURCE_EXTENSION_CALENDAR, E_SOURCE_EXTENSION_TASK_LIST}) {
    GList* sources = e_source_registry_list_enabled(registry, extension);
    for (GList* s = sources; s != nullptr; s = s->next) {
      ESource* source = E_SOURCE(s->data);
      const QString uid = QString::fromUtf8(e_source_get_uid(source));
      if (!listed.insert(uid).second) continue;
      auto service = std::make_shared<servicecalendar>(store.service, E_SOURCE(g_object_ref(source)), true);
      service->connect();
      storedcalendar calendar{QString(), uid, newvcalendar(), service};
      copyattributes(*service, calendar);
      for (icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
        readitems(*service, kind, calendar.vcalendar);
      }
      store.calendars.push_back(std::move(calendar));
    }
    g_list_free_full(sources, g_object_unref);
  }
  return true;
}

storedcalendar& addservicecalendar(calendarstore& store, const QString& uid, icalcomponent* vcalendar) {
  ESource* source = e_source_new_with_uid(uid.toUtf8().constData(), nullptr, nullptr);
  e_source_set_parent(source, "local-stub");
  for (const char* extension : {E_SOURCE_EXTENSION_CALENDAR, E_SOURCE_EXTENSION_TASK_LIST}) {
    e_source_backend_set_backend_name(E_SOURCE_BACKEND(e_source_get_extension(source, extension)), "local");
  }
  store.calendars.push_back({QString(), uid, vcalendar, std::make_shared<servicecalendar>(store.service, source, false)});
  return store.calendars.back();
}

int16_t saveservicecalendar(const storedcalendar& calendar) {
  servicecalendar& service = *calendar.service;
  const QString description = QStringLiteral("The calendar \"%1\" could not be saved.")
                                  .arg(calendarattribute(calendar, kCalendarTitle));
  GError* error = nullptr;
  if (!writesource(service, calendar, &error)) return calrefused(description, takemessage(error));
  for (icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
    if (const int16_t code = saveitems(service, calendar.vcalendar, kind, description); code != kCalDone) return code;
  }
  return kCalDone;
}

int16_t removeservicecalendar(const storedcalendar& calendar) {
  servicecalendar& service = *calendar.service;
  if (!service.made) return kCalDone;
  const QString description = QStringLiteral("The calendar \"%1\" could not be removed.")
                                  .arg(calendarattribute(calendar, kCalendarTitle));
  if (!e_source_get_removable(service.source)) {
    return calrefused(description, QStringLiteral("The calendar service keeps it."));
  }
  GError* error = nullptr;
  return e_source_remove_sync(service.source, nullptr, &error) ? kCalDone : calrefused(description, takemessage(error));
}

bool servicecalendarlocked(const storedcalendar& calendar) {
  const servicecalendar& service = *calendar.service;
  if (!service.made) return false;
  for (ECalClient* client : {service.events, service.tasks}) {
    if (client != nullptr && !e_client_is_readonly(E_CLIENT(client))) return false;
  }
  return true;
}

QString servicecalendartype(const storedcalendar& calendar) {
  static const std::map<QString, QString> kTypes = {
      {QStringLiteral("caldav"), QStringLiteral("CalDAV")},    {QStringLiteral("google"), QStringLiteral("CalDAV")},
      {QStringLiteral("contacts"), QStringLiteral("Birthday")}, {QStringLiteral("webcal"), QStringLiteral("Subscription")},
      {QStringLiteral("ews"), QStringLiteral("Exchange")},      {QStringLiteral("mapi"), QStringLiteral("Exchange")},
  };
  const auto found = kTypes.find(sourcebackend(calendar.service->source));
  return found != kTypes.end() ? found->second : QStringLiteral("Local");
}
