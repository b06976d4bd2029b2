// Ending the program: the hand-over keys for the editor and the quit sequence.
#include "store/quit.h"

#include <utility>

#include "exchange/clipboard/killall.h"
#include "externals/xrtnevents.h"
#include "platform/core/clock.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/preferences.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/windows.h"
#include "shell/dumpglobs.h"
#include "shell/globals.h"
#include "shell/menusets.h"
#include "shell/messagebox.h"
#include "store/exitprogram.h"
#include "store/memoryreserve.h"
#include "store/projectrecord.h"
#include "store/windowclose.h"
#include "system/filerefs.h"
#include "system/launch.h"
#include "system/pathforms.h"

namespace {

constexpr short kEditorNameList = 1017;
constexpr short kEditorName = 1;

// The POSIX path (UTF-8) of a project file: 0, or the conversion's error; empty without a project.
SInt32 projectpath(const file* f, std::string* text) {
  text->clear();
  if (f == nullptr || f->fs.path == nullptr) return 0;
  Handle path = f->fs.path;
  if (const OSErr error = HandToHand(&path)) return error;
  const SInt32 error = hfs2posixutf(path);
  if (error == 0) text->assign(*path, size_t(GetHandleSize(path)));
  DisposeHandle(path);
  return error;
}

PrefValue number(double n) { return PrefValue{PrefType::number, {}, n, false, {}}; }

// Starts the program at the path (HFS, or POSIX by the engine's naming rule): false when it is not
// there or would not start.
bool launchpath(const std::string& path) {
  Handle text = NewHandle(0);
  if (text == nullptr || PtrAndHand(path.data(), text, Size(path.size())) != noErr) {
    DisposeHandle(text);
    return false;
  }
  Str255 name;
  SInt16 volume = 0;
  SInt32 folder = 0;
  const bool found = decomposepath(text, name, &volume, &folder, nullptr) == 0;
  DisposeHandle(text);
  return found && launch(name, volume, folder, nullptr, 0, 0) == noErr;
}

// Starts the editor the engine's own preference names by its path, else the installed program
// named by string 1 of list 1017.
void launcheditor() {
  if (const auto stored = PrefRead(EnginePreferenceDomain(), "tranKEapplication");
      stored && stored->type == PrefType::string && !stored->text.empty() &&
      launchpath(UTF8ToMacRomanLossy(stored->text)))
    return;
  Str255 name;
  GetIndString(name, kEditorNameList, kEditorName);
  std::string program;
  if (name[0] == 0 || getappurlbyname(std::string(PascalView(name)).c_str(), applicationentries(), &program) != 0) return;
  Handle path = NewHandle(0);
  if (path != nullptr && PtrAndHand(program.data(), path, Size(program.size())) == noErr && posixutf2hfs(path) == 0)
    launchpath(std::string(*path, size_t(GetHandleSize(path))));
  DisposeHandle(path);
}

void closeallmenus() {
  const SInt16 current = mainglobals.menuset;
  for (int set = 0; set < kMenuSetCount; ++set) {
    mainglobals.menuset = SInt16(set);
    closemenus(true);
  }
  mainglobals.menuset = current;
}

}  // namespace

void (*endprogram)(int status) = exitprogram;

std::string_view editordomain() { return "org.kestravox.editor"; }

OSErr takehandover(short position, handover* values) {
  const wind& w = mainglobals.current;
  handover taken;
  if (const SInt32 error = projectpath(w.project, &taken.path)) return OSErr(error);
  const bool shown = position != 0 && w.window != nullptr;
  taken.time = double(GetDateTime64());
  taken.window = shown ? w.windownumber : 0;
  taken.card = shown ? w.cardnumber : 0;
  *values = std::move(taken);
  return noErr;
}

void writehandover(const handover& values) {
  const std::string_view domain = editordomain();
  PrefWrite(domain, "trantime", number(values.time));
  PrefWrite(domain, "tranwind", number(values.window));
  PrefWrite(domain, "trancard", number(values.card));
  PrefWrite(domain, "tranfile", PrefValue{PrefType::string, values.path, 0, false, {}});
  PrefSynchronize(domain);
}

OSErr setuptran(short position) {
  handover values;
  if (const OSErr error = takehandover(position, &values)) return error;
  writehandover(values);
  return noErr;
}

void quitfile() {
  if (mainglobals.backdrop != nullptr && IsValidWindowPtr(mainglobals.backdrop)) DisposeWindow(mainglobals.backdrop);
  mainglobals.backdrop = nullptr;
  const bool handback = mainglobals.fromeditor != 0 && amialone() == 0;
  hidemes();
  closeallmenus();
  dumpglobs(0);
  killall();
  if (handback) launcheditor();
  endprogram(exitstatus());
}

void quitfromerror() {
  if (mainglobals.windcount > 0) mainglobals.current = *reinterpret_cast<wind*>(*mainglobals.windlist);
  if (mainglobals.fromeditor && amialone() == 0) setuptran(1);
  sendxrtnevent(nullptr, kXrtnQuit, nullptr);
  // Each window is closed as a close does it, with messages locked: the open field's text and
  // every changed field record are packed back first, so that what was typed is written with the
  // rest; then the window writes its objects back and closes its project once nothing holds it.
  while (mainglobals.windcount > 0) {
    mainglobals.current = *reinterpret_cast<wind*>(*mainglobals.windlist);
    closefirst();
    dumpcurrent();
  }
  quitfile();
}

namespace {
void quitnoting(int status) {
  noteexitstatus(status);
  mainglobals.lockmessages = 1;
  quitfromerror();
}
}  // namespace

void quitonsignal(int signal) { quitnoting(kExitSignalBase + signal); }

void quitondisplayloss() { quitnoting(kExitDisplayLost); }
