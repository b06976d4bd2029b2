// The launch as Apple events.
#include "system/launchevents.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/appleevents/eventmanager.h"
#include "platform/core/console.h"
#include "platform/core/files/nametext.h"
#include "platform/core/macroman.h"
#include "platform/gui/processes.h"
#include "platform/ipc/eventbus.h"
#include "shell/launchargs.h"
#include "store/exitprogram.h"
#include "store/openfailure.h"
#include "system/appleevents.h"
#include "system/eventtargets.h"
#include "system/fileurls.h"

namespace {

// Our own descriptors, disposed of on every way out.
struct ownedevent {
  AppleEvent event{typeNull, nullptr};
  AppleEvent reply{typeNull, nullptr};
  ~ownedevent() {
    AEDisposeDesc(&event);
    AEDisposeDesc(&reply);
  }
};

OSErr newevent(UInt32 eventclass, UInt32 id, const UInt32 psn[2], AppleEvent* event) {
  AEAddressDesc target{typeNull, nullptr};
  OSErr err = AECreateDesc(typeProcessSerialNumber, psn, 8, &target);
  if (err == noErr) err = AECreateAppleEvent(eventclass, id, &target, kAutoGenerateReturnID, kAnyTransactionID, event);
  AEDisposeDesc(&target);
  return err;
}

// The documents as the direct parameter: a list of file URLs of their absolute paths.
OSErr putdocuments(AppleEvent* event, const std::vector<std::string>& paths) {
  if (paths.empty()) return noErr;
  AEDescList list{typeNull, nullptr};
  OSErr err = AECreateList(nullptr, 0, false, &list);
  for (const std::string& path : paths) {
    if (err != noErr) break;
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(path, failed);
    AEDesc file{typeNull, nullptr};
    err = FURLCreateDescFromPOSIXPath(failed ? path : whole.string(), &file);
    if (err == noErr) err = AEPutDesc(&list, 0, &file);
    AEDisposeDesc(&file);
  }
  if (err == noErr) err = AEPutParamDesc(event, keyDirectObject, &list);
  AEDisposeDesc(&list);
  return err;
}

bool namesfile(const std::string& path) {
  std::error_code failed;
  return std::filesystem::is_regular_file(path, failed);
}

enum class answer { done, failed, unreached };

// Sends the event to the running engine and waits for its answer: done, failed when the reply
// holds an error number (its text on standard error), unreached when the send failed (said on
// standard error).
answer handover(ownedevent* sent) {
  if (const OSErr err = AESend(&sent->event, &sent->reply, kAEWaitReply | kAENeverInteract, kAENormalPriority,
                               kAEDefaultTimeout, nullptr, nullptr)) {
    WriteConsoleLine("Kestravox could not hand the launch to the engine already running (error " +
                     std::to_string(err) + ")");
    return answer::unreached;
  }
  SInt16 number = 0;
  if (AEGetParamPtr(&sent->reply, keyErrorNumber, typeSInt16, nullptr, &number, sizeof number, nullptr) != noErr ||
      number == 0)
    return answer::done;
  std::string text(255, '\0');
  Size size = 0;
  if (AEGetParamPtr(&sent->reply, keyErrorString, typeChar, nullptr, text.data(), Size(text.size()), &size) == noErr) {
    text.resize(std::size_t(size));
    WriteConsoleLine("The engine already running answered: " + MacRomanToUTF8(text));
  }
  return answer::failed;
}

// Makes the event for the running engine, fills it and hands it over.
template <typename Fill>
answer sendtoengine(UInt32 eventclass, UInt32 id, const UInt32 engine[2], Fill fill) {
  ownedevent sent;
  OSErr err = newevent(eventclass, id, engine, &sent.event);
  if (err == noErr) err = fill(&sent.event);
  if (err != noErr) {
    WriteConsoleLine("Kestravox could not make the event for the engine already running (error " +
                     std::to_string(err) + ")");
    return answer::unreached;
  }
  return handover(&sent);
}

// The messages as the lines of one script, each as a launch message would be sent.
std::string scriptlines(const std::vector<std::string>& messages) {
  std::string script;
  for (const std::string& message : messages) {
    if (!script.empty()) script += '\r';
    script += MacRomanFileText(message);
  }
  return script;
}

}  // namespace

OSErr sendlaunchevent(UInt32 id, const char* const* paths, int count) {
  static constexpr UInt32 kOurselves[2] = {0, kCurrentProcess};
  ownedevent sent;
  OSErr err = newevent(fourcc("aevt"), id, kOurselves, &sent.event);
  if (err == noErr) err = putdocuments(&sent.event, std::vector<std::string>(paths, paths + count));
  if (err == noErr)
    err = AESend(&sent.event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr);
  return err;
}

int handtorunningengine(const launchrequest& launch) {
  if (launch.newinstance || launch.print || !sessionbusreachable()) return -1;
  const UInt32 owner = EventBusInstanceOwner(MacRomanToUTF8(ownprogramname()));
  if (owner == 0 || owner == UInt32(getpid()) || !EventBusConnect()) return -1;
  const UInt32 engine[2] = {0, owner};
  int status = 0;
  std::vector<std::string> documents;
  for (const std::string& path : launch.documents) {
    if (namesfile(path)) {
      documents.push_back(path);
      continue;
    }
    WriteConsoleLine(path + ": " + MacRomanToUTF8(cannotopentext(fnfErr)));
    status = kExitDocumentNotOpened;
  }
  const answer opened = sendtoengine(fourcc("aevt"), documents.empty() ? fourcc("rapp") : fourcc("odoc"), engine,
                                     [&](AppleEvent* event) { return putdocuments(event, documents); });
  if (opened == answer::unreached) return std::max(status, kExitScriptError);
  if (opened == answer::failed) status = kExitDocumentNotOpened;
  if (launch.messages.empty()) return status;
  const std::string script = scriptlines(launch.messages);
  const answer ran = sendtoengine(fourcc("misc"), fourcc("dosc"), engine, [&](AppleEvent* event) {
    return AEPutParamPtr(event, keyDirectObject, typeChar, script.data(), Size(script.size()));
  });
  return ran == answer::done ? status : std::max(status, kExitScriptError);
}
