// What the object passes call of the theme buttons drawn through their native controls, one
// entry per button style: declared with the signatures that module gives them and defined there
// (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct spot;

void DrawNewPushBtn(spot* s, Handle list, SInt16 index);
void DrawNewCheckboxOrRadioBtn(spot* s, Handle list, SInt16 index);
void DrawNewBevelBtn(spot* s, Handle list, SInt16 index);
void DrawPopupBtn(spot* s, Handle list, SInt16 index);
void DrawRoundBtn(spot* s, Handle list, SInt16 index);
void DrawNewSliderBtn(spot* s, Handle list, SInt16 index);
void DrawTabsBtn(spot* s, Handle list, SInt16 index);
void DrawImageWellBtn(spot* s, Handle list, SInt16 index);
void DrawDisclosureArrowBtn(spot* s, Handle list, SInt16 index);
void DrawNewScrollBarBtn(spot* s, Handle list, SInt16 index);
void DrawNewProgressBarBtn(spot* s, Handle list, SInt16 index);
void DrawNewIndeterminateBarBtn(spot* s, Handle list, SInt16 index);
void DrawNewRelevanceBarBtn(spot* s, Handle list, SInt16 index);
void DrawLittleArrowsBtn(spot* s, Handle list, SInt16 index);
void DrawChasingArrowsBtn(spot* s, Handle list, SInt16 index);
void DrawDisclosureTriangleBtn(spot* s, Handle list, SInt16 index);
void DrawPrimaryGroupBtn(spot* s, Handle list, SInt16 index);
void DrawSecondaryGroupBtn(spot* s, Handle list, SInt16 index);
void DrawPopupArrowBtn(spot* s, Handle list, SInt16 index);
void DrawPlacardBtn(spot* s, Handle list, SInt16 index);
void DrawWindowHeaderBtn(spot* s, Handle list, SInt16 index);
void DrawListHeaderBtn(spot* s, Handle list, SInt16 index);
void DrawSeparatorBtn(spot* s, Handle list, SInt16 index);
void DrawDataBrowserBtn(spot* s, Handle list, SInt16 index);
void DrawSegmentedBtn(spot* s, Handle list, SInt16 index);
