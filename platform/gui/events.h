// The event pull: event records, the queue fed by the windows' input, waiting for events, and the
// mouse and keyboard state.
//
// Input that reaches one of our windows becomes a record on one first-in, first-out queue:
// buttons give mouseDown and mouseUp, keys keyDown (autoKey while the key repeats) and keyUp,
// a window that becomes active or inactive activateEvt, the application leaving and returning
// osEvt (suspend and resume). Update events are never queued: the pull makes one for the
// frontmost visible window with something invalid when nothing else matches the mask.
#pragma once

#include "platform/core/draw/qdtypes.h"

#include <cstdint>

using EventKind = UInt16;
using EventMask = UInt16;
using EventModifiers = UInt16;

// What, message, when (TickCount), where (global) and modifiers. The message holds the character
// and key code of key events, the window (a WindowRef) of update and activate events, and any
// 32-bit datum a poster gives; it is pointer-sized so that windows fit.
struct EventRecord {
  EventKind what;
  std::uintptr_t message;
  UInt32 when;
  Point where;
  EventModifiers modifiers;
};

enum : EventKind {
  nullEvent = 0,
  mouseDown = 1,
  mouseUp = 2,
  keyDown = 3,
  keyUp = 4,
  autoKey = 5,
  updateEvt = 6,
  diskEvt = 7,
  activateEvt = 8,
  osEvt = 15,
  kHighLevelEvent = 23,
};

enum : EventMask {
  mDownMask = 1 << mouseDown,
  mUpMask = 1 << mouseUp,
  keyDownMask = 1 << keyDown,
  keyUpMask = 1 << keyUp,
  autoKeyMask = 1 << autoKey,
  updateMask = 1 << updateEvt,
  diskMask = 1 << diskEvt,
  activMask = 1 << activateEvt,
  highLevelEventMask = 0x0400,
  osMask = 0x8000,
  everyEvent = 0xFFFF,
};

// Key messages: the Mac Roman character in the low byte, the key code in the next.
enum : UInt32 { charCodeMask = 0x000000FF, keyCodeMask = 0x0000FF00 };

// OS events: the message's top byte says which; suspend and resume carry resumeFlag when resuming.
enum : UInt32 { suspendResumeMessage = 0x01, mouseMovedMessage = 0xFA, resumeFlag = 1 };
constexpr int osEvtMessageShift = 24;

// Modifiers: Ctrl is the command key, Alt the option key, Super the control key. btnState is set
// while the button is up; activeFlag marks an activate event that activates.
enum : EventModifiers {
  activeFlag = 0x0001,
  btnState = 0x0080,
  cmdKey = 0x0100,
  shiftKey = 0x0200,
  alphaLock = 0x0400,
  optionKey = 0x0800,
  controlKey = 0x1000,
};

// Waits up to sleep ticks for an event of the mask, running the toolkit's events meanwhile; the
// wait sleeps until the time ends or an event comes (a post wakes it). Sleep 0 only polls. With
// nothing: false and a null record (the time, the mouse and the modifiers). mouseRgn is ignored.
Boolean WaitNextEvent(EventMask mask, EventRecord* event, UInt32 sleep, RgnHandle mouseRgn);
// WaitNextEvent with sleep 0.
Boolean GetNextEvent(EventMask mask, EventRecord* event);
// The first event of the mask, left in the queue (update events included).
Boolean EventAvail(EventMask mask, EventRecord* event);
// Removes the queued events of whichMask up to the first event of stopMask, but for the input
// KeepWaitingInput kept.
void FlushEvents(EventMask whichMask, EventMask stopMask);
// Input made while the engine could not read it (a window that opened with long work) is handled
// in order once the engine can: the window system's waiting input is queued now, and no flush
// drops it before it is taken.
void KeepWaitingInput();
// Queues an event with this kind and message, when and where now; noErr, or evtNotEnb (1) for a
// kind that cannot be posted (update and null events).
enum : OSErr { evtNotEnb = 1 };
OSErr PostEvent(EventKind kind, std::uintptr_t message);
// Queues a whole record as given.
void PostEventRecord(const EventRecord& event);
// Whether a mouse-down at this global point is queued (the toolkit's pending events not run).
Boolean MouseDownQueuedAt(Point where);
// Takes the first mouse-down queued at this global point out of the queue; false when none was.
Boolean DropQueuedMouseDownAt(Point where);

// The button: pressed now; still pressed since the press being handled (no mouse-up or new
// mouse-down waiting); WaitMouseUp is StillDown and takes the waiting mouse-up when not. Each
// runs the toolkit's pending events first, without waiting.
Boolean Button();
Boolean StillDown();
Boolean WaitMouseUp();
// Following the press being handled the way the mouse went, as it was recorded: a busy engine
// may find the press, the moves and the release all waiting. Each call gives the next position
// (global) and true, from the moves made before the release in order, else the live mouse while
// the button is held; then false with where the button went up (the mouse-up stays queued), or
// the live mouse when no release waits.
Boolean TrackMouse(Point* globalMouse);
// Where the engine has followed the mouse to (global): the last press or release taken, or the
// last step TrackMouse gave.
void GetTrackedMouse(Point* globalMouse);
// Sleeps until the tick or until input comes, whichever is first; at once when the moves or the
// release of the press wait already.
void WaitMouseChange(UInt32 untilTick);
// Queues a move the mouse made with the button held, for TrackMouse.
void PostMouseMove(Point where, UInt32 when);
// The mouse in the current port's local coordinates (global when the port is no window's), and
// in global coordinates.
void GetMouse(Point* mouseLoc);
void GetGlobalMouse(Point* globalMouse);
// The modifier keys held now (cmdKey, shiftKey, optionKey, controlKey; btnState never).
UInt32 GetCurrentKeyModifiers();
// The keys held: key code k is bit (k & 7) of byte k >> 3.
using KeyMap = UInt8[16];
void GetKeys(KeyMap keys);
// The double-click interval in ticks.
UInt32 GetDblTime();
