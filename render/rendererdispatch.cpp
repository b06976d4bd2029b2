// The table of renderers by style code.
#include "render/rendererdispatch.h"

#include <array>

#include "fields/fieldroutes.h"
#include "render/inlineshapes.h"
#include "render/renderers/classicbuttons.h"
#include "render/renderers/fieldframe.h"
#include "render/renderers/graphicshapes.h"
#include "render/renderers/paintgraphic.h"
#include "render/themebuttonroutes.h"
#include "store/objectrecords.h"

namespace {

using shaperenderer = void (*)(spot*, SInt16 mode, SInt16 depth);
using themerenderer = themebuttondrawer themebuttonroutes::*;

// In each row one of the two renderers is set and the other is null. The theme entry is a pointer
// to a member of themebuttonroutes, not a function: it names a slot that is read from
// themebuttonhooks at the moment of drawing, so this constant table does not depend on when the
// hooks are filled.
struct renderer {
  SInt16 style;
  shaperenderer shape;
  themerenderer theme;
};

// Fields (300-303) are drawn apart; styles missing here (208, 224, 227 …) draw nothing.
constexpr std::array<renderer, 37> kRenderers{{
    {100, drawrectgraphic, nullptr},
    {101, drawrectgraphic, nullptr},
    {102, LowDrawOvalGrc, nullptr},
    {103, drawlinegraphic, nullptr},
    {104, LowDrawPolygonGrc, nullptr},
    {105, LowDrawPaintGrc, nullptr},
    {106, LowDrawTextGrc, nullptr},
    {107, LowDrawArcGrc, nullptr},
    {108, drawgroupgraphic, nullptr},
    {200, LowDrawRectBtn, nullptr},
    {202, LowDrawPolygonBtn, nullptr},
    {201, nullptr, &themebuttonroutes::DrawNewPushBtn},
    {203, nullptr, &themebuttonroutes::DrawNewCheckboxOrRadioBtn},
    {204, nullptr, &themebuttonroutes::DrawNewCheckboxOrRadioBtn},
    {205, nullptr, &themebuttonroutes::DrawNewBevelBtn},
    {206, nullptr, &themebuttonroutes::DrawPopupBtn},
    {207, nullptr, &themebuttonroutes::DrawRoundBtn},
    {209, nullptr, &themebuttonroutes::DrawNewSliderBtn},
    {210, nullptr, &themebuttonroutes::DrawTabsBtn},
    {211, nullptr, &themebuttonroutes::DrawImageWellBtn},
    {212, nullptr, &themebuttonroutes::DrawDisclosureArrowBtn},
    {213, nullptr, &themebuttonroutes::DrawNewScrollBarBtn},
    {214, nullptr, &themebuttonroutes::DrawNewProgressBarBtn},
    {215, nullptr, &themebuttonroutes::DrawNewIndeterminateBarBtn},
    {216, nullptr, &themebuttonroutes::DrawNewRelevanceBarBtn},
    {217, nullptr, &themebuttonroutes::DrawLittleArrowsBtn},
    {218, nullptr, &themebuttonroutes::DrawChasingArrowsBtn},
    {219, nullptr, &themebuttonroutes::DrawDisclosureTriangleBtn},
    {220, nullptr, &themebuttonroutes::DrawPrimaryGroupBtn},
    {221, nullptr, &themebuttonroutes::DrawSecondaryGroupBtn},
    {222, nullptr, &themebuttonroutes::DrawPopupArrowBtn},
    {223, nullptr, &themebuttonroutes::DrawPlacardBtn},
    {225, nullptr, &themebuttonroutes::DrawWindowHeaderBtn},
    {226, nullptr, &themebuttonroutes::DrawListHeaderBtn},
    {228, nullptr, &themebuttonroutes::DrawSeparatorBtn},
    {229, nullptr, &themebuttonroutes::DrawDataBrowserBtn},
    {230, nullptr, &themebuttonroutes::DrawSegmentedBtn},
}};

// A linear search, so rows may stand in any order (202 comes before 201), but a style listed twice
// would use its first row. A missing style such as 208 gives null.
const renderer* lookup(SInt16 style) {
  for (const renderer& r : kRenderers)
    if (r.style == style) return &r;
  return nullptr;
}

}  // namespace

// Answers from the table alone, whether or not the hook is filled: 206 is true even while its slot
// is empty. 200 has a shape renderer and is false, and so are the field styles, which have no row.
bool themebuttonstyle(SInt16 style) {
  const renderer* r = lookup(style);
  return r != nullptr && r->theme != nullptr;
}

// The spot must not be null, as its type is read at once.
void drawbystyle(spot* s, SInt16 mode, SInt16 depth, Handle list, SInt16 index) {
  // Fields are caught before the lookup because the table has no rows for them and would draw
  // nothing.
  if (s->type >= styletextfield && s->type <= stylelistfield2) {
    // A list field is drawn from its list record, loaded from its text when it has none.
    if (s->type >= stylelistfield && s->liverecord == nullptr && fieldhooks.forcelistload != nullptr)
      fieldhooks.forcelistload(s, 0);
    // Runs after the list load above, so that a list field's record can be there when it is drawn;
    // with an empty hook the field is drawn as it is.
    LowDrawField(s, mode, list, index);
    return;
  }
  const renderer* r = lookup(s->type);
  if (r == nullptr) return;
  // Shapes get the mode and depth, theme drawers the list and index instead. Style 206, for
  // example, reads the DrawPopupBtn slot of themebuttonhooks and draws nothing when that slot is
  // empty.
  if (r->shape != nullptr)
    r->shape(s, mode, depth);
  else if (r->theme != nullptr && themebuttonhooks.*(r->theme) != nullptr)
    (themebuttonhooks.*(r->theme))(s, list, index);
}
