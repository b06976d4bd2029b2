// The table of renderers by style code.
#include "render/rendererdispatch.h"

#include <array>

#include "fields/fieldservices.h"
#include "render/inlineshapes.h"
#include "render/rendererseams.h"
#include "render/themebuttonseams.h"
#include "store/objectrecords.h"

namespace {

using shaperenderer = void (*)(spot*, SInt16 mode, SInt16 depth);
using themerenderer = void (*)(spot*, Handle list, SInt16 index);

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
    {201, nullptr, DrawNewPushBtn},
    {203, nullptr, DrawNewCheckboxOrRadioBtn},
    {204, nullptr, DrawNewCheckboxOrRadioBtn},
    {205, nullptr, DrawNewBevelBtn},
    {206, nullptr, DrawPopupBtn},
    {207, nullptr, DrawRoundBtn},
    {209, nullptr, DrawNewSliderBtn},
    {210, nullptr, DrawTabsBtn},
    {211, nullptr, DrawImageWellBtn},
    {212, nullptr, DrawDisclosureArrowBtn},
    {213, nullptr, DrawNewScrollBarBtn},
    {214, nullptr, DrawNewProgressBarBtn},
    {215, nullptr, DrawNewIndeterminateBarBtn},
    {216, nullptr, DrawNewRelevanceBarBtn},
    {217, nullptr, DrawLittleArrowsBtn},
    {218, nullptr, DrawChasingArrowsBtn},
    {219, nullptr, DrawDisclosureTriangleBtn},
    {220, nullptr, DrawPrimaryGroupBtn},
    {221, nullptr, DrawSecondaryGroupBtn},
    {222, nullptr, DrawPopupArrowBtn},
    {223, nullptr, DrawPlacardBtn},
    {225, nullptr, DrawWindowHeaderBtn},
    {226, nullptr, DrawListHeaderBtn},
    {228, nullptr, DrawSeparatorBtn},
    {229, nullptr, DrawDataBrowserBtn},
    {230, nullptr, DrawSegmentedBtn},
}};

const renderer* lookup(SInt16 style) {
  for (const renderer& r : kRenderers)
    if (r.style == style) return &r;
  return nullptr;
}

}  // namespace

bool themebuttonstyle(SInt16 style) {
  const renderer* r = lookup(style);
  return r != nullptr && r->theme != nullptr;
}

void drawbystyle(spot* s, SInt16 mode, SInt16 depth, Handle list, SInt16 index) {
  if (s->type >= styletextfield && s->type <= stylelistfield2) {
    // A list field is drawn from its list record, loaded from its text when it has none.
    if (s->type >= stylelistfield && s->liverecord == nullptr && fieldhooks.forcelistload != nullptr)
      fieldhooks.forcelistload(s, 0);
    LowDrawField(s, mode, list, index);
    return;
  }
  const renderer* r = lookup(s->type);
  if (r == nullptr) return;
  if (r->shape != nullptr)
    r->shape(s, mode, depth);
  else if (r->theme != nullptr)
    r->theme(s, list, index);
}
