// Finding visual effect descriptions: `tran` resources of the project's resource book, of the
// shared file and of the engine's own resource file.
#include "render/visualeffects.h"

#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "store/resourcebook.h"
#include "values/conversions.h"
#include "values/namekeys.h"
#include "values/numberformat.h"
#include "values/strings.h"

namespace {

constexpr ResType kTran = fourcc("tran");
// The search among the engine's own resources (detached from their file).
Handle engineresource(ConstStr255Param name, SInt16 id, bool byname) {
  const short own = ApplicationResourceFile();
  if (own == -1) return nullptr;
  const short current = CurResFile();
  UseResFile(own);
  Handle found = byname ? Get1NamedResource(kTran, name) : Get1Resource(kTran, id);
  if (found) DetachResource(found);
  UseResFile(current);
  return found;
}

// A whole number with surrounding spaces: true and *n.
bool parsewholenumber(ConstStr255Param s, SInt32* n) {
  int first = 1, last = s[0];
  while (first <= last && s[first] == ' ') ++first;
  while (last >= first && s[last] == ' ') --last;
  if (first > last) return false;
  Str255 trimmed;
  trimmed[0] = UInt8(last - first + 1);
  BlockMove(s + first, trimmed + 1, trimmed[0]);
  return stringisnumber(trimmed) == 1 && stringtolong(trimmed, n) == 0;
}

}  // namespace

SInt16 lowgetrandata(file* project, ConstStr255Param name, UInt32 keyorid, Handle* data) {
  SInt32 id = 0;
  return lowrez(project, kTran, name, keyorid, &id, data) && *data != nullptr;
}

SInt16 getran(ConstStr255Param name, Handle* description) {
  *description = nullptr;
  effectwindow window{};
  file* project = getcurrentcardwindow(&window) ? window.project : nullptr;
  SInt32 n = 0;
  const bool numeric = parsewholenumber(name, &n);
  UInt32 keyorid = UInt32(n);
  if (!numeric) getkey(name, &keyorid);
  const ConstStr255Param byname = numeric ? nullptr : name;
  for (file* f : {project, mainglobals.sharedfile})
    if (lowgetrandata(f, byname, keyorid, description)) return 0;
  *description = engineresource(name, SInt16(n), !numeric);
  return *description ? 0 : 1;
}
