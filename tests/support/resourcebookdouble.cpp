// A double of the object cache holding one project's resource book.
#include "tests/support/resourcebookdouble.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/objectrecords.h"
#include "values/namekeys.h"

namespace {

constexpr SInt16 kNotCached = 0x69;

Handle bytehandle(const std::string& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, Size(bytes.size()));
  return h;
}

}  // namespace

ResourceBookDouble::ResourceBookDouble() {
  std::string book(16, '\0');
  putbe16(book.data(), kindbook);
  objects[3] = bytehandle(book);
}

ResourceBookDouble::~ResourceBookDouble() {
  for (const UInt32 id : resources) {
    DisposeHandle(reinterpret_cast<res*>(*objects[id])->name);
    DisposeHandle(reinterpret_cast<res*>(*objects[id])->data);
  }
  for (auto& [id, object] : objects) DisposeHandle(object);
}

void ResourceBookDouble::add(OSType type, SInt32 id, const std::string& name, const std::string& data) {
  const UInt32 storeid = UInt32(100 + objects.size());
  Handle object = NewHandleClear(Size(sizeof(res)));
  res* record = reinterpret_cast<res*>(*object);
  record->kind = kindresource;
  record->name = bytehandle(name);
  record->data = bytehandle(data);
  objects[storeid] = object;
  resources.insert(storeid);
  Str255 pname;
  pname[0] = UInt8(name.size());
  BlockMove(name.data(), pname + 1, Size(name.size()));
  UInt32 key = 0;
  getkey(pname, &key);
  std::string page(2, '\0');
  putbe16(page.data(), kindbookpage);
  appendbe32(&page, storeid);
  appendbe32(&page, UInt32(id));
  appendbe32(&page, key);
  appendbe32(&page, type);
  const UInt32 pageid = storeid + 1000;
  objects[pageid] = bytehandle(page);
  Handle book = objects[3];
  std::string bytes(*book, size_t(GetHandleSize(book)));
  putbe16(bytes.data() + 14, UInt16(getbe16(bytes.data() + 14) + 1));
  appendbe16(&bytes, 1);
  appendbe32(&bytes, pageid);
  DisposeHandle(book);
  objects[3] = bytehandle(bytes);
}

SInt16 ResourceBookDouble::getvir(UInt32 storeid, Handle* object) {
  const auto found = objects.find(storeid);
  if (found == objects.end()) return kNotCached;
  *object = found->second;
  ++uses;
  return 0;
}

SInt16 ResourceBookDouble::putvir() {
  --uses;
  return 0;
}
