// What the window records and the main loop call of window management (order, activation,
// highlighting, grow, zoom, drag, updates, suspend and resume) and of the custom window frames:
// declared here with the signatures those modules give them, and defined by them (tests bring
// doubles).
#pragma once

#include "platform/gui/draw/port.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/windows.h"

struct wind;

// First and last windows of the document layer and of the floating layer, front to back.
void locatewindows(WindowRef* firstdocument, WindowRef* lastdocument, WindowRef* firstfloating,
                   WindowRef* lastfloating);
// The frontmost card window by the layering rules, or null.
void topwindow(WindowRef* window);
void selectwindow(WindowRef window);
void orderwindows();
void hilitewindows();
void checkwindowalpha(wind* entry);
void buildpalette();
// The update-event handler of the main dispatch (reads the current event).
SInt16 oldHandleUpdate();
// 1 resume, 0 suspend.
void mfswitch(SInt16 resume);
// 1 when `inbackground` changed.
SInt16 checkfront();
void HandleGrowClick(WindowRef window);
void HandleDragClick(WindowRef window);
void doCustomZoom(WindowRef window);
// The mouse-down handler of every card window, and its zoom handler.
OSStatus PeditRTHandleMouseDownEvent(EventHandlerCallRef next, EventRef event, void* userdata);
OSStatus PeditRTHandleWindowMenuZooms(EventHandlerCallRef next, EventRef event, void* userdata);
// The custom window definition procedure of the custom frame styles.
SInt32 widget(SInt16 variation, WindowRef window, SInt16 message, SInt32 parameter);
// Adjusts the opacity of the fading floating windows.
void checkpalettealpha();
// The engine's disk events (mounted and unmounted volumes) and its mouse-wheel events (what 127),
// both read from the current event.
SInt16 HandleFakeDiskEvent();
void HandleFakeMouseWheelEvent();
// Gives a metal window's port the metal erase procedures, any other port the standard ones.
void setmetaleraseprocs(GrafPtr port);
