// The engine without native controls, as the object properties see it: no button has a live
// control to rebuild, bring up, measure or ask, and no control settings can be read or kept.
#include "render/controlpropertyseams.h"

void lowflush(objread*, SInt16) {}
void docontrolup(spot*, SInt16) {}
SInt16 spotparent(Handle*, SInt16*) { return 0; }
Boolean controlWantsIdle(const spot*) { return false; }
void OverrideControlFont(spot*, const ControlFontStyleRec*) {}
void CalculateOurOwnControlRect(ControlRef, Rect*, SInt16, SInt16) {}
OSErr GetBevelButtonMenuValue(ControlRef, SInt16*) { return paramErr; }
SInt16 getBevelStyle(const spot*) { return 0; }
SInt16 getBevelBtnBehavior(const spot*) { return 0; }
SInt16 getBevelButtonOffsetContent(const spot*) { return 0; }
SInt16 getOrientation(const spot*) { return 0; }
SInt16 getContentType(const spot*) { return 0; }
SInt16 getTabOrArrowOrBtnSize(const spot*) { return 0; }
SInt16 getScrollBarSize(const spot*) { return 0; }
Boolean setBevelStyle(spot*, SInt16) { return false; }
Boolean setBevelBtnBehavior(spot*, SInt16) { return false; }
Boolean setBevelButtonOffsetContent(spot*, Boolean) { return false; }
Boolean setOrientation(spot*, SInt16) { return false; }
Boolean setContentType(spot*, SInt16) { return false; }
Boolean setTabOrArrowOrBtnSize(spot*, SInt16) { return false; }
Boolean setScrollBarSize(spot*, SInt16) { return false; }
