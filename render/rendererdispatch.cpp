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
using themerenderer = themebuttondrawer themebuttonservices::*;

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
    {201, nullptr, &themebuttonservices::DrawNewPushBtn},
    {203, nullptr, &themebuttonservices::DrawNewCheckboxOrRadioBtn},
    {204, nullptr, &themebuttonservices::DrawNewCheckboxOrRadioBtn},
    {205, nullptr, &themebuttonservices::DrawNewBevelBtn},
    {206, nullptr, &themebuttonservices::DrawPopupBtn},
    {207, nullptr, &themebuttonservices::DrawRoundBtn},
    {209, nullptr, &themebuttonservices::DrawNewSliderBtn},
    {210, nullptr, &themebuttonservices::DrawTabsBtn},
    {211, nullptr, &themebuttonservices::DrawImageWellBtn},
    {212, nullptr, &themebuttonservices::DrawDisclosureArrowBtn},
    {213, nullptr, &themebuttonservices::DrawNewScrollBarBtn},
    {214, nullptr, &themebuttonservices::DrawNewProgressBarBtn},
    {215, nullptr, &themebuttonservices::DrawNewIndeterminateBarBtn},
    {216, nullptr, &themebuttonservices::DrawNewRelevanceBarBtn},
    {217, nullptr, &themebuttonservices::DrawLittleArrowsBtn},
    {218, nullptr, &themebuttonservices::DrawChasingArrowsBtn},
    {219, nullptr, &themebuttonservices::DrawDisclosureTriangleBtn},
    {220, nullptr, &themebuttonservices::DrawPrimaryGroupBtn},
    {221, nullptr, &themebuttonservices::DrawSecondaryGroupBtn},
    {222, nullptr, &themebuttonservices::DrawPopupArrowBtn},
    {223, nullptr, &themebuttonservices::DrawPlacardBtn},
    {225, nullptr, &themebuttonservices::DrawWindowHeaderBtn},
    {226, nullptr, &themebuttonservices::DrawListHeaderBtn},
    {228, nullptr, &themebuttonservices::DrawSeparatorBtn},
    {229, nullptr, &themebuttonservices::DrawDataBrowserBtn},
    {230, nullptr, &themebuttonservices::DrawSegmentedBtn},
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
  else if (r->theme != nullptr && themebuttonhooks.*(r->theme) != nullptr)
    (themebuttonhooks.*(r->theme))(s, list, index);
}
