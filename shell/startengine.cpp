// The engine's start-up, from a zeroed global record to the main loop.
#include "shell/startengine.h"

#include "dialogs/alert.h"
#include "externals/glueconvert.h"
#include "platform/core/bundle.h"
#include "platform/core/console.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/core/termination.h"
#include "platform/gui/cursors.h"
#include "platform/gui/displayloss.h"
#include "platform/gui/inputmethod.h"
#include "platform/gui/menus.h"
#include "platform/gui/scrap.h"
#include "script/exprstack.h"
#include "shell/globals.h"
#include "shell/initglobs.h"
#include "shell/launchargs.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/startuproutes.h"
#include "shell/windowmanagement.h"
#include "shell/windowwait.h"
#include "store/exitprogram.h"
#include "store/quit.h"
#include "values/stackcheck.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Takes the engine from a cleared global record to its main loop and turns a failure on the way
// into exit status 1. Other subsystems are reached mainly through startuphooks, whose entries are
// tested before use; most empty ones are skipped or replaced by a default, but a missing main loop
// ends the start. The launch request is read early and acted on only once the offscreen, the
// handlers and the standalone's project are ready.
constexpr short kMessageList = 1000;
constexpr short kNoMemoryMessage = 2;
constexpr short kNotOpenedMessage = 12;
constexpr short kNoProjectMessage = 14;
constexpr short kLabelList = 1005;
constexpr short kOkLabel = 1;
constexpr Size kOffscreenReserve = 500000;

// A message of list 1000 (^0 replaced by the parameter) in the standard alert: on standard error,
// stamped, without a display.
void startupmessage(short item, const std::string& parameter = {}) {
  Str255 text;
  GetIndString(text, kMessageList, item);
  std::string message(PascalView(text));
  // Only the first ^0 is replaced. The parameter is converted from UTF-8 because the message
  // around it is Mac Roman.
  if (const size_t at = message.find("^0"); at != std::string::npos) message.replace(at, 2, UTF8ToMacRomanLossy(parameter));
  Str255 title;
  Str255 ok;
  // A Pascal string counts its length in one byte, so a message with a long path is cut at 255
  // bytes.
  CopyCStringToPascal(message.substr(0, 255).c_str(), title);
  GetIndString(ok, kLabelList, kOkLabel);
  const unsigned char none[1] = {0};
  runalert(title, none, kStopAlert, false, 1, ok, nullptr, nullptr, 0);
}

// Input methods exist when the window system offers an input context; no editor of the system
// text is served by them here.
void probetextservices() {
  mainglobals.hastsm = mainglobals.hastsmte = 0;
  mainglobals.tsmdocument = nullptr;
  SInt32 version = 0;
  if (GetTextServicesVersion(&version) == noErr && version > 0) mainglobals.hastsm = 1;
}

// Clamped in 64 bits before narrowing, so a negative measure gives 0 and a huge one INT32_MAX
// instead of wrapping.
SInt32 stackbudget() { return SInt32(std::clamp<SInt64>(myStackSpace(), 0, INT32_MAX)); }

// Depths tried after a failure: 32, 16, 8, 1; another depth goes on at 8. 0 after 1.
SInt32 nextdepth(SInt32 depth) {
  switch (depth) {
    case 32: return 16;
    case 16: return 8;
    case 8: return 1;
    case 1: return 0;
    // A depth of 24 goes on to 8, 1 and then 0. Every path reaches 0, which is what ends the loop
    // in makeoffscreen.
    default: return 8;
  }
}

SInt16 devicedepth(GDHandle device) {
  if (device == nullptr || (**device).gdPMap == nullptr) return 0;
  return (**(**device).gdPMap).pixelSize;
}

// The standalone's own project; its errors end the process on the start-up error path.
bool openstandalone() {
  // When this route is filled its result alone decides, 0 being success; the settings word matters
  // only without it.
  if (startuphooks.finderfile) return startuphooks.finderfile() == 0;
  if (settingsword(kSettingsStandalone) == 0) return true;
  startupmessage(kNotOpenedMessage, standaloneprojectpath());
  return false;
}

// The launch as the event the engine sends itself: its documents opened ('odoc') or printed
// ('pdoc'), or with none the application opened ('oapp'), which asks for a project when no window
// opened. Without the event service the same happens directly.
void sendlaunch(const launchrequest& launch) {
  std::vector<const char*> paths;
  // The pointers borrow the strings in launch and the array goes when this function returns, so a
  // route that needs the paths later has to copy them.
  for (const std::string& path : launch.documents) paths.push_back(path.c_str());
  if (startuphooks.sendlaunchevent) {
    // Having no documents is tested first, so a print request without documents is still sent as
    // 'oapp'.
    const UInt32 id = paths.empty() ? fourcc("oapp") : launch.print ? fourcc("pdoc") : fourcc("odoc");
    startuphooks.sendlaunchevent(id, paths.data(), int(paths.size()));
    return;
  }
  if (paths.empty()) {
    if (startuphooks.openfile) startuphooks.openfile();
    return;
  }
  if (startuphooks.opendocs) {
    startuphooks.opendocs(paths.data(), int(paths.size()));
    return;
  }
  for (const std::string& path : launch.documents) startupmessage(kNotOpenedMessage, path);
}

}  // namespace

startuproutes startuphooks{};

bool makeoffscreen() {
  const auto& hooks = startuphooks;
  // Held while the offscreen is made, so that success also shows this much memory was to be had
  // beside it; it is given back on success and failure alike.
  Handle reserve = NewHandle(kOffscreenReserve);
  if (reserve == nullptr) return false;
  SInt32 depth = devicedepth(hooks.GetGDevice ? hooks.GetGDevice() : nullptr);
  // A nonzero setting replaces the device's depth. With neither, depth is 0, the loop below never
  // runs and the result is false.
  if (const SInt16 wanted = settingsword(kSettingsOffscreenDepth)) depth = wanted;
  const GDHandle screen = hooks.GetMainDevice ? hooks.GetMainDevice() : nullptr;
  bool made = false;
  if (screen != nullptr && hooks.SetOffScreenBounds && hooks.CreateOffScreen) {
    Rect bounds = (**screen).gdRect;
    // The setting is a width, not a coordinate: with left at 100 and a width of 640, right becomes
    // 740 while the grow limit takes 640.
    if (const SInt16 width = settingsword(kSettingsOffscreenWidth)) {
      bounds.right = SInt16(bounds.left + width);
      mainglobals.growlimit.right = width;
    }
    if (const SInt16 height = settingsword(kSettingsOffscreenHeight)) {
      bounds.bottom = SInt16(bounds.top + height);
      mainglobals.growlimit.bottom = height;
    }
    hooks.SetOffScreenBounds(&bounds);
    while (depth != 0 && !(made = hooks.CreateOffScreen(depth) != 0)) depth = nextdepth(depth);
  }
  // Records the depth that worked, which can be lower than the one asked for: 16 if 32 failed.
  mainglobals.maindepth = SInt16(depth);
  DisposeHandle(reserve);
  return made;
}

std::string standaloneprojectpath() { return BundleResourcesFolder() + "/main.kv45"; }

int startengine(int argc, char** argv) {
  const auto& hooks = startuphooks;
  // Comes first because it wipes the whole record; a global set before this line would be lost.
  mainglobals = globalrecord{};
  CatchTerminationSignals(&mainglobals.abortrequest);
  OnDisplayLost(kExitDisplayLost, quitondisplayloss);
  SetScrapHtmlText(htmlclipboardtext);
  mainglobals.stackbudget = stackbudget();
  std::string problem;
  if (loadapplication(&problem) != 0) {
    WriteConsoleLine("Kestravox cannot start: " + problem);
    return 1;
  }
  const launchrequest launch = readlaunchargs(argc, argv);
  if (hooks.handtorunningengine)
    if (const int status = hooks.handtorunningengine(launch); status >= 0) return status;
  if (initexprstack() != 0) {
    startupmessage(kNoMemoryMessage);
    return 1;
  }
  probetextservices();
  mainglobals.ownersignature = fourcc("JOVr");
  if (hooks.flushevents) hooks.flushevents();
  InitCursor();
  getenviron();
  if (hooks.initcarbonprocs) hooks.initcarbonprocs();
  initglobs();
  mainglobals.argc = argc;
  mainglobals.argv = argv;
  if (hooks.initface) hooks.initface();
  if (hooks.initmes) hooks.initmes();
  mainglobals.multieffect = 0;
  if (!makeoffscreen()) {
    startupmessage(kNoMemoryMessage);
    return 1;
  }
  if (hooks.installapplicationhandlers) hooks.installapplicationhandlers();
  if (hooks.installscrapflippers) hooks.installscrapflippers();
  mainglobals.inbackground = hooks.frontprocessdiffers ? hooks.frontprocessdiffers() : 0;
  mainglobals.menubarvisible = IsMenuBarVisible();
  if (!openstandalone()) return 1;
  sendlaunch(launch);
  // sendlaunch returns nothing, so whether a project opened is judged here by a window appearing.
  if (!waitforwindow()) {
    startupmessage(kNoProjectMessage);
    return 1;
  }
  sendlaunchmessages(launch.messages);
  if (hooks.mainloop == nullptr) {
    WriteConsoleLine("Kestravox has no main loop to run the project in");
    return 1;
  }
  hooks.mainloop();
  return 0;
}
