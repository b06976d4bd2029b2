// Opening the first project, and the start-up error path.
#include "store/startupproject.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dialogs/alert.h"
#include "dialogs/dialogstatement.h"
#include "platform/core/console.h"
#include "platform/core/files/catalog.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "shell/dumpglobs.h"
#include "shell/globals.h"
#include "shell/gotocard.h"
#include "shell/startengine.h"
#include "shell/windowlist.h"
#include "store/cardrefs.h"
#include "store/exitprogram.h"
#include "store/memoryreserve.h"
#include "store/openfailure.h"
#include "store/resourcefork.h"
#include "store/windowclose.h"
#include "system/filerefs.h"
#include "system/pathforms.h"
#include "system/projectdialog.h"
#include "values/stringlists.h"

namespace {

constexpr short kProjectNotFound = 70;
constexpr short kNotAFile = 183;
constexpr short kFatalList = 1001, kTheProjectItem = 18;

// Card 1 of window 1 of the project at the path (HFS, or a bare name with volume and folder).
form firstcard(Handle path, SInt16 volume, SInt32 folderid) {
  form reference{};
  reference.card = selector{selnumber, 1, nullptr};
  reference.window = selector{selnumber, 1, nullptr};
  reference.project = projectpart{volume, path, folderid};
  return reference;
}

bool openedorwent(short result) { return result == 0 || (result == kMovedElsewhere && mainglobals.windcount > 0); }

}  // namespace

void startuperror(short n, std::string_view document) {
  const std::string named = document.empty() ? std::string() : UTF8ToMacRomanLossy(document) + ": ";
  const std::string message = named + cannotopentext(n);
  // An alert in a window is gone with the program: standard error keeps what ended the launch, as
  // the console form of the alert does.
  if (!dialogsonconsole()) WriteConsoleLine(MacRomanToUTF8(message));
  Str255 title;
  SetPascal(title, message.substr(0, 255));
  Str255 ok;
  CopyCStringToPascal("OK", ok);
  const unsigned char none[1] = {0};
  runalert(title, none, kStopAlert, false, 1, ok, nullptr, nullptr, 0);
  dumpglobs(1);
  exitprogram(std::max(EXIT_FAILURE, exitstatus()));
}

short finderfile() {
  if (amialone() == 0) {
    inithome();
    return 0;
  }
  mainglobals.allowinterrupts = 0;
  mainglobals.editscripts = 0;
  const std::string posix = standaloneprojectpath();
  // The project is part of the standalone's bundle: nobody is asked where it went.
  FSRef project{};
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(posix.c_str()), &project, nullptr) != noErr)
    startuperror(kProjectNotFound);
  Handle path = nullptr;
  if (PtrToHand(posix.data(), &path, Size(posix.size())) != noErr) startuperror(37);
  if (const SInt32 error = posixutf2hfs(path); error != 0) {
    DisposeHandle(path);
    startuperror(short(error));
  }
  form reference = firstcard(path, 0, 0);
  const short result = openwindow(&reference, 1, 0);
  disposeform(&reference);
  // A system error is no reason to go on with whatever project happens to be current.
  if (!openedorwent(result)) startuperror(result);
  doresources(mainglobals.current.project, 1);
  return 0;
}

short lowopen(ConstStr255Param name, SInt16 volume, SInt32 folderid) {
  Handle path = nullptr;
  if (PtrToHand(name + 1, &path, Size(name[0])) != noErr) return 37;
  form reference = firstcard(path, volume, folderid);
  const short result = openwindow(&reference, 0, 0);
  disposeform(&reference);
  return openedorwent(result) ? 0 : result;
}

short openfile() {
  Str255 item;
  GetIndString(item, kFatalList, kTheProjectItem);
  Str255 prompt;
  SetPascal(prompt, "Where is " + std::string(PascalView(item)) + "?");
  NavReplyRecord reply{};
  if (myNavGetProjectDialogReply(prompt, &reply) != noErr || !reply.validRecord) {
    // Nobody chose a project: there is nothing to run.
    dumpglobs(1);
    exitprogram(EXIT_SUCCESS);
  }
  Str255 name;
  SInt16 volume = 0;
  SInt32 folderid = 0;
  if (decomposefsref(&reply.selection, name, &volume, &folderid) != noErr || name[0] == 0) return kNotAFile;
  return lowopen(name, volume, folderid);
}
