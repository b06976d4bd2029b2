// The cursors of the paint tools: the brush shows its own shape, the lasso and select tools the
// arrow over their selection, the shape tools the crosshair, the others their own cursors.
#include <algorithm>

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/cursors.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tools/paintlists.h"
#include "tools/paintselection.h"
#include "tools/tooldispatch.h"

namespace {

enum : SInt16 { kSelectCursor = 1000, kBucketCursor = 1002, kPencilCursor = 1003, kEraserCursor = 1004,
                kLassoCursor = 1005, kSprayCursor = 1006 };

void arrow() { SetThemeCursor(kThemeArrowCursor); }

// Loads the cursor afresh on each call and disposes of it once set, so nothing is kept between
// calls; a cursor that cannot be loaded becomes the arrow.
void resourcecursor(SInt16 id) {
  CursHandle cursor = GetCursor(id);
  if (!cursor) return arrow();
  SetCursor(*cursor);
  DisposeHandle(reinterpret_cast<Handle>(cursor));
}

// While a painting is being created, or when none is open, no point counts as outside, so the
// tool's own cursor is shown everywhere.
bool outsidepainting(Point pt) {
  const globalrecord& g = mainglobals;
  if (g.createpaint || g.paintindex < 0 || !g.paintspots) return false;
  return !PtInRect(pt, &recordsof<spot>(g.paintspots)[g.paintindex].rect);
}

bool inrectselection(Point pt) {
  const globalrecord& g = mainglobals;
  return g.paintindex >= 0 && g.paintport && g.rectselecton && PtInRect(pt, &g.selectionrect);
}

}  // namespace

void paintcurs(SInt16 tool, Point pt) {
  const globalrecord& g = mainglobals;
  // Comes before the choice by tool, so beyond the painting's rectangle every tool shows the
  // arrow. A locked cursor is left alone both here and inside.
  if (outsidepainting(pt)) {
    if (!g.lockcursor) arrow();
    return;
  }
  if (g.lockcursor) return;
  switch (tool) {
    case toolbrush: {
      const brushmask shape = brushof(g.currentbrushes, g.paint.brush);
      // Only the image is filled from the brush shape; the mask and hot spot keep their zeros.
      Cursor brush{};
      std::copy(shape.begin(), shape.end(), brush.data);
      SetCursor(&brush);
      return;
    }
    case toolselect: return inrectselection(pt) ? arrow() : resourcecursor(kSelectCursor);
    // The lasso is tested by its own shape through ptinlasso, where the select tool needs only the
    // selection's rectangle.
    case toollasso: return ptinlasso(g.paintspots, pt) ? arrow() : resourcecursor(kLassoCursor);
    case toolpencil: return resourcecursor(kPencilCursor);
    case tooleraser: return resourcecursor(kEraserCursor);
    case toolpainttext: SetThemeCursor(kThemeIBeamCursor); return;
    case toolspray: return resourcecursor(kSprayCursor);
    case toolbucket: return resourcecursor(kBucketCursor);
    default:
      // This rests on the order of the tool numbers: a tool without a case above gets the
      // crosshair if its number is past toollasso, otherwise the arrow. Renumbering tools changes
      // their cursors.
      if (tool > toollasso) SetThemeCursor(kThemeCrossCursor);
      else arrow();
      return;
  }
}
