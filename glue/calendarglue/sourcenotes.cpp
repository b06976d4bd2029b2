// The source extension that holds a calendar's notes: one string setting, saved by the service
// with the source because the property carries E_SOURCE_PARAM_SETTING.
#include "glue/calendarglue/sourcenotes.h"

namespace {

// Registers a GObject type for a source extension with one string property, and reads and writes
// that property through two plain functions. Both go through notesof, which obtains the extension
// by the name set in the class initializer; GObject then calls notesget or notesset, which hold
// the extension's property lock while they touch the string.
constexpr char kExtensionName[] = "Kestravox Calendar";

// The parent must stay the first member, because GObject casts the same pointer between the parent
// type and this one.
struct KvSourceNotes {
  ESourceExtension parent;
  gchar* notes;
};

struct KvSourceNotesClass {
  ESourceExtensionClass parent_class;
};

enum { kNotesProperty = 1 };

G_DEFINE_TYPE(KvSourceNotes, kv_source_notes, E_TYPE_SOURCE_EXTENSION)

void kv_source_notes_init(KvSourceNotes* self) { self->notes = nullptr; }

void notesfinalize(GObject* object) {
  g_free(reinterpret_cast<KvSourceNotes*>(object)->notes);
  // The parent's finalize comes last, since it ends the life of the object whose string was just
  // freed.
  G_OBJECT_CLASS(kv_source_notes_parent_class)->finalize(object);
}

void notesset(GObject* object, guint id, const GValue* value, GParamSpec* param) {
  if (id != kNotesProperty) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, param);
    return;
  }
  auto* self = reinterpret_cast<KvSourceNotes*>(object);
  e_source_extension_property_lock(E_SOURCE_EXTENSION(object));
  g_free(self->notes);
  // The instance owns its own copy; a null value is stored as null.
  self->notes = g_value_dup_string(value);
  e_source_extension_property_unlock(E_SOURCE_EXTENSION(object));
}

void notesget(GObject* object, guint id, GValue* value, GParamSpec* param) {
  if (id != kNotesProperty) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, param);
    return;
  }
  e_source_extension_property_lock(E_SOURCE_EXTENSION(object));
  // The value takes a copy while the lock is held, so a later set cannot free the string under the
  // reader.
  g_value_set_string(value, reinterpret_cast<KvSourceNotes*>(object)->notes);
  e_source_extension_property_unlock(E_SOURCE_EXTENSION(object));
}

void kv_source_notes_class_init(KvSourceNotesClass* type) {
  GObjectClass* object = G_OBJECT_CLASS(type);
  object->finalize = notesfinalize;
  object->set_property = notesset;
  object->get_property = notesget;
  E_SOURCE_EXTENSION_CLASS(type)->name = kExtensionName;
  g_object_class_install_property(
      object, kNotesProperty,
      g_param_spec_string("notes", "Notes", "The calendar's notes", nullptr,
                          GParamFlags(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS |
                                      E_SOURCE_PARAM_SETTING)));
}

// The extension is made on first use; g_type_ensure registers the type the source looks it up by.
GObject* notesof(ESource* source) {
  g_type_ensure(kv_source_notes_get_type());
  // The source owns the extension, so callers do not unref it.
  return G_OBJECT(e_source_get_extension(source, kExtensionName));
}

}  // namespace

QString sourcenotes(ESource* source) {
  gchar* notes = nullptr;
  g_object_get(notesof(source), "notes", &notes, nullptr);
  const QString text = QString::fromUtf8(notes);
  // g_object_get hands over a newly allocated string, which must be freed here.
  g_free(notes);
  return text;
}

void setsourcenotes(ESource* source, const QString& notes) {
  const QByteArray text = notes.toUtf8();
  // Empty notes are stored as null, which sourcenotes reads back as an empty text.
  g_object_set(notesof(source), "notes", notes.isEmpty() ? nullptr : text.constData(), nullptr);
}
