// Route table `startuphooks`: called from shell/, system/; filled in shell/enginehooks.cpp,
//   shell/mainloophooks.cpp, shell/menuhookinstall.cpp, shell/startup.cpp,
//   store/lifecyclehooks.cpp, system/appleeventhooks.cpp, system/opendocs.cpp.
// The routes by which start-up reaches subsystems that are not part of the shell's own start-up
// code. Each subsystem fills its entries when it is built; an empty entry means the service is
// not present and start-up does what the engine does without it (said at each entry).
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"
#include "platform/gui/draw/gworld.h"
#include "shell/launchargs.h"

struct startuproutes {
  // Externals: the routine table; the XRTN event table; the externals' information block.
  // Empty: no externals can be loaded.
  void (*initcarbonprocs)();
  void (*initxrtns)();
  void (*initxcmdinfo)();
  // Message path and send: the empty compiled script and the front and back script slots.
  // Empty: messages travel without front and back scripts.
  void (*inithiers)();
  // Script engine: the buffer of object reference texts. Empty: there is none to allocate.
  void (*initface)();
  // Menus and the message box: the menu sets, and the message box itself. Empty: no menus; the
  // message box exists only as its text and, headless, as the standard output line.
  void (*initmenusets)();
  short (*initmes)();
  // Clipboard: reads the system clipboard into the engine's scrap, and registers the byte-order
  // flippers of the engine's six private clipboard types. Empty: the clipboard starts empty.
  void (*readesk)();
  void (*installscrapflippers)();
  // System services: the Apple event handlers and the list of mounted volumes.
  void (*inithandlers)();
  void (*buildvolumelist)();
  // System services, the launch as events: hands the launch to the engine of this program already
  // running for this user (answering the run's exit status), or -1 when none runs or the launch
  // keeps its own engine (headless, --new-instance); sends ourselves the launch's event, handled
  // at once: 'odoc' with the documents (POSIX paths), 'pdoc' with those to print, 'oapp' with
  // none; whether other programs can send the engine events; the events deferred while a locating
  // dialog was up, handled again. Empty: no hand-over; the documents open through opendocs and
  // none is printed; no event can come and none is deferred.
  int (*handtorunningengine)(const launchrequest& launch);
  OSErr (*sendlaunchevent)(UInt32 id, const char* const* paths, int count);
  Boolean (*eventscanarrive)();
  void (*resumedeferredevents)();
  // Platform events and windows: the main screen's device and the current device; the menu
  // bar's height; flushing pending system events; whether another process is frontmost; the
  // application's event handlers (dock menu, collapse and expand, mouse wheel, volumes, raw keys).
  // Empty devices: no screen to size the offscreen buffer by, so start-up fails there.
  GDHandle (*GetMainDevice)();
  GDHandle (*GetGDevice)();
  SInt16 (*GetMBarHeight)();
  void (*flushevents)();
  short (*frontprocessdiffers)();
  void (*installapplicationhandlers)();
  // Redraw pipeline: the shared offscreen buffer's bounds and its creation at a depth (true when
  // it exists). Empty: no buffer can be made, and start-up fails.
  void (*SetOffScreenBounds)(const Rect* bounds);
  Boolean (*CreateOffScreen)(SInt32 depth);
  // Project life cycle: for a standalone (settings word 0 nonzero) clears allowInterrupts and
  // editScripts and opens standaloneprojectpath() with the opening messages, otherwise opens
  // nothing; its errors end the process through the start-up error path. Empty: a standalone
  // cannot open its project.
  short (*finderfile)();
  // At a launch that left no window open: asks for a project and opens it; a cancel ends the
  // process with status 0, an error through the start-up error path.
  void (*openfile)();
  // Going to a card and opening windows: opens the documents (POSIX paths) of the open-documents
  // event; 0 or an error. Empty: the documents cannot be opened.
  short (*opendocs)(const char* const* paths, int count);
  // Window records and main loop: runs the main loop, which never returns. Empty: start-up ends
  // after the launch arguments, reporting that there is no main loop.
  void (*mainloop)();
};

extern startuproutes startuphooks;

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array startuphookslist{
    route<&startuproutes::initcarbonprocs>("initcarbonprocs"),
    route<&startuproutes::initxrtns>("initxrtns"),
    route<&startuproutes::initxcmdinfo>("initxcmdinfo"),
    route<&startuproutes::inithiers>("inithiers"),
    route<&startuproutes::initface>("initface"),
    route<&startuproutes::initmenusets>("initmenusets"),
    route<&startuproutes::initmes>("initmes"),
    route<&startuproutes::readesk>("readesk"),
    route<&startuproutes::installscrapflippers>("installscrapflippers",
                                 "Linux has no clipboard byte-order service"),
    route<&startuproutes::inithandlers>("inithandlers"),
    route<&startuproutes::buildvolumelist>("buildvolumelist"),
    route<&startuproutes::handtorunningengine>("handtorunningengine"),
    route<&startuproutes::sendlaunchevent>("sendlaunchevent"),
    route<&startuproutes::eventscanarrive>("eventscanarrive"),
    route<&startuproutes::resumedeferredevents>("resumedeferredevents"),
    route<&startuproutes::GetMainDevice>("GetMainDevice"),
    route<&startuproutes::GetGDevice>("GetGDevice"),
    route<&startuproutes::GetMBarHeight>("GetMBarHeight"),
    route<&startuproutes::flushevents>("flushevents"),
    route<&startuproutes::frontprocessdiffers>("frontprocessdiffers"),
    route<&startuproutes::installapplicationhandlers>("installapplicationhandlers"),
    route<&startuproutes::SetOffScreenBounds>("SetOffScreenBounds"),
    route<&startuproutes::CreateOffScreen>("CreateOffScreen"),
    route<&startuproutes::finderfile>("finderfile"),
    route<&startuproutes::openfile>("openfile"),
    route<&startuproutes::opendocs>("opendocs"),
    route<&startuproutes::mainloop>("mainloop"),
};
static_assert(listseverymember(startuphookslist));
