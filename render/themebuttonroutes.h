// Route table `themebuttonhooks`: called from render/; filled in render/themebuttons.cpp.
// The theme buttons, drawn through their native controls: one entry per routine the object
// passes dispatch to by button style. The native controls fill them; an empty entry draws
// nothing, since without its control there is nothing to draw the button with.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct spot;

using themebuttondrawer = void (*)(spot* s, Handle list, SInt16 index);

struct themebuttonroutes {
  themebuttondrawer DrawNewPushBtn;
  themebuttondrawer DrawNewCheckboxOrRadioBtn;
  themebuttondrawer DrawNewBevelBtn;
  themebuttondrawer DrawPopupBtn;
  themebuttondrawer DrawRoundBtn;
  themebuttondrawer DrawNewSliderBtn;
  themebuttondrawer DrawTabsBtn;
  themebuttondrawer DrawImageWellBtn;
  themebuttondrawer DrawDisclosureArrowBtn;
  themebuttondrawer DrawNewScrollBarBtn;
  themebuttondrawer DrawNewProgressBarBtn;
  themebuttondrawer DrawNewIndeterminateBarBtn;
  themebuttondrawer DrawNewRelevanceBarBtn;
  themebuttondrawer DrawLittleArrowsBtn;
  themebuttondrawer DrawChasingArrowsBtn;
  themebuttondrawer DrawDisclosureTriangleBtn;
  themebuttondrawer DrawPrimaryGroupBtn;
  themebuttondrawer DrawSecondaryGroupBtn;
  themebuttondrawer DrawPopupArrowBtn;
  themebuttondrawer DrawPlacardBtn;
  themebuttondrawer DrawWindowHeaderBtn;
  themebuttondrawer DrawListHeaderBtn;
  themebuttondrawer DrawSeparatorBtn;
  themebuttondrawer DrawDataBrowserBtn;
  themebuttondrawer DrawSegmentedBtn;
};

extern themebuttonroutes themebuttonhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array themebuttonhookslist{
    route<&themebuttonroutes::DrawNewPushBtn>("DrawNewPushBtn"),
    route<&themebuttonroutes::DrawNewCheckboxOrRadioBtn>("DrawNewCheckboxOrRadioBtn"),
    route<&themebuttonroutes::DrawNewBevelBtn>("DrawNewBevelBtn"),
    route<&themebuttonroutes::DrawPopupBtn>("DrawPopupBtn"),
    route<&themebuttonroutes::DrawRoundBtn>("DrawRoundBtn"),
    route<&themebuttonroutes::DrawNewSliderBtn>("DrawNewSliderBtn"),
    route<&themebuttonroutes::DrawTabsBtn>("DrawTabsBtn"),
    route<&themebuttonroutes::DrawImageWellBtn>("DrawImageWellBtn"),
    route<&themebuttonroutes::DrawDisclosureArrowBtn>("DrawDisclosureArrowBtn"),
    route<&themebuttonroutes::DrawNewScrollBarBtn>("DrawNewScrollBarBtn"),
    route<&themebuttonroutes::DrawNewProgressBarBtn>("DrawNewProgressBarBtn"),
    route<&themebuttonroutes::DrawNewIndeterminateBarBtn>("DrawNewIndeterminateBarBtn"),
    route<&themebuttonroutes::DrawNewRelevanceBarBtn>("DrawNewRelevanceBarBtn"),
    route<&themebuttonroutes::DrawLittleArrowsBtn>("DrawLittleArrowsBtn"),
    route<&themebuttonroutes::DrawChasingArrowsBtn>("DrawChasingArrowsBtn"),
    route<&themebuttonroutes::DrawDisclosureTriangleBtn>("DrawDisclosureTriangleBtn"),
    route<&themebuttonroutes::DrawPrimaryGroupBtn>("DrawPrimaryGroupBtn"),
    route<&themebuttonroutes::DrawSecondaryGroupBtn>("DrawSecondaryGroupBtn"),
    route<&themebuttonroutes::DrawPopupArrowBtn>("DrawPopupArrowBtn"),
    route<&themebuttonroutes::DrawPlacardBtn>("DrawPlacardBtn"),
    route<&themebuttonroutes::DrawWindowHeaderBtn>("DrawWindowHeaderBtn"),
    route<&themebuttonroutes::DrawListHeaderBtn>("DrawListHeaderBtn"),
    route<&themebuttonroutes::DrawSeparatorBtn>("DrawSeparatorBtn"),
    route<&themebuttonroutes::DrawDataBrowserBtn>("DrawDataBrowserBtn"),
    route<&themebuttonroutes::DrawSegmentedBtn>("DrawSegmentedBtn"),
};
static_assert(listseverymember(themebuttonhookslist));
