// User properties read and written as text through the properties' own define operation.
#include "shell/userproptext.h"

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/userpropseams.h"
#include "store/objectrecords.h"
#include "values/conversions.h"
#include "values/fred.h"

#include <cstring>
#include <strings.h>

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
  if (lowdefineprop(list, key) != 0 || !*list) return false;
  const long count = GetHandleSize(*list) / Size(sizeof(uprop));
  const size_t length = std::strlen(name);
  for (long i = 0; i < count; ++i) {
    uprop& entry = recordsof<uprop>(*list)[i];
    if (!entry.name || size_t(GetHandleSize(entry.name)) != length || strncasecmp(*entry.name, name, length) != 0)
      continue;
    Handle value = NewHandle(Size(text.size()));
    if (!value) return false;
    std::memcpy(*value, text.data(), text.size());
    if (entry.value) DisposeHandle(entry.value);
    recordsof<uprop>(*list)[i].value = value;
    return true;
  }
  return false;
}
