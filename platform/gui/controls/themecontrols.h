// Theme controls: one live widget per theme button, a child of its window's content that the
// mouse passes through and that never takes the focus (clicks go the engine's way), drawn into
// the engine's ports by Draw1Control.
//
// Besides what every control has (controls.h: bounds, visibility, value, minimum, maximum, view
// size, activation), a theme control keeps a reference, a title (Mac Roman), a font style, a
// highlighted part, data by part and tag, properties by creator and tag, sub-controls, a colour
// procedure and, for popups and bevel buttons, a menu. Creation answers paramErr without an
// output or bounds, errInvalidWindowPtr for a window that is no longer live.
#pragma once

#include "platform/gui/controls.h"
#include "platform/core/draw/qdtypes.h"
#include "platform/gui/menus.h"

using ControlPartCode = SInt16;
using ResType = OSType;

enum : ControlPartCode {
  kControlNoPart = 0,
  kControlEntireControl = 0,
  kControlButtonPart = 10,
  kControlInactivePart = 255,
  kControlDisabledPart = 254,
};

enum : OSErr {
  errDataNotSupported = -30583,
  errInvalidPartCode = -30581,
  controlPropertyNotFoundErr = -5604,
  errItemNotControl = -30599,
};

// Data tags: control size, bevel button kind, bevel button menu, popup group box menu, default
// button, animation, last value of a disclosure triangle, content of a part.
enum : ResType {
  kControlSizeTag = fourcc("size"),
  kControlBevelButtonKindTag = fourcc("bebk"),
  kControlBevelButtonMenuHandleTag = fourcc("mhnd"),
  kControlGroupBoxMenuHandleTag = fourcc("mhan"),
  kControlPushButtonDefaultTag = fourcc("dflt"),
  kControlProgressBarAnimatingTag = fourcc("anim"),
  kControlTriangleLastValueTag = fourcc("last"),
  kControlContentTag = fourcc("cont"),
  kControlBevelButtonGraphicAlignTag = fourcc("gali"),
  kControlBevelButtonGraphicOffsetTag = fourcc("goff"),
  kControlBevelButtonTextAlignTag = fourcc("tali"),
  kControlBevelButtonTextOffsetTag = fourcc("toff"),
  kControlBevelButtonTextPlaceTag = fourcc("tplc"),
};

// A bevel button's graphic (its content) lies centred, at the left or at the right, moved in by
// its offset; its text is aligned as a spot's text (1 centre, -1 flush right, -2 flush left, 0
// the system's direction) and placed beside, below or above the graphic.
enum : SInt16 { kControlBevelButtonAlignCenter = 0, kControlBevelButtonAlignLeft = 1, kControlBevelButtonAlignRight = 2 };
enum : SInt16 {
  kControlBevelButtonPlaceNormally = 0,
  kControlBevelButtonPlaceToRightOfGraphic = 1,
  kControlBevelButtonPlaceToLeftOfGraphic = 2,
  kControlBevelButtonPlaceBelowGraphic = 3,
  kControlBevelButtonPlaceAboveGraphic = 4,
};

enum : UInt16 { kControlSizeNormal = 0, kControlSizeSmall = 1, kControlSizeLarge = 2 };

// Font style: which fields count, then the fields. Meta fonts stand for the desktop's fonts.
enum : SInt16 { kControlUseFontMask = 1, kControlUseFaceMask = 2, kControlUseSizeMask = 4, kControlUseJustMask = 0x40 };
enum : SInt16 {
  kControlFontBigSystemFont = -1,
  kControlFontSmallSystemFont = -2,
  kControlFontSmallBoldSystemFont = -3,
  kControlFontViewSystemFont = -4,
  kControlFontMiniSystemFont = -5,
};
struct ControlFontStyleRec {
  SInt16 flags;
  SInt16 font;
  SInt16 size;
  SInt16 style;
  SInt16 mode;
  SInt16 just;
  RGBColor foreColor;
  RGBColor backColor;
};

// Button content: kind, then a handle, a reference or a resource id.
enum : SInt16 {
  kControlContentTextOnly = 0,
  kControlContentIconSuiteRes = 1,
  kControlContentCIconRes = 2,
  kControlContentIconSuiteHandle = 129,
  kControlContentCIconHandle = 130,
  kControlContentPictHandle = 131,
  kControlContentIconRef = 132,
  kControlContentICON = 133,
};
struct ControlButtonContentInfo {
  SInt16 contentType;
  union {
    SInt16 resID;
    Handle handle;
    void* iconRef;
  } u;
};
// Controls draw icon families, icon suites and pictures themselves; the other kinds (icon suites
// and colour icons by resource id, colour icon records) are plotted by their owner into the box
// the control gives them, with the icon transform of icons.h. True when something was drawn.
using ControlContentPlotter = Boolean (*)(const ControlButtonContentInfo* content, const Rect* box,
                                          SInt16 transform);
void SetControlContentPlotter(ControlContentPlotter plotter);

// The colour procedure's message that asks for the background behind the control.
enum : SInt16 { kControlMsgSetUpBackground = 23 };
using ControlColorUPP = OSStatus (*)(ControlRef control, SInt16 message, SInt16 drawDepth, Boolean isColorDevice);
using ControlDrawNext = void (*)(ControlRef control);
using ControlDrawHandler = OSStatus (*)(ControlRef control, SInt16 part, ControlDrawNext next);

// Kinds the engine asks for by signature.
struct ControlKindRec {
  OSType signature;  // 'appl'
  OSType kind;       // 'push', 'bevl', 'popb', 'rdio', 'rgrp', ...
};

// The control of 'CNTL' id of the resource chain in the window: push button (definition 0), check
// box (1), radio button (2), scroll bar (16), slider (48) with the resource's bounds, value,
// range, visibility, reference constant and title, a list box (352) whose value names its
// 'ldes' and whose list (reference constant 'LIST') is in the control's bounds, or a popup (400
// or 1008 and their variants) whose minimum names its 'MENU', ranging from 1 over the menu's
// items; null for a missing or damaged resource, a popup's missing menu or another definition.
ControlRef GetNewControl(SInt16 resourceID, WindowRef window);
// New bounds for a control; the list of a list box from GetNewControl follows, with its bar.
void SetResourceControlBounds(ControlRef control, const Rect* bounds);
// The list of a list box control; null for any other control. Disposing of it is the owner's.
struct ListRec;
ListRec** GetControlListBox(ControlRef control);
// 202 and the other classic procedures: an invisible push button of that title.
ControlRef NewControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean visible, SInt16 value,
                      SInt16 minimum, SInt16 maximum, SInt16 procID, SRefCon refCon);
OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title, ControlRef* out);
// The icon goes left (6) or right (7) of the title.
enum : UInt16 { kControlPushButtonIconOnLeft = 6, kControlPushButtonIconOnRight = 7 };
OSStatus CreatePushButtonWithIconControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                                         const ControlButtonContentInfo* content, UInt16 alignment, ControlRef* out);
OSStatus CreateCheckBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt32 value,
                               Boolean autoToggle, ControlRef* out);
OSStatus CreateRadioButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt32 value,
                                  Boolean autoToggle, ControlRef* out);
// A radio group has no look of its own: its members (embedded) show; its value is the 1-based
// member that is on, 0 for none.
OSStatus CreateRadioGroupControl(WindowRef window, const Rect* bounds, ControlRef* out);
enum : UInt16 { kControlBevelButtonSmallBevel = 0, kControlBevelButtonNormalBevel = 1, kControlBevelButtonLargeBevel = 2 };
enum : UInt16 {
  kControlBehaviorPushbutton = 0,
  kControlBehaviorToggles = 0x100,
  kControlBehaviorSticky = 0x200,
  kControlBehaviorOffsetContents = 0x8000,
};
OSStatus CreateBevelButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title, UInt16 thickness,
                                  UInt16 behavior, const ControlButtonContentInfo* content, SInt16 menuID,
                                  UInt16 menuBehavior, UInt16 menuPlacement, ControlRef* out);
// The menu of that id (GetMenuHandle) gives the items; none for an id no menu has.
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt16 menuID,
                                  Boolean variableWidth, SInt16 titleWidth, SInt16 titleJustification,
                                  Style titleStyle, ControlRef* out);
OSStatus CreateRoundButtonControl(WindowRef window, const Rect* bounds, SInt16 size,
                                  const ControlButtonContentInfo* content, ControlRef* out);
// Orientation: 0 pointing down or right, 1 up or left, 2 no pointer; vertical when taller than wide.
OSStatus CreateSliderControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                             UInt16 orientation, UInt16 numTickMarks, Boolean liveTracking,
                             ControlActionUPP liveTrackingProc, ControlRef* out);
OSStatus CreateDisclosureButtonControl(WindowRef window, const Rect* bounds, SInt32 value, Boolean autoToggle,
                                       ControlRef* out);
OSStatus CreateProgressBarControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                                  Boolean indeterminate, ControlRef* out);
OSStatus CreateRelevanceBarControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum,
                                   SInt32 maximum, ControlRef* out);
OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum,
                                   SInt32 maximum, SInt32 increment, ControlRef* out);
OSStatus CreateChasingArrowsControl(WindowRef window, const Rect* bounds, ControlRef* out);
OSStatus CreateDisclosureTriangleControl(WindowRef window, const Rect* bounds, UInt16 orientation,
                                         ConstStr255Param title, SInt32 value, Boolean drawTitle, Boolean autoToggle,
                                         ControlRef* out);
OSStatus CreateGroupBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean primary,
                               ControlRef* out);
OSStatus CreateCheckGroupBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt32 value,
                                    Boolean primary, Boolean autoToggle, ControlRef* out);
OSStatus CreatePopupGroupBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean primary,
                                    SInt16 menuID, Boolean variableWidth, SInt16 titleWidth,
                                    SInt16 titleJustification, Style titleStyle, ControlRef* out);
// Orientation: 0 east, 1 west, 2 north, 3 south.
OSStatus CreatePopupArrowControl(WindowRef window, const Rect* bounds, UInt16 orientation, UInt16 size,
                                 ControlRef* out);
OSStatus CreatePlacardControl(WindowRef window, const Rect* bounds, ControlRef* out);
OSStatus CreateWindowHeaderControl(WindowRef window, const Rect* bounds, Boolean isListHeader, ControlRef* out);
OSStatus CreateSeparatorControl(WindowRef window, const Rect* bounds, ControlRef* out);
OSStatus CreateImageWellControl(WindowRef window, const Rect* bounds, const ControlButtonContentInfo* content,
                                ControlRef* out);
// The window's scroll bars follow the user's dragging; a theme button's scroll bar leaves the
// mouse to the engine.
OSStatus CreateThemeScrollBarControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum,
                                     SInt32 maximum, SInt32 viewSize, ControlRef* out);

OSStatus GetControlKind(ControlRef control, ControlKindRec* kind);

void SetControlReference(ControlRef control, SRefCon reference);
SRefCon GetControlReference(ControlRef control);
void SetControlTitle(ControlRef control, ConstStr255Param title);
void GetControlTitle(ControlRef control, Str255 title);
void SetControlBounds(ControlRef control, const Rect* bounds);
// Shows or hides; the engine draws controls itself, so draw changes nothing here.
OSErr SetControlVisibility(ControlRef control, Boolean visible, Boolean draw);
OSErr SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style);
OSErr GetControlFontStyle(ControlRef control, ControlFontStyleRec* style);
// Theme controls show the part highlighted; a scroll bar is inactive at 255, else active.
void HiliteControl(ControlRef control, ControlPartCode part);
ControlPartCode GetControlHilite(ControlRef control);

OSErr SetControlData(ControlRef control, ControlPartCode part, ResType tag, Size size, const void* data);
// Copies at most bufferSize bytes; actualSize (may be null) gets the stored size.
OSErr GetControlData(ControlRef control, ControlPartCode part, ResType tag, Size bufferSize, void* buffer,
                     Size* actualSize);
OSStatus SetControlProperty(ControlRef control, OSType creator, OSType tag, UInt32 size, const void* data);
OSStatus GetControlProperty(ControlRef control, OSType creator, OSType tag, UInt32 bufferSize, UInt32* actualSize,
                            void* buffer);
OSStatus RemoveControlProperty(ControlRef control, OSType creator, OSType tag);

// Sub-controls: a control embedded in another goes with it (disposal, visibility).
OSErr EmbedControl(ControlRef control, ControlRef container);
OSErr CountSubControls(ControlRef control, UInt16* count);
OSErr GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* sub);  // 1-based
OSErr GetSuperControl(ControlRef control, ControlRef* container);

void SetControlColorProc(ControlRef control, ControlColorUPP proc);
// A handler of the control's drawing: called with the part drawn (0: the whole control) and the
// drawing itself as next, which it calls between its own settings. Answering eventNotHandledErr
// (-9874) lets the control draw without it. Null removes it.
void SetControlDrawHandler(ControlRef control, ControlDrawHandler handler);
// The size the widget asks for at the control's top-left; baselineOffset may be null.
OSErr GetBestControlRect(ControlRef control, Rect* best, SInt16* baselineOffset);

// Menus of popups, bevel buttons and popup group boxes. The control never disposes of its menu:
// whoever made it does.
void SetControlPopupMenuHandle(ControlRef control, MenuRef menu);
MenuRef GetControlPopupMenuHandle(ControlRef control);
OSErr SetBevelButtonMenuValue(ControlRef control, SInt16 value);
OSErr GetBevelButtonMenuValue(ControlRef control, SInt16* value);
// Content of bevel buttons and image wells: the control keeps the record; the handle it names
// stays its maker's.
OSErr SetBevelButtonContentInfo(ControlRef control, const ControlButtonContentInfo* content);
// Placement of a bevel button's graphic and title, kept as its data tags (the offsets as points:
// vertical, horizontal), by which Draw1Control places both.
OSErr SetBevelButtonGraphicAlignment(ControlRef control, SInt16 alignment, SInt16 hOffset, SInt16 vOffset);
OSErr SetBevelButtonTextAlignment(ControlRef control, SInt16 alignment, SInt16 hOffset);
OSErr SetBevelButtonTextPlacement(ControlRef control, SInt16 placement);
OSErr GetBevelButtonContentInfo(ControlRef control, ControlButtonContentInfo* content);
OSErr SetImageWellContentInfo(ControlRef control, const ControlButtonContentInfo* content);
OSErr GetImageWellContentInfo(ControlRef control, ControlButtonContentInfo* content);
// The icon of a push button with icon or of a round button, for its maker to release.
OSErr SetPushButtonContentInfo(ControlRef control, const ControlButtonContentInfo* content);
OSErr GetPushButtonContentInfo(ControlRef control, ControlButtonContentInfo* content);
OSErr SetRoundButtonContentInfo(ControlRef control, const ControlButtonContentInfo* content);
OSErr GetRoundButtonContentInfo(ControlRef control, ControlButtonContentInfo* content);

// Draws the visible control and its visible sub-controls into the current port at their bounds
// (local coordinates), within its clip. A colour procedure that answers noErr to
// kControlMsgSetUpBackground has the bounds erased with the background it set first; otherwise
// the pixels under the control show where the widget leaves them.
void Draw1Control(ControlRef control);
