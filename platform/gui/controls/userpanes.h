// User panes: custom controls whose look and behaviour are procedures their maker installs as
// control data, and the keyboard focus of a window's controls.
//
// A pane draws through its 'draw' procedure (Draw1Control), answers the part under a point through
// 'hitt' (TestControl), follows a press through 'trak' (TrackControl), and hears keys ('keyd',
// HandleControlKey), activation ('acti', ActivateControl and DeactivateControl, with
// kControlWantsActivate) and focus changes ('foci'). Its 'idle' procedure is kept for the pane's
// maker, which gives it idle time itself. A procedure not installed does nothing (parts 0). The focus of a window is one control at most; it goes when
// the control goes.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/customcontrols.h"
#include "platform/gui/events.h"

using ControlFocusPart = SInt16;
enum : ControlFocusPart { kControlFocusNoPart = 0, kControlFocusNextPart = -1, kControlFocusPrevPart = -2 };

// Features a pane is made with (kept as asked; the procedures decide what the pane does), beside
// customcontrols.h's activation and tracking bits.
enum : UInt32 {
  kControlSupportsEmbedding = 1u << 1,
  kControlSupportsFocus = 1u << 2,
  kControlWantsIdle = 1u << 3,
  kControlHasSpecialBackground = 1u << 7,
  kControlGetsFocusOnClick = 1u << 8,
  kControlSupportsLiveFeedback = 1u << 10,
};

enum : ResType {
  kControlUserPaneDrawProcTag = fourcc("draw"),
  kControlUserPaneHitTestProcTag = fourcc("hitt"),
  kControlUserPaneTrackingProcTag = fourcc("trak"),
  kControlUserPaneIdleProcTag = fourcc("idle"),
  kControlUserPaneKeyDownProcTag = fourcc("keyd"),
  kControlUserPaneActivateProcTag = fourcc("acti"),
  kControlUserPaneFocusProcTag = fourcc("foci"),
};

using ControlUserPaneDrawProcPtr = void (*)(ControlRef control, SInt16 part);
using ControlUserPaneHitTestProcPtr = ControlPartCode (*)(ControlRef control, Point where);
using ControlUserPaneTrackingProcPtr = ControlPartCode (*)(ControlRef control, Point start, ControlActionUPP action);
using ControlUserPaneIdleProcPtr = void (*)(ControlRef control);
using ControlUserPaneKeyDownProcPtr = ControlPartCode (*)(ControlRef control, SInt16 keyCode, SInt16 charCode,
                                                          SInt16 modifiers);
using ControlUserPaneActivateProcPtr = void (*)(ControlRef control, Boolean activating);
using ControlUserPaneFocusProcPtr = ControlPartCode (*)(ControlRef control, ControlFocusPart action);

// A visible pane over the bounds (content coordinates) with the features.
OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, UInt32 features, ControlRef* outControl);
Boolean IsUserPaneControl(ControlRef control);

// Gives the focus to the control: the control focused before hears kControlFocusNoPart, the new
// one the part (a pane answering kControlFocusNoPart declines it). errItemNotControl for a
// control not of the window.
OSErr SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part);
OSErr ClearKeyboardFocus(WindowRef window);
// Null when nothing has the focus.
OSErr GetKeyboardFocus(WindowRef window, ControlRef* control);
// The key goes to the pane's key procedure; its part, 0 for another control.
ControlPartCode HandleControlKey(ControlRef control, SInt16 keyCode, SInt16 charCode, EventModifiers modifiers);

// Inside the platform layer: a control going drops the focus it held.
void KeyboardFocusGone(ControlRef control);
