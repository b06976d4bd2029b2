// Test doubles of the object cache for the renderer tests.
#include "tests/render/renderers/rendererdoubles.h"

#include <memory>

#include "render/pictures/pictureseams.h"
#include "render/redrawseams.h"
#include "render/renderers/classicbuttons.h"
#include "render/renderers/fieldframe.h"
#include "render/renderers/graphicshapes.h"
#include "render/renderers/paintgraphic.h"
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

// The object pass's dispatcher for the styles the renderer tests draw, and the window's brush.
void lowdrawspots(SInt16 mode, Handle spots, SInt16 index, RgnHandle, SInt16) {
  spot* s = &recordsof<spot>(spots)[index];
  switch (s->type) {
    case 102: return LowDrawOvalGrc(s, mode, 32);
    case 105: return LowDrawPaintGrc(s, mode, 32);
    case 106: return LowDrawTextGrc(s, mode, 32);
    case 200: return LowDrawRectBtn(s, mode, 32);
    case 202: return LowDrawPolygonBtn(s, mode, 32);
    case 300:
    case 301:
    case 302:
    case 303: return LowDrawField(s, mode, spots, index);
    default: return;
  }
}

SInt16 getheme(wind*) { return 15; }
