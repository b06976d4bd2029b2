// The object cache double of the property tests.
#include "tests/properties/cachedouble.h"

#include <map>

#include "store/objectcacheseams.h"

namespace {

constexpr SInt16 kNoFile = 0x68;

std::map<file*, ResourceBookDouble*>& books() {
  static std::map<file*, ResourceBookDouble*> attached;
  return attached;
}

ResourceBookDouble* bookof(file* f) {
  const auto found = books().find(f);
  return found != books().end() ? found->second : nullptr;
}

}  // namespace

void attachbook(file* f, ResourceBookDouble* book) {
  if (book) {
    books()[f] = book;
  } else {
    books().erase(f);
  }
}

SInt16 getvir(file* f, UInt32 storeid, Handle* object) {
  ResourceBookDouble* book = bookof(f);
  return book ? book->getvir(storeid, object) : kNoFile;
}

SInt16 putvir(file* f, UInt32) {
  ResourceBookDouble* book = bookof(f);
  return book ? book->putvir() : kNoFile;
}
