// The user-property stand-in of tests/shell/userpropdouble.h.
#include "tests/shell/userpropdouble.h"

#include "platform/core/memory.h"
#include "properties/userpropseams.h"
#include "store/objectrecords.h"
#include "values/fred.h"
#include "values/namekeys.h"

#include <cstring>

// The property lists as the store keeps them: uprop records with name and value handles.
short proputil(Handle list, ConstStr255Param name, fred* value) {
  SInt16 index = 0;
  // 68 reports a name that is not in the list; value is then left untouched.
  if (!findprop(list, &index, name)) return 68;
  const uprop& u = recordsof<uprop>(list)[index];
  // A property without a value handle reads as empty text of length 0. 37 reports that the text
  // could not be made into a value.
  return charstonewfred(u.value ? *u.value : "", u.value ? GetHandleSize(u.value) : 0, value) ? 37 : 0;
}
short lowdefineprop(Handle* list, ConstStr255Param name) {
  fred probe{};
  if (*list && proputil(*list, name, &probe) == 0) {
    // The probe only asks whether the property exists, but a successful read fills it with a value
    // that has to be disposed of here.
    disposfred(&probe);
    return 0;
  }
  if (!*list) *list = NewHandle(0);
  uprop u{0, NewHandle(name[0]), NewHandle(0)};
  getkey(name, &u.key);
  std::memcpy(*u.name, name + 1, name[0]);
  // Appends the record's bytes, so the list now owns the two new handles; disposelist frees them.
  PtrAndHand(&u, *list, sizeof u);
  return 0;
}
short propkillifempty(Handle list, ConstStr255Param name) {
  SInt16 index = 0;
  if (!findprop(list, &index, name)) return 68;
  const uprop u = recordsof<uprop>(list)[index];
  if (!u.value || GetHandleSize(u.value) != 0) return 0;
  DisposeHandle(u.name);
  DisposeHandle(u.value);
  // Cuts out sizeof(uprop) bytes at the record's offset. The replacement is a non-null pointer
  // with length 0, because Munger deletes nothing when that pointer is null.
  Munger(list, long(index * sizeof(uprop)), nullptr, long(sizeof(uprop)), "", 0);
  return 0;
}
void disposelist(Handle list) {
  if (!list) return;
  const long count = GetHandleSize(list) / Size(sizeof(uprop));
  for (long i = 0; i < count; ++i) {
    DisposeHandle(recordsof<uprop>(list)[i].name);
    DisposeHandle(recordsof<uprop>(list)[i].value);
  }
  DisposeHandle(list);
}
