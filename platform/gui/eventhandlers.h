// Event handlers: callbacks installed on the application or on one window for classes and kinds
// of events, which the input of the windows reaches before it becomes an event record.
//
// Events sent: raw key-down ('keyb' 1) to the application before every key press; mouse-down
// ('mous' 1) to the window clicked, then the application; the wheel ('mous' 10) to the window
// under the mouse, then the application; window collapsed and expanded ('wind' 67 and 70) to the
// window, then the application; bounds changed ('wind' 27) to the window while the user resizes
// its frame, bounds changing ('wind' 26) before a tracked drag moves it, each with the new content
// rectangle (global) and attributes; volume mounted and unmounted ('vol ' 1 and 2) to the
// application, from the mount table watched once a handler for them is installed; process command
// ('cmds' 1) to the application when a dock menu item is chosen; draw content ('wind' 2) to the
// window and the application when the engine asks (SendWindowEvent); dispose ('wind' 1005) to the
// window and the application as the window goes, while it is still live; click activation ('wind'
// 7) to the window as soon as a handler for it is installed there: an answer of 0 in its
// parameter makes the window one that neither a click nor showing it ever activates (the toolkit
// gives it no focus). Handlers run last-installed first; one that answers anything but
// eventNotHandledErr (-9874) ends the search, and the key press or click then makes no record.
#pragma once

#include "platform/gui/events.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "platform/core/typecodes.h"

struct OpaqueEventRef;
using EventRef = OpaqueEventRef*;
struct OpaqueEventHandlerCallRef;
using EventHandlerCallRef = OpaqueEventHandlerCallRef*;
struct OpaqueEventHandlerRef;
using EventHandlerRef = OpaqueEventHandlerRef*;
using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef nextHandler, EventRef event, void* userData);
using EventHandlerUPP = EventHandlerProcPtr;
inline EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc) { return proc; }

struct EventTypeSpec {
  UInt32 eventClass;
  UInt32 eventKind;
};

enum : OSStatus { eventNotHandledErr = -9874, eventParameterNotFoundErr = -9870 };

enum : UInt32 {
  kEventClassKeyboard = fourcc("keyb"),
  kEventClassMouse = fourcc("mous"),
  kEventClassWindow = fourcc("wind"),
  kEventClassVolume = fourcc("vol "),
  kEventClassCommand = fourcc("cmds"),
};
enum : UInt32 {
  kEventRawKeyDown = 1,
  kEventMouseDown = 1,
  kEventMouseWheelMoved = 10,
  kEventWindowDrawContent = 2,
  kEventWindowGetClickActivation = 7,
  kEventWindowDispose = 1005,
  kEventWindowBoundsChanging = 26,
  kEventWindowBoundsChanged = 27,
  kEventWindowCollapsed = 67,
  kEventWindowZoom = 76,
  kEventWindowExpanded = 70,
  kEventVolumeMounted = 1,
  kEventVolumeUnmounted = 2,
  kEventCommandProcess = 1,
};

using EventParamName = OSType;
using EventParamType = OSType;
// Parameters and their types: key code, modifiers (UInt32); characters (one Mac Roman byte);
// mouse location (Point, global); button (UInt16: 1 primary, 2 secondary, 3 middle); click count
// (UInt32); wheel axis (UInt16: 0 horizontal, 1 vertical); wheel delta (SInt32 steps, positive up
// or left); the window (WindowRef) of window and mouse events; the volume (SInt16) of volume events.
enum : OSType {
  kEventParamDirectObject = fourcc("----"),
  kEventParamKeyCode = fourcc("kcod"),
  kEventParamKeyMacCharCodes = fourcc("kchr"),
  kEventParamKeyModifiers = fourcc("kmod"),
  kEventParamMouseLocation = fourcc("mloc"),
  kEventParamMouseButton = fourcc("mbtn"),
  kEventParamClickCount = fourcc("ccnt"),
  kEventParamMouseWheelAxis = fourcc("mwax"),
  kEventParamMouseWheelDelta = fourcc("mwdl"),
  kEventParamWindowRef = fourcc("wind"),
  kEventParamVolumeRefNum = fourcc("voln"),
  kEventParamCurrentBounds = fourcc("crct"),
  kEventParamAttributes = fourcc("atts"),
  kEventParamClickActivation = fourcc("clac"),
};
enum : OSType {
  typeQDPoint = fourcc("QDpt"),
  typeMouseButton = fourcc("mbtn"),
  typeMouseWheelAxis = fourcc("mwax"),
  typeWindowRef = fourcc("wind"),
  typeFSVolumeRefNum = fourcc("voln"),
  typeQDRectangle = fourcc("qdrt"),
  typeHICommand = fourcc("hcmd"),
  typeClickActivationResult = fourcc("clac"),
};
// The answer of a click-activation handler (UInt32): 0 the window is never activated.
enum : UInt32 { kDoNotActivateAndIgnoreClick = 0, kActivateAndHandleClick = 3 };
// The direct object of a process command: the chosen item's command id, its menu and its number.
struct HICommand {
  UInt32 attributes;
  UInt32 commandID;
  struct {
    MenuRef menuRef;
    MenuItemIndex menuItemIndex;
  } menu;
};
// Attributes of a bounds change.
enum : UInt32 {
  kWindowBoundsChangeUserDrag = 1u << 0,
  kWindowBoundsChangeUserResize = 1u << 1,
  kWindowBoundsChangeSizeChanged = 1u << 2,
  kWindowBoundsChangeOriginChanged = 1u << 3,
};
enum : UInt16 { kEventMouseWheelAxisX = 0, kEventMouseWheelAxisY = 1 };

OSStatus InstallApplicationEventHandler(EventHandlerUPP handler, UInt32 numTypes, const EventTypeSpec* types,
                                        void* userData, EventHandlerRef* outRef);
OSStatus InstallWindowEventHandler(WindowRef window, EventHandlerUPP handler, UInt32 numTypes,
                                   const EventTypeSpec* types, void* userData, EventHandlerRef* outRef);
OSStatus RemoveEventHandler(EventHandlerRef handler);
// Sends a window event of that kind, the window its direct object, to the window's handlers and
// then the application's; eventNotHandledErr when none takes it.
OSStatus SendWindowEvent(WindowRef window, UInt32 kind);
// Passes the event to the handlers after the one running; eventNotHandledErr when none takes it.
OSStatus CallNextEventHandler(EventHandlerCallRef nextHandler, EventRef event);

UInt32 GetEventClass(EventRef event);
UInt32 GetEventKind(EventRef event);
// Copies a parameter out; eventParameterNotFoundErr when the event has none of that name or type
// (typeWildCard '****' takes any), paramErr when the buffer is too small.
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* actualType, UInt32 bufferSize, UInt32* actualSize, void* data);
// The Escape key, or the command key (Ctrl) with a period, pressed.
Boolean IsUserCancelEventRef(EventRef event);
// A secondary-button click, or a click with the control key (Super) held.
Boolean IsShowContextualMenuEvent(EventRef event);
// Key and mouse events as the record the event pull would queue for them.
Boolean ConvertEventRefToEventRecord(EventRef event, EventRecord* record);

// A wheel turn of whole notches (positive: away from the user) over the point of the window's
// content (0, 0 its top-left), with the modifiers (cmdKey, optionKey, shiftKey, controlKey),
// handed on as the window's input is: for tests that have no real wheel.
void DeliverWheelTurn(WindowRef window, Point local, SInt16 notches, UInt32 modifiers);

// Inside the platform layer: events built from the windows' input and the mount table, sent to
// the handlers.
void SendVolumeEvent(UInt32 kind, SInt16 vRefNum);
EventRef NewInputEvent(UInt32 eventClass, UInt32 kind);
void SetEventParameter(EventRef event, EventParamName name, EventParamType type, UInt32 size, const void* data);
void ReleaseInputEvent(EventRef event);
// Offers the event to the window's handlers (window may be null), then the application's.
OSStatus SendEventToHandlers(WindowRef window, EventRef event);
void RemoveWindowEventHandlers(WindowRef window);
