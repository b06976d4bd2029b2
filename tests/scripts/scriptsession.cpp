// A headless script session: the engine state in which scripts run through the real runner.
#include "tests/scripts/scriptsession.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "commands/functions.h"
#include "dialogs/choosers.h"
#include "externals/gluetable.h"
#include "externals/routinetable.h"
#include "externals/xcall.h"
#include "commands/syscom.h"
#include "media/sound/soundhooks.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/propertyget.h"
#include "script/atom.h"
#include "script/errorroutes.h"
#include "script/evalroutes.h"
#include "script/levels.h"
#include "script/messagesend.h"
#include "script/repeatstack.h"
#include "script/scripterrors.h"
#include "script/scriptroutes.h"
#include "script/hiercache.h"
#include "script/messagepath.h"
#include "script/scriptslots.h"
#include "script/sendmes.h"
#include "script/tokenizer.h"
#include "render/offscreen.h"
#include "shell/enginehooks.h"
#include "shell/globals.h"
#include "shell/initglobs.h"
#include "shell/routewalk.h"
#include "system/appleevents.h"
#include "system/chooserroutes.h"
#include "shell/startengine.h"
#include "shell/startup.h"
#include "shell/startuproutes.h"
#include "store/objref.h"
#include "store/startupproject.h"
#include "store/windowclose.h"
#include "shell/settings.h"
#include "shell/shellutils.h"
#include "platform/core/files/catalog.h"
#include "platform/guiload/guiload.h"
#include "store/objectcache.h"
#include "store/projectrecord.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/guiapplication.h"
#include "textengine/txroutes.h"
#include "tests/support/scripttesting.h"
#include "values/strings.h"
#include "values/variables.h"
#include "values/handlearrays.h"

namespace {

scriptsession* current = nullptr;

// A program session's windows go down without messages before the toolkit ends, so that no live
// control outlives it; as a close does, an open field is put down first, so that none is left
// open over a project that is gone.
void takedownwindows() {
  const SInt16 locked = mainglobals.lockmessages;
  mainglobals.lockmessages = 1;
  while (mainglobals.windcount > 0) {
    const SInt16 before = mainglobals.windcount;
    mainglobals.current = reinterpret_cast<wind*>(*mainglobals.windlist)[0];
    closefirst();
    dumpcurrent();
    if (mainglobals.windcount >= before) break;
  }
  mainglobals.lockmessages = locked;
}

// The program's route walk over the session's routes: an empty one fails the session, named.
bool reportemptyroutes() {
  const std::vector<std::string> empty = emptyengineroutes();
  for (const std::string& name : empty) std::fprintf(stderr, "empty route: %s\n", name.c_str());
  return empty.empty();
}

std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

hier compile(const std::string& text) {
  hier h{};
  h.kind = 2;
  h.uses = 1;
  h.firston = -1;
  h.firstfun = -1;
  PtrToHand(text.data(), &h.script, Size(text.size()));
  appendstop(h.script);
  h.tokens = NewHandle(0);
  atomize(h.script, h.tokens, &h);
  h.textptr = *h.script;
  h.tokenptr = atoms(h.tokens);
  return h;
}

}  // namespace

// The program's start-up (shell/startengine) over the session's engine: a program session first
// joins the program's routes and screens, a plain one only the engine's own start-up routes, so
// that both start from the program's defaults. The session's output routes go on afterwards.
bool scriptsession::startengine(bool asprogram) {
  // Field text is read through the text engine, which measures with the toolkit's fonts: the
  // application is there whenever the GUI layer is.
  whenheadlessguiloaded([] { StartGuiApplication(); });
  scripthooks = scriptroutes{};
  errorhooks = errorroutes{};
  resetevaluatorstate();
  OpenApplicationResources();
  installsoundhooks();
  // A project a reference cannot find is asked for, as in the program.
  chooserhooks = {choosefile, doapplevent, resumedeferredevents};
  installmessagepath();
  // Messages no handler takes go on to the externals, as in the program.
  scripthooks.xlookup = xlookup;
  // The routes start-up takes from the engine alone (the program's hooks give the same).
  startuphooks.inithiers = inithiers;
  startuphooks.initxcmdinfo = initxcmdinfo;
  if (asprogram) {
    if (!StartGuiApplication()) return false;
    installenginehooks();
    installscreenhooks();
    mainglobals.colourdrawing = 1;  // as start-up sets it before the global defaults
  }
  initcarbonprocs();
  initglobs();
  initface();
  if (asprogram) {
    if (startuphooks.initmes) startuphooks.initmes();  // the message box, hidden, as start-up makes it
    if (startuphooks.installapplicationhandlers) startuphooks.installapplicationhandlers();  // wheel, keys …
    if (!makeoffscreen()) return false;
  }
  installsessionroutes();
  // A program session has the program's routes, so none may be empty.
  return !asprogram || reportemptyroutes();
}

void scriptsession::installsessionroutes() {
  errorhooks.cardsend = cardsend;
  errorhooks.cardsendlong = cardsendlong;
}

short scriptsession::cardsend(ConstStr255Param message, short lockkind) {
  const std::string name(PascalView(message));
  if (name == "putMessage" && current->onputmessage) current->onputmessage(handletext(mainglobals.messagetext));
  if (mainglobals.current.window != nullptr) return ::cardsend(message, lockkind, mainglobals.current.window);
  return sharesend(message);
}

short scriptsession::cardsendlong(Handle message, short lockkind) {
  if (mainglobals.current.window != nullptr) return ::cardsendlong(message, lockkind, mainglobals.current.window);
  return sharesendlong(message);
}

bool scriptsession::openshared(const std::string& script) {
  FSRef ref{};
  Boolean isfolder = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder_.path().c_str()), &ref, &isfolder) != noErr) return false;
  mainglobals.defaultvolume = ref.volume;
  mainglobals.defaultfolder = SInt32(ref.node);
  addir(mainglobals.defaultvolume, mainglobals.defaultfolder);  // as start-up remembers it
  fixtureproject project;
  project.script = script;
  Str255 name;
  SetPascal(name, "driver.kv45");
  if (writefixtureproject(project, ref.volume, SInt32(ref.node), name, nullptr) != noErr) return false;
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (f == nullptr) return false;
  if (openvir(ref.volume, SInt32(ref.node), name, f) != noErr) {
    DisposePtr(reinterpret_cast<Ptr>(f));
    return false;
  }
  Handle record = nullptr;
  if (getvir(f, 0, &record) != noErr) {
    closevir(f);
    return false;
  }
  shared_ = mainglobals.sharedfile = f;
  return true;
}

void scriptsession::closescript() {
  if (shared_ == nullptr) return;
  mainglobals.sharedfile = nullptr;
  putvir(shared_, 0);
  closevir(shared_);
  shared_ = nullptr;
}

scriptsession::scriptsession(std::string script, bool asprogram) {
  std::replace(script.begin(), script.end(), '\n', '\r');
  current = this;
  program_ = asprogram;
  started_ = startengine(asprogram);
  listing_ = compile(script);
  openshared(script);
}

void scriptsession::releasescript() {
  closescript();
  while (cleanhier() != 0) {
  }
  DisposeHandle(listing_.tokens);
  DisposeHandle(listing_.script);
  listing_ = hier{};
}

bool scriptsession::setscript(std::string script) {
  std::replace(script.begin(), script.end(), '\n', '\r');
  releasescript();
  std::error_code ignored;
  for (const auto& item : std::filesystem::directory_iterator(folder_.path(), ignored))
    std::filesystem::remove_all(item.path(), ignored);
  listing_ = compile(script);
  return openshared(script);
}

void scriptsession::closewindows() { takedownwindows(); }

scriptsession::~scriptsession() {
  if (program_) takedownwindows();
  releasescript();
  current = nullptr;
}

short scriptsession::send(std::string_view message) {
  SetHandleSize(mainglobals.messagetext, 0);
  SetHandleSize(mainglobals.resulttext, 0);
  clearscripterror();
  Handle text = nullptr;
  PtrToHand(message.data(), &text, Size(message.size()));
  ++mainglobals.senddepth;  // the driver reports the error itself
  const short result = sharesendlong(text);
  --mainglobals.senddepth;
  DisposeHandle(text);
  return result;
}

OSErr scriptsession::writeproject(const fixtureproject& project, const std::string& filename) {
  Str255 name;
  SetPascal(name, filename);
  return writefixtureproject(project, mainglobals.defaultvolume, mainglobals.defaultfolder, name, nullptr);
}

short scriptsession::openproject(const fixtureproject& project, const std::string& filename) {
  if (const OSErr err = writeproject(project, filename)) return err;
  return openwritten(filename);
}

short scriptsession::openwritten(const std::string& filename) {
  SetHandleSize(mainglobals.messagetext, 0);
  clearscripterror();
  Str255 name;
  SetPascal(name, filename);
  ++mainglobals.senddepth;  // the caller reports the error itself
  const short result = lowopen(name, mainglobals.defaultvolume, mainglobals.defaultfolder);
  --mainglobals.senddepth;
  return result;
}

std::vector<std::string> scriptsession::handlers() const {
  const hier& script = listing_;
  std::vector<std::pair<long, std::string>> found;
  const long count = long(atomcount(script.tokens));
  for (long index = script.firston; index > 0 && index < count;) {
    const atom& name = script.tokenptr[index];
    found.emplace_back(name.offset, std::string(script.textptr + name.offset, size_t(name.length)));
    if (name.link <= index) break;
    index = name.link;
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& f : found) names.push_back(std::move(f.second));
  return names;
}

std::string_view scriptsession::text() const { return {listing_.textptr, size_t(GetHandleSize(listing_.script))}; }

std::string scriptsession::messagebox() const { return handletext(mainglobals.messagetext); }

std::string scriptsession::result() const { return handletext(mainglobals.resulttext); }
