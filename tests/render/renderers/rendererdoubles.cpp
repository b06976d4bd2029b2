// Test doubles of the object cache for the renderer tests.
#include "tests/render/renderers/rendererdoubles.h"

#include <memory>

#include "render/pictures/pictureseams.h"
#include "render/redrawseams.h"
#include "store/objectcacheseams.h"
#include "store/objectrecords.h"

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

// The picture objects move spots and the card geometry redraws; the renderers never need either.
void mapspot(Handle spots, SInt16 index, const Rect* rect, SInt16) { recordsof<spot>(spots)[index].rect = *rect; }
void drawcase(SInt16) {}
void drawmovies() {}
