// Fuzz entry of the filter list: any bytes as a picture object's stored list (alt 3), walked,
// named, looked up, unflattened entry by entry, changed, and run over the object's cached bits.
// Walks stay inside the list's bytes and count no more entries than it stores; every handle is
// given back.
#include <cstring>
#include <string>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/draw/pictwriter.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/pictures/filterlist.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturefilters.h"
#include "render/pictures/pictinfo.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// An 8 x 8 picture of one painted rectangle.
Handle smallpicture() {
  std::string out;
  const Rect frame{0, 0, 8, 8}, inner{2, 2, 6, 6};
  BeginPictureBytes(frame, &out);
  AppendPictOp(0x0031, &out);  // paintRect
  AppendPictRect(inner, &out);
  EndPictureBytes(&out);
  return handleof(out);
}

void walk(Handle list) {
  const Size size = GetHandleSize(list);
  const SInt16 stored = countfilters(list);
  const SInt16 count = filtercount(list);
  fuzzcheck(count >= 0 && (stored < 0 || count <= stored));
  for (filterwalk w(list); w.atentry(); w.next()) {
    fuzzcheck(w.offset() >= 2 && w.length() >= kFilterEntryMinimum && w.offset() + w.length() <= size);
    fuzzcheck(getfilteroffsetbyidx(list, w.index()) == w.offset());
  }
  for (SInt16 i = 0; i < count; ++i) {
    Handle e = getfilterbyidx(i, list);
    fuzzcheck(e != nullptr);
    OSType effect;
    UInt8 reserved;
    SInt16 enabled, flag;
    Str255 name, again;
    SInt32 length;
    Handle data = nullptr;
    if (unFlattenFilterInfo(e, &effect, &reserved, &enabled, name, &length, &data)) {
      fuzzcheck(data != nullptr && GetHandleSize(data) == length);
      fuzzcheck(filteridxtoname(list, i, again) == 1 && std::memcmp(name, again, name[0] + 1u) == 0);
      DisposeHandle(data);
    }
    fuzzcheck(getfilterenablebyidx(list, &flag, i) == 1 && (flag == 0 || flag == 1));
    DisposeHandle(e);
  }
  Handle text = NewHandle(0);
  getfilterstring(text, 1, reinterpret_cast<const unsigned char*>("\007filters"), list);
  fuzzcheck(count == 0 ? GetHandleSize(text) == 0 : (*text)[GetHandleSize(text) - 1] == '\r');
  DisposeHandle(text);
}

void run(const std::uint8_t* data, std::size_t size) {
  spot s{};
  s.type = 100;
  s.id = 5;
  s.rect = Rect{0, 0, 8, 8};
  s.alts = NewHandle(0);
  fuzzcheck(New_PictInfoHandle(&s) == 1);
  setaltdata(s.alts, smallpicture(), altpicture);
  Handle list = handleof(std::span<const UInt8>(data, size));
  SetPictFilterHandle(s.alts, list);
  walk(list);
  // Changes: an enable, a lookup by the first name, a removal, and an appended copy.
  const SInt16 count = filtercount(list);
  if (count > 0) {
    Str255 name;
    SInt16 index = -1;
    enablefilterbyidx(0, 0, list);
    filteridxtoname(list, 0, name);
    fuzzcheck(filternametoidx(list, &index, name) == 1 && index >= 0 && index < count);
    Handle first = getfilterbyname(list, name);
    fuzzcheck(first != nullptr);
    setfilterbyidx(&list, first, SInt16(count - 1));
    addfilter(&list, first);
    DisposeHandle(first);
    killfilterbyidx(list, 0);
    walk(list);
  }
  // Cached bits run the filters; entries that cannot be unflattened leave the list.
  pictbuffer e;
  fuzzcheck(getcachepicture(&s, &e) == 1);
  walk(GetPictFilterHandle(s.alts));
  killpictbuffer(&s);
  clearalt(s);
}

}  // namespace

int fuzzfilterlist(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("filterlist");
  static const bool installed = (installpicturefilters(), true);
  (void)installed;
  if (mainglobals.maindepth == 0) mainglobals.maindepth = 32;
  if (size > 1 << 16) return 0;
  run(data, size);
  const handlebalance balance;
  run(data, size);
  return 0;
}
