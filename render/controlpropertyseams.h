// What the object properties use of the native controls: rebuilding a spot's control, bringing it
// up, its container, its font and best size, and the settings kept in the spot's control-info word.
// Declared here with the signatures the controls module gives them, and defined by it (tests bring
// doubles).
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/controls.h"

struct objread;
struct spot;

// Disposes the live control of what the descriptor names (every one with all set, else those of
// tabs and pop-up menus) so that drawing makes it again, and redraws it when it is on screen.
void lowflush(objread* descriptor, SInt16 all);
// Brings the spot's live control up (made by style, with its value, font, content and place).
void docontrolup(spot* s, SInt16 inbackground);
// The group box or tabs object enclosing spot *index of *spots: 1 with its list and place.
SInt16 spotparent(Handle* spots, SInt16* index);
// True while the spot's live control stays up and is idled (default buttons, progress controls).
Boolean controlWantsIdle(const spot* s);

// A control's font: flags 5 means font and size are given.
struct ControlFontStyleRec {
  SInt16 flags;
  SInt16 font;
  SInt16 size;
};
void OverrideControlFont(spot* s, const ControlFontStyleRec* style);
// The best rectangle of the control for its content in that font (at least 24 wide).
void CalculateOurOwnControlRect(ControlRef control, Rect* rect, SInt16 font, SInt16 size);
// The chosen item of a bevel button's pop-up menu.
OSErr GetBevelButtonMenuValue(ControlRef control, SInt16* value);

// The codes of the control-info word; a getter answers 0 for a spot of a style without the field,
// a setter stores nothing then and answers whether the style has it.
SInt16 getBevelStyle(const spot* s);
SInt16 getBevelBtnBehavior(const spot* s);
SInt16 getBevelButtonOffsetContent(const spot* s);
SInt16 getOrientation(const spot* s);
SInt16 getContentType(const spot* s);
SInt16 getTabOrArrowOrBtnSize(const spot* s);
SInt16 getScrollBarSize(const spot* s);
Boolean setBevelStyle(spot* s, SInt16 style);
Boolean setBevelBtnBehavior(spot* s, SInt16 behaviour);
Boolean setBevelButtonOffsetContent(spot* s, Boolean on);
Boolean setOrientation(spot* s, SInt16 orientation);
Boolean setContentType(spot* s, SInt16 type);
Boolean setTabOrArrowOrBtnSize(spot* s, SInt16 size);
Boolean setScrollBarSize(spot* s, SInt16 size);
