// Route table `themebuttonhooks`: called from render/; filled in render/themebuttons.cpp.
// The theme buttons, drawn through their native controls: one entry per routine the object
// passes dispatch to by button style. The native controls fill them; an empty entry draws
// nothing, since without its control there is nothing to draw the button with.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct spot;

using themebuttondrawer = void (*)(spot* s, Handle list, SInt16 index);

struct themebuttonservices {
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

extern themebuttonservices themebuttonhooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array themebuttonhookslist{
    route<&themebuttonservices::DrawNewPushBtn>("DrawNewPushBtn"),
    route<&themebuttonservices::DrawNewCheckboxOrRadioBtn>("DrawNewCheckboxOrRadioBtn"),
    route<&themebuttonservices::DrawNewBevelBtn>("DrawNewBevelBtn"),
    route<&themebuttonservices::DrawPopupBtn>("DrawPopupBtn"),
    route<&themebuttonservices::DrawRoundBtn>("DrawRoundBtn"),
    route<&themebuttonservices::DrawNewSliderBtn>("DrawNewSliderBtn"),
    route<&themebuttonservices::DrawTabsBtn>("DrawTabsBtn"),
    route<&themebuttonservices::DrawImageWellBtn>("DrawImageWellBtn"),
    route<&themebuttonservices::DrawDisclosureArrowBtn>("DrawDisclosureArrowBtn"),
    route<&themebuttonservices::DrawNewScrollBarBtn>("DrawNewScrollBarBtn"),
    route<&themebuttonservices::DrawNewProgressBarBtn>("DrawNewProgressBarBtn"),
    route<&themebuttonservices::DrawNewIndeterminateBarBtn>("DrawNewIndeterminateBarBtn"),
    route<&themebuttonservices::DrawNewRelevanceBarBtn>("DrawNewRelevanceBarBtn"),
    route<&themebuttonservices::DrawLittleArrowsBtn>("DrawLittleArrowsBtn"),
    route<&themebuttonservices::DrawChasingArrowsBtn>("DrawChasingArrowsBtn"),
    route<&themebuttonservices::DrawDisclosureTriangleBtn>("DrawDisclosureTriangleBtn"),
    route<&themebuttonservices::DrawPrimaryGroupBtn>("DrawPrimaryGroupBtn"),
    route<&themebuttonservices::DrawSecondaryGroupBtn>("DrawSecondaryGroupBtn"),
    route<&themebuttonservices::DrawPopupArrowBtn>("DrawPopupArrowBtn"),
    route<&themebuttonservices::DrawPlacardBtn>("DrawPlacardBtn"),
    route<&themebuttonservices::DrawWindowHeaderBtn>("DrawWindowHeaderBtn"),
    route<&themebuttonservices::DrawListHeaderBtn>("DrawListHeaderBtn"),
    route<&themebuttonservices::DrawSeparatorBtn>("DrawSeparatorBtn"),
    route<&themebuttonservices::DrawDataBrowserBtn>("DrawDataBrowserBtn"),
    route<&themebuttonservices::DrawSegmentedBtn>("DrawSegmentedBtn"),
};
static_assert(listseverymember(themebuttonhookslist));
