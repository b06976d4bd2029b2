// Test doubles of the object cache for the renderer tests.
#include "tests/render/renderers/rendererdoubles.h"

#include <memory>

#include "store/objectcacheseams.h"

namespace {

std::unique_ptr<ResourceBookDouble> book;

}  // namespace

file* doubleproject() {
  static char project;
  return reinterpret_cast<file*>(&project);
}

ResourceBookDouble& doublebook() {
  if (!book) book = std::make_unique<ResourceBookDouble>();
  return *book;
}

void resetrendererdoubles() { book.reset(); }

SInt16 getvir(file* f, UInt32 storeid, Handle* object) {
  if (f != doubleproject()) return 0x68;
  return doublebook().getvir(storeid, object);
}

SInt16 putvir(file* f, UInt32) {
  if (f != doubleproject()) return 0x68;
  return doublebook().putvir();
}
