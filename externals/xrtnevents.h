// XRTN events: the codes the engine offers, registering handlers for them, posting them, and
// calling an XRTN as a function.
#pragma once

#include <cstdint>

#include "externals/sdk/kvexternal.h"
#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

struct XCodeRecord;
struct atom;
struct file;
struct fred;
struct hier;

// The events the engine offers (the external interface's KVX_EVENT_ codes). The collapse box and
// the proxy icon send 2031 and 2032.
enum xrtnevent : SInt16 {
  kXrtnContentClick = KVX_EVENT_CONTENT_CLICK,
  kXrtnNull = KVX_EVENT_NULL,
  kXrtnDragClick = KVX_EVENT_DRAG_CLICK,
  kXrtnGrowClick = KVX_EVENT_GROW_CLICK,
  kXrtnCloseClick = KVX_EVENT_CLOSE_CLICK,
  kXrtnZoomStandard = KVX_EVENT_ZOOM_STANDARD,
  kXrtnZoomUser = KVX_EVENT_ZOOM_USER,
  kXrtnActivate = KVX_EVENT_ACTIVATE,
  kXrtnUpdate = KVX_EVENT_UPDATE,
  kXrtnHighLevel = KVX_EVENT_HIGH_LEVEL,
  kXrtnDisk = KVX_EVENT_DISK,
  kXrtnResume = KVX_EVENT_RESUME,
  kXrtnSuspend = KVX_EVENT_SUSPEND,
  kXrtnKeyDown = KVX_EVENT_KEY_DOWN,
  kXrtnAutoKey = KVX_EVENT_AUTO_KEY,
  kXrtnAnyEvent = KVX_EVENT_ANY,
  kXrtnCursor = KVX_EVENT_CURSOR,
  kXrtnQuit = KVX_EVENT_QUIT,
  kXrtnCut = KVX_EVENT_CUT,
  kXrtnCopy = KVX_EVENT_COPY,
  kXrtnPaste = KVX_EVENT_PASTE,
  kXrtnUndo = KVX_EVENT_UNDO,
  kXrtnClear = KVX_EVENT_CLEAR,
  kXrtnRedo = KVX_EVENT_REDO,
  kXrtnMenusBuilt = KVX_EVENT_MENUS_BUILT,
  kXrtnMenuBar = KVX_EVENT_MENU_BAR,
  kXrtnUnloading = KVX_EVENT_UNLOADING,
  kXrtnCollapseClick = KVX_EVENT_COLLAPSE_CLICK,
  kXrtnProxyClick = KVX_EVENT_PROXY_CLICK,
  kXrtnListClick = KVX_EVENT_LIST_CLICK,
  kXrtnObjectsChanged = KVX_EVENT_OBJECTS_CHANGED,
  kXrtnUpdated = KVX_EVENT_UPDATED,
  kXrtnFirstWindow = KVX_EVENT_FIRST_WINDOW,
  kXrtnLastWindow = KVX_EVENT_LAST_WINDOW,
};

// Delivers an event code with its data (the event record for the loop's offers) to every handler
// registered for it and for the target (a window, a list record) or for any target; the or of
// their answers, nonzero when one took it. A close click no handler took also drops every
// registration whose target is that window.
SInt16 sendxrtnevent(const void* target, SInt16 code, void* data);
// The same for the first handler of the one XRTN whose code is `xrtncode` (2030: its code is
// about to go); that handler's answer.
SInt16 sendxrtneventoxrtn(const void* target, SInt16 code, void* data, void* xrtncode);
// Registers a handler of an XRTN (its code and project from the block); 0, or 37.
SInt32 PRegisterEvent(UInt32 code, std::uintptr_t target, std::uintptr_t userdata, kvx_eventhandler handler,
                      kvx_xrtnblock* block);
// Removes every registration of the code, of that target unless it is 0, whoever made it; 1 when
// one was removed, else 0.
SInt32 PUnRegisterEvent(UInt32 code, const void* target);
// Queues an event for the next pass of the main loop; the post is dropped (with a line on
// standard error) while 19 wait.
void PPostXRTNEvent(UInt32 code, std::uintptr_t target, std::uintptr_t data);
// Delivers the posted events; posts made meanwhile wait for the next pass.
void sendxrtnposted();
// Removes every event registration that the project's XRTN code made.
void killxrtnevents(file* owner, void* xrtncode);
// Calls an XRTN found under the message's name with its evaluated arguments; 0 or a script error
// (2 for a missing comma, the XRTN then not called). *found stays 1.
short callxtn(const XCodeRecord* record, hier* path, atom* message, const char* text, Handle variables, short* found,
              fred* returnslot);
// Fills the callback table (its address goes in every block) and empties the event list.
void initxrtns();
// The callback table handed to XRTNs.
const kvx_nativeprocs* nativeprocs();
