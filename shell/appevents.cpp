// The event handlers behind the platform's own sources (function keys past F16, the cancel
// chord, contextual clicks, mounts, minimising) and the engine's posted disk and high-level
// events.
#include "externals/xrtnevents.h"
#include "media/movieroutes.h"
#include "platform/core/clock.h"
#include "platform/core/pollattention.h"
#include "platform/core/pstring.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windows.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "shell/currentwindowscope.h"
#include "shell/eventqueue.h"
#include "shell/globals.h"
#include "shell/wheelevent.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "system/appleevents.h"
#include "system/volumelist.h"

#include <string>

namespace {

constexpr UInt32 kMounted = fourcc("moun"), kUnmounted = fourcc("umou");
constexpr UInt32 kFunctionKeyCharacter = 0x10;

// The handler's arguments stand in the global record while it runs.
struct handlerscope {
  handlerscope(EventHandlerCallRef next, EventRef event, void* data) { enterCarbonEvent(next, event, data); }
  ~handlerscope() { exitCarbonEvent(); }
};

// The name as a script expression: quotes and control characters are joined in, never spliced,
// so no volume name can end the literal and run as script.
std::string literal(const std::string& name) {
  std::string out = "\"";
  for (const char c : name) {
    if (c == '"')
      out += "\" & quote & \"";
    else if (static_cast<unsigned char>(c) < 32)
      out += "\" & numToChar(" + std::to_string(int(c)) + ") & \"";
    else
      out += c;
  }
  return out + "\"";
}

// A modal dialog in front takes its keys itself: Escape and the cancel chord cancel the dialog,
// not the script that asked for it.
bool modaldialogfront() {
  WindowClass c = 0;
  const WindowRef front = FrontWindow();
  return front != nullptr && GetWindowClass(front, &c) == noErr &&
         (c == kModalWindowClass || c == kMovableModalWindowClass || c == kAlertWindowClass ||
          c == kMovableAlertWindowClass);
}

}  // namespace

void enterCarbonEvent(EventHandlerCallRef next, EventRef event, void* userdata) {
  mainglobals.carbonhandlerargs = {next, event, userdata};
}

void exitCarbonEvent() { mainglobals.carbonhandlerargs = {nullptr, nullptr, nullptr}; }

OSStatus PappRTHighFKeyEventProc(EventHandlerCallRef next, EventRef event, void* userdata) {
  if (IsUserCancelEventRef(event) && !modaldialogfront()) {
    mainglobals.abortrequest = 1;
    raisepollattention();
    return eventNotHandledErr;  // the key goes its normal way too
  }
  handlerscope scope(next, event, userdata);
  UInt32 code = 0;
  GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof code, nullptr, &code);
  if (code != 64 && code != 79 && code != 80) return eventNotHandledErr;  // F17, F18, F19
  EventRecord key{};
  key.what = keyDown;
  key.message = code << 8 | kFunctionKeyCharacter;
  PostEventToInternalQueue(&key);
  return noErr;
}

OSStatus PeditRTHandleMouseDownEvent(EventHandlerCallRef next, EventRef event, void* userdata) {
  enterCarbonEvent(next, event, userdata);
  EventRecord click{};
  ConvertEventRefToEventRecord(event, &click);
  if (!IsShowContextualMenuEvent(event)) return eventNotHandledErr;  // the arguments stay recorded
  click.message = fourcc("ctxt");
  PostEventToInternalQueue(&click);
  exitCarbonEvent();
  return noErr;
}

OSStatus PeditRTRedrawForDrag(EventHandlerCallRef next, EventRef event, void* userdata) {
  handlerscope scope(next, event, userdata);
  WindowRef window = nullptr;
  GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window);
  const currentwindowscope dragged(window, false);
  // Movies keep playing while their window moves.
  if (dragged.found() && moviehooks.checkmovies) moviehooks.checkmovies(&mainglobals.theevent);
  return eventNotHandledErr;  // the window system goes on with the drag
}

OSStatus PeditRTHandleDiskEvent(EventHandlerCallRef next, EventRef event, void* userdata) {
  handlerscope scope(next, event, userdata);
  SInt16 volume = 0;
  GetEventParameter(event, kEventParamVolumeRefNum, typeFSVolumeRefNum, nullptr, sizeof volume, nullptr, &volume);
  EventRecord disk{};
  disk.what = diskEvt;
  disk.message = GetEventKind(event) == kEventVolumeMounted ? kMounted : kUnmounted;
  disk.when = TickCount();
  disk.modifiers = EventModifiers(volume);
  PostEventToInternalQueue(&disk);
  return noErr;
}

SInt16 HandleFakeDiskEvent() {
  EventRecord& e = mainglobals.theevent;
  if (sendxrtnevent(nullptr, kXrtnDisk, &e)) return 0;
  const SInt16 volume = SInt16(e.modifiers);
  std::string message;
  Str255 name;
  if (e.message == kMounted) {
    addVolumeToList(volume, name);
    message = "volumeMount " + literal(std::string(PascalView(name)));
  } else if (e.message == kUnmounted) {
    removeVolumeFromList(volume, name);
    WindowRef current = mainglobals.current.window;
    if (!current || current == reinterpret_cast<WindowRef>(-1) || !IsValidWindowPtr(current)) return 0;
    message = "volumeUnmount " + literal(std::string(PascalView(name)));
  } else {
    return 0;
  }
  if (message.size() > 255) return 0;  // a name no message can carry
  Str255 text;
  text[0] = UInt8(message.size());
  message.copy(reinterpret_cast<char*>(text + 1), message.size());
  const short result = cardsend(text, 0, mainglobals.current.window);
  if (result > 0) doerror(result);
  return result;
}

OSStatus PappRTExpandCollapseWindowProc(EventHandlerCallRef next, EventRef event, void* userdata) {
  handlerscope scope(next, event, userdata);
  WindowRef window = nullptr;
  GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window);
  wind entry{};
  if (mainglobals.windcount == 0 || !getwind(window, &entry)) return eventNotHandledErr;
  static const unsigned char kCollapse[] = "\x0e" "collapseWindow", kExpand[] = "\x0c" "expandWindow";
  cardsend(GetEventKind(event) == kEventWindowCollapsed ? kCollapse : kExpand, 0, window);
  return noErr;
}

SInt16 HandleHighLevelEvent() {
  if (const SInt16 answer = sendxrtnevent(nullptr, kXrtnHighLevel, &mainglobals.theevent)) return answer;
  return SInt16(doapplevent(&mainglobals.theevent));
}

void installapplicationhandlers() {
  static const EventTypeSpec windows[] = {{kEventClassWindow, kEventWindowCollapsed}, {kEventClassWindow, kEventWindowExpanded}};
  static const EventTypeSpec volumes[] = {{kEventClassVolume, kEventVolumeMounted}, {kEventClassVolume, kEventVolumeUnmounted}};
  static const EventTypeSpec keys[] = {{kEventClassKeyboard, kEventRawKeyDown}};
  static const EventTypeSpec wheel[] = {{kEventClassMouse, kEventMouseWheelMoved}};
  InstallApplicationEventHandler(PappRTExpandCollapseWindowProc, 2, windows, nullptr, nullptr);
  InstallApplicationEventHandler(PeditRTHandleDiskEvent, 2, volumes, nullptr, nullptr);
  InstallApplicationEventHandler(PappRTHighFKeyEventProc, 1, keys, nullptr, nullptr);
  InstallApplicationEventHandler(PeditRThandlemousewheelproc, 1, wheel, nullptr, nullptr);
}
