// The command line as the launch event.
#include "shell/launchargs.h"

#include "script/errorroutes.h"
#include "system/fileurls.h"

#include "dialogs/personpresent.h"
#include "platform/core/asciitext.h"
#include "platform/core/console.h"
#include "platform/core/files/nametext.h"
#include "platform/core/memory.h"
#include "platform/core/termination.h"
#include "shell/globals.h"
#include "store/exitprogram.h"
#include "system/locate.h"

#include <sys/stat.h>

#include <array>
#include <string_view>

namespace {

constexpr short kUnlockedMessage = 2;
constexpr std::string_view kFileScheme = "file://";

bool isownoption(std::string_view argument) { return argument == "--headless" || argument == "--version"; }

// The options that change what becomes of the launch.
bool readlaunchoption(std::string_view argument, launchrequest* request) {
  if (argument == "--print") return request->print = true;
  if (argument == "--new-instance") return request->newinstance = true;
  return false;
}

bool namesfile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isdocument(const std::string& argument) {
  return namesfile(argument) || hasprojectextension(argument);
}

}  // namespace

launchrequest readlaunchargs(int argc, const char* const* argv) {
  launchrequest request;
  bool first = true;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (isownoption(argument) || readlaunchoption(argument, &request)) continue;
    const bool serialnumber = first && argument.rfind("-psn_", 0) == 0;
    first = false;
    if (serialnumber || argument.empty()) continue;
    if (argument.rfind(kFileScheme, 0) == 0) request.documents.push_back(fileurlpath(argument));
    else if (isdocument(argument)) request.documents.push_back(argument);
    else request.messages.push_back(argument);
  }
  return request;
}

void sendlaunchmessages(const std::vector<std::string>& messages) {
  if (messages.empty() || !mainglobals.allowlaunchargs) return;
  if (errorhooks.cardsendlong == nullptr) {
    WriteConsoleLine("Kestravox cannot send the launch arguments: there is no current card");
    return;
  }
  Handle message = NewHandle(0);
  if (message == nullptr) return;
  for (const std::string& text : messages) {
    // File names in a message keep characters Mac Roman lacks in their escaped form.
    const std::string bytes = MacRomanFileText(text);
    if (PtrToXHand(bytes.data(), message, Size(bytes.size())) != noErr) break;
    // The send is the outermost one and reports its own error. A person who saw the alert gets
    // the program back without the rest; a run nobody answers goes on, so that it still ends,
    // unless a signal asked it to end now.
    const short result = errorhooks.cardsendlong(message, kUnlockedMessage);
    if (result == 0) continue;
    if (result > 0) noteexitstatus(kExitScriptError);
    if (personpresent() || TerminationSignal() != 0) break;
  }
  DisposeHandle(message);
}
