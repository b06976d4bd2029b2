// What the window records and the main loop call of window management (order, activation,
// highlighting, grow, zoom, drag, updates, suspend and resume) and of the custom window frames:
// declared here with the signatures those modules give them, and defined by them (tests bring
// doubles).
#pragma once

#include "platform/gui/draw/port.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/controls.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"

struct wind;

// First and last windows of the document layer and of the floating layer, front to back.
void locatewindows(WindowRef* firstdocument, WindowRef* lastdocument, WindowRef* firstfloating,
                   WindowRef* lastfloating);
// The frontmost visible card window, else the frontmost visible floating card window, else the
// frontmost card window, else the frontmost floating one; null when there is none.
void topwindow(WindowRef* window);
// Directly behind `behind` (to the very back when null); nothing when it already stands there.
void sendbehind(WindowRef window, WindowRef behind);
// Brings a window forward within its layer, then updates the highlights.
void selectwindow(WindowRef window);
// Restores the layering (message box, floating windows, documents) and the user focus.
void orderwindows();
// Gives every engine window its active or inactive look, then the palette and the user focus.
void hilitewindows();
// The look of one window; inactive whatever is asked while another program is in front.
void hiliteone(WindowRef window, Boolean active);
// Shows the floating card windows again in front, hides them in the background.
void showHidePalettes(Boolean show);
// Shows or hides the window system's floating windows, whatever their objects say.
void showpals();
void hidepals();
void checkwindowalpha(wind* entry);
// The update-event handler of the main dispatch (reads the current event).
SInt16 oldHandleUpdate();
// Repaints one window; with sendmessage a card window in front hears "updateWindow".
void updatewindow(WindowRef window, Boolean sendmessage);
// Repaints the event's window behind a running dialog: 1 done, 0 when it is the dialog or none.
SInt16 updateBehind(const EventRecord* event, WindowRef dialog);
// Every card window redrawn whole inside its update brackets, while a movable modal dialog moves.
void redrawbehind();
// Text records' drawing hook: draws the bytes, ruling group-style text while showGroups is on.
void PmainRTdrawgrouproc(SInt16 offset, SInt16 length, const char* text);
// A card window's port up (card coordinates at the scroll values, scroll bars clipped off) or
// down (origin 0, 0, clipped to the offscreen bounds).
void modeup(WindowRef window);
void modedown(WindowRef window);
// 1 resume, 0 suspend.
void mfswitch(SInt16 resume);
// 1 when `inbackground` changed.
SInt16 checkfront();
// The drawing environment: colour drawing on.
void getenviron();
// 1 while the engine is the front process.
SInt16 weAreFrontProcess();
SInt16 weAreFrontApp();
// Makes the engine the front process.
void bringapptofront(SInt16 allwindows);
// The running handler's arguments into the global record, and out again.
void enterCarbonEvent(EventHandlerCallRef next, EventRef event, void* userdata);
void exitCarbonEvent();
// Handlers of the application: F17-F19 as key events and the cancel chord; mounts as disk events;
// collapsing and expanding windows as their messages.
OSStatus PappRTHighFKeyEventProc(EventHandlerCallRef next, EventRef event, void* userdata);
OSStatus PeditRTHandleDiskEvent(EventHandlerCallRef next, EventRef event, void* userdata);
// Bounds-changing handler of a card window while it is dragged: its movies get the event.
OSStatus PeditRTRedrawForDrag(EventHandlerCallRef next, EventRef event, void* userdata);
OSStatus PappRTExpandCollapseWindowProc(EventHandlerCallRef next, EventRef event, void* userdata);
// Installs the application's handlers above on the application target: collapse and expand,
// volumes, then raw keys.
void installapplicationhandlers();
// The externals, then the Apple event dispatcher, for the current (high-level) event.
SInt16 HandleHighLevelEvent();
// Grow-box, title-bar and zoom gestures of a window.
void HandleGrowClick(WindowRef window);
void HandleDragClick(WindowRef window);
void doCustomZoom(WindowRef window);
// The end of a grow: the window takes the size, the card is laid out and hears "resizeWindow".
void windowresized(WindowRef window, SInt16 width, SInt16 height);
// The grow limits of a card window: the global ones, the size properties and, for a window
// limited to its card, the card plus the visible scroll bars.
Rect growlimits(const wind& entry);
// The same limits, capped by the global maxima, for the window manager's frame.
void setframelimits(WindowRef window);
// Bounds-changed handler of every card window while the user resizes its frame: a window with
// live resizing (flag 0x2000, or the background's flag 0x4) is laid out and redrawn at each step.
OSStatus PeditRTRedrawForLiveResize(EventHandlerCallRef next, EventRef event, void* userdata);
// The standard (zoomed-out) content rectangle, global.
void CalculateZoomOutRect(Rect* r, WindowRef window);
// Caps a zoom rectangle by the window limit and, for a window limited to its card, by the card
// plus its visible scroll bars (keeping top and left).
void limitzoom(Rect* r, const wind& entry);
// Gives every open card window the standard state its zoom box zooms to, after the limits of
// zooming changed; stops at the first entry whose window is gone.
void setzoomlimits();
// Places and sizes the scroll bars after a zoom; the card hears "resizeWindow".
void movebars(WindowRef window, ControlRef hbar, ControlRef vbar, Boolean hshow, Boolean vshow);
// The selection rules of a title-bar click, then the drag: whether the window moved.
Boolean mydragwindow(WindowRef window, Boolean dontdrag);
Boolean lowdrag(WindowRef window, Point start, Boolean dontdrag);
// The window's content rectangle, global; zero for a null or dead window.
void windtorect(WindowRef window, Rect* r);
// Moves and sizes the window so that its content is r (global coordinates), r first capped at
// the offscreen buffer's size (the caller sees the cap).
void rectowind(Rect* r, WindowRef window);
// The point lies in the square of that half size around the centre (right and bottom excluded).
Boolean localpt(SInt16 halfsize, Point p, Point centre);
// Exchanges the contents of two handles (nothing changes when the copy cannot be made).
void swaphandle(Handle a, Handle b);
// The mouse-down handler of every card window, and its zoom handler.
OSStatus PeditRTHandleMouseDownEvent(EventHandlerCallRef next, EventRef event, void* userdata);
OSStatus PeditRTHandleWindowMenuZooms(EventHandlerCallRef next, EventRef event, void* userdata);
// The custom window definition procedure of the custom frame styles (shell/customframes.h).
SInt32 widget(SInt16 variation, WindowRef window, SInt16 message, std::intptr_t parameter);
// Adjusts the opacity of the fading floating windows.
void checkpalettealpha();
// The engine's disk events (mounted and unmounted volumes) and its mouse-wheel events (what 127),
// both read from the current event.
SInt16 HandleFakeDiskEvent();
void HandleFakeMouseWheelEvent();
