// The kestravox program: its resource file, its Info.plist, its name and version, and its run.
#include "shell/startup.h"

#include "platform/core/bundle.h"
#include "platform/core/console.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/application.h"
#include "platform/gui/screens.h"
#include "render/offscreen.h"
#include "shell/initglobs.h"
#include "shell/routewalk.h"
#include "shell/startengine.h"
#include "shell/startuproutes.h"
#include "shell/version.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Sorts a launch into one of four runs: the usage text, the name and version, the route check, or
// the engine itself. kestravoxmain makes the choice, and the first three runs return before
// startgui, so they work without a display. The version run goes through loadapplication first,
// because the banner takes its name from the Info.plist. The engine run needs the application
// object first, then the screen entries in startuphooks, then startengine, and stopgui last.
constexpr const char* kUsage =
    "Usage: kestravox [--headless] [--new-instance] [--print] [project...] [message...]\n"
    "       kestravox --version | --help | --check-routes\n"
    "\n"
    "Opens each project (an existing file, a name ending in .kv45, .kp45, .proj or .project, or a\n"
    "file:// URL) and sends every other argument to the current card as a message, in order.\n"
    "Without a project it opens the Welcome example.\n"
    "\n"
    "On a display, when this program already runs for you, the projects and messages go to it\n"
    "(the messages as one script) and this launch ends.\n"
    "\n"
    "  --headless      run without a display (also when neither DISPLAY nor WAYLAND_DISPLAY is set)\n"
    "  --new-instance  start an engine of its own even when this program already runs\n"
    "  --print         print the projects and quit\n"
    "  --version       print the name and version\n"
    "  --help          print this summary\n"
    "  --check-routes  print each route between the subsystems that the program left empty\n"
    "                  (exit status 1 when there is one)\n"
    "\n"
    "Exit status: 0 normally, 1 when a launch message ended in a script error or the program could\n"
    "not start, 2 when a project named on the command line could not be opened, 128 + n when signal\n"
    "n (SIGTERM, SIGINT or SIGHUP) ended it after writing everything back.\n";

// Compares whole arguments from index 1, so an option counts wherever it stands, even after a
// project name, while "--version=1" matches nothing.
bool asksfor(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

// The routes as the program fills them before start-up; each one left empty is named.
int checkroutes() {
  // Both installers run before the list is taken, since an entry that has not been assigned yet
  // would be named as empty.
  installscreenhooks();
  installscriptengineroutes();
  const std::vector<std::string> empty = emptyengineroutes();
  for (const std::string& name : empty) std::printf("%s\n", name.c_str());
  // The status is 0 only when the output was flushed and the list is empty; one empty route or a
  // failed write gives 1.
  return std::fflush(stdout) == 0 && empty.empty() ? 0 : 1;
}

int printusage() {
  std::fputs(kUsage, stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The resource file is ours only when it holds the settings record that start-up reads.
bool hassettings() {
  Handle settings = Get1Resource(fourcc("STAT"), 0);
  if (settings == nullptr) return false;
  ReleaseResource(settings);
  return true;
}

// Loads before building the banner, and sends a failure to the console line so that standard
// output carries nothing but the banner.
int reportandload() {
  std::string message;
  if (loadapplication(&message) != 0) {
    WriteConsoleLine("Kestravox cannot start: " + message);
    return 1;
  }
  std::string banner = applicationbanner() + "\n";
  std::fputs(banner.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

// The checks run from the resource file to the Info.plist and stop at the first failure, so
// *message describes that one alone. On success *message is left as it was.
int loadapplication(std::string* message) {
  std::string path = BundleResourcesFolder() + "/" + std::string(kApplicationResourceFile);
  OSErr error = OpenApplicationResources();
  // Kept apart from the other errors so that an absent file is called missing, while the rest are
  // reported with their error number.
  if (error == resFNotFound) {
    *message = "its resource file " + path + " is missing";
    return 1;
  }
  if (error != noErr) {
    *message = "its resource file " + path + " is damaged or unreadable (error " + std::to_string(error) + ")";
    return 1;
  }
  if (!hassettings()) {
    *message = "its resource file " + path + " holds no settings resource";
    return 1;
  }
  std::string problem;
  if (!BundleLoadInfo(&problem)) {
    *message = problem;
    return 1;
  }
  // A plist that was read but has no name fails here, so after a successful load the banner does
  // not need its fallback name.
  if (!BundleInfoString("CFBundleName")) {
    *message = BundleResourcesFolder() + "/Info.plist has no \"CFBundleName\"";
    return 1;
  }
  return 0;
}

std::string applicationbanner() {
  const std::string name = BundleInfoString("CFBundleName").value_or("Kestravox");
  return name + " " + kvversion() + " (the version function: " + name + " " + scriptversion() + ")";
}

// Plain assignments, so a repeated call changes nothing. The route check and the engine run each
// call it for themselves.
void installscreenhooks() {
  startuphooks.GetMainDevice = GetMainDevice;
  startuphooks.GetGDevice = GetGDevice;
  startuphooks.GetMBarHeight = GetMBarHeight;
  startuphooks.SetOffScreenBounds = SetOffScreenBounds;
  startuphooks.CreateOffScreen = CreateOffScreen;
}

int kestravoxmain(int argc, char** argv) {
  // The order decides when several options are given: "--version --help" prints the usage.
  if (asksfor(argc, argv, "--help")) return printusage();
  if (asksfor(argc, argv, "--version")) return reportandload();
  if (asksfor(argc, argv, "--check-routes")) return checkroutes();
  if (!startgui(argc, argv, runsheadless(argc, argv))) {
    WriteConsoleLine("Kestravox cannot start: no application could be made for the display");
    return 1;
  }
  installscreenhooks();
  const int result = startengine(argc, argv);
  // Reached only when start-up ends with a status, because the main loop does not return.
  stopgui();
  return result;
}
