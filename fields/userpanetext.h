// The user-pane text control: a scrolling text box made of a user pane, a live scroll bar and a
// text record. It draws an edit-text frame and a focus ring, takes the keyboard focus on a click,
// edits with the keys and the clipboard, blinks its caret at idle and scrolls by whole lines (the
// scroll bar's value is the first line shown). Nothing in the engine makes one yet.
#pragma once

#include "platform/gui/controls/userpanes.h"
#include "textengine/txtypes.h"

// The pane's record, kept as the pane's reference constant (and the scroll bar's).
struct userpanetext {
  ControlRef scrollbar;
  TXHandle text;
  ControlRef pane;
  WindowRef window;
  CGrafPtr port;
  UInt8 focused;     // 1 while the pane has the keyboard focus
  UInt8 active;      // 1 while the owning window is active
  UInt8 textactive;  // the record shows its caret and hilite: active and focused
  Rect texthit;      // the bounds less 17 pixels on the right
  Rect textview;     // the bounds inset by 2, less 20 on the right
  Rect scrollrect;   // the right 18 pixels, inset by 2
  Rect focusrect;
  Rect framerect;
  RgnHandle textregion;  // the bounds less the scroll bar, erased before each redraw
};
using userpanetexthandle = userpanetext**;

enum : OSStatus { kMUUPResourceMissing = -192 };
// The focus part a click gives the pane.
enum : ControlFocusPart { kMUUPFocusPart = 100 };
enum : SInt16 { kMUUPCut = 1, kMUUPCopy = 2, kMUUPPaste = 3, kMUUPClear = 4 };

OSStatus MUUPCreateControl(WindowRef window, const Rect* bounds, ControlRef* control);
OSStatus MUUPOpenControl(ControlRef pane);
// Font, size and style from the 'MUUP' resource of the id (16-bit font, 16-bit size, a spare byte,
// a style byte, the 16-bit id of the 'TEXT' resource of the text), then that text, caret at 0.
OSStatus MUUPFillControl(ControlRef pane, SInt16 resourceID);
OSStatus MUUPSetFont(ControlRef pane, SInt16 font, SInt16 size, Style style);
OSStatus MUUPSetText(ControlRef pane, const char* text, SInt32 length);
// The whole text into the handle (resized to it).
OSStatus MUUPGetText(ControlRef pane, Handle into);
OSStatus MUUPSetSelection(ControlRef pane, SInt32 start, SInt32 end);
OSStatus MUUPDoEditCommand(ControlRef pane, SInt16 command);
Boolean IsMUUPControl(ControlRef control);
OSStatus MUUPCloseControl(ControlRef pane);
OSStatus MUUPDisposeControl(ControlRef pane);

// The pane's procedures (routine-table slots 300 to 308).
void TPPaneDrawProc(ControlRef pane, SInt16 part);
ControlPartCode TPPaneHitTestProc(ControlRef pane, Point where);
ControlPartCode TPPaneTrackingProc(ControlRef pane, Point start, ControlActionUPP action);
void TPPaneIdleProc(ControlRef pane);
ControlPartCode TPPaneKeyDownProc(ControlRef pane, SInt16 keyCode, SInt16 charCode, SInt16 modifiers);
void TPPaneActivateProc(ControlRef pane, Boolean activating);
ControlPartCode TPPaneFocusProc(ControlRef pane, ControlFocusPart action);
Boolean TPTEClickLoopProc(TXHandle text);
void TPScrollActionProc(ControlRef scrollbar, SInt16 part);
