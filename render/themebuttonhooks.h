// The theme buttons, drawn through their native controls: one entry per routine the object
// passes dispatch to by button style. The native controls fill them; an empty entry draws
// nothing, since without its control there is nothing to draw the button with.
#pragma once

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
