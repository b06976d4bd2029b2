// User properties read and written as text through the properties' own define operation.
#include "shell/userproptext.h"

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "commands/define.h"
#include "properties/userproperties.h"
#include "store/objectrecords.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/namekeys.h"

#include <cstring>

// Reads and writes one user property as text, looking it up by its name as a Pascal string and
// copying the bytes, so that caller and list share no storage.
bool userproptext(Handle list, const char* name, std::string* text) {
  if (!list) return false;
  Str255 key;
  SetPascal(key, name);
  fred value{};
  if (proputil(list, key, &value) != 0) return false;
  Handle bytes = nullptr;
  fredtotexthand(&value, &bytes);
  disposfred(&value);
  if (!bytes) return false;
  text->assign(*bytes, size_t(GetHandleSize(bytes)));
  DisposeHandle(bytes);
  return true;
}

bool setuserproptext(Handle* list, const char* name, const std::string& text) {
  Str255 key;
  SetPascal(key, name);
  SInt16 index = 0;
  // Defining comes first so that the lookup has an entry to find, and *list is read afterwards
  // because the definition may change it.
  if (lowdefineprop(list, key) != 0 || !findprop(*list, &index, key)) return false;
  Handle value = NewHandle(Size(text.size()));
  // The new value is allocated before the old one is disposed, so running out of memory leaves the
  // old value in place.
  if (!value) return false;
  std::memcpy(*value, text.data(), text.size());
  uprop& entry = recordsof<uprop>(*list)[index];
  if (entry.value) DisposeHandle(entry.value);
  entry.value = value;
  return true;
}
