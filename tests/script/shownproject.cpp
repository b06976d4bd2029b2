// A written project with its first card in an open window entry.
#include "tests/script/shownproject.h"

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/propertyget.h"
#include "script/errorroutes.h"
#include "script/hiercache.h"
#include "script/levels.h"
#include "script/messagepath.h"
#include "script/repeatstack.h"
#include "script/scripterrors.h"
#include "script/scriptroutes.h"
#include "script/scriptslots.h"
#include "script/sendmes.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/shellutils.h"
#include "shell/windowlist.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "tests/support/guiapplication.h"
#include "tests/support/scripttesting.h"
#include "values/handlearrays.h"

void startpathengine(short (*builtin)(hier*, atom*, const char*, Handle)) {
  EnsureGuiApplication();
  resetevaluatorstate();
  installpropertyhooks();
  initlevels();
  initrepeatstacks();
  installmessagesender();
  if (mainglobals.settings == nullptr) {
    mainglobals.settings = NewHandleClear(kSettingsSize);
    copysettings(mainglobals.settings, nullptr);
  }
  for (Handle* h : {&mainglobals.resulttext, &mainglobals.targettext, &mainglobals.errorreftext, &mainglobals.globalvars})
    if (*h == nullptr) *h = NewHandle(0);
  if (mainglobals.emptyscript == nullptr) mainglobals.emptyscript = newscript(0);
  initface();
  inithiers();
  mainglobals.scriptcachelimit = 31;
  mainglobals.lockmessages = 0;
  mainglobals.senddepth = 0;
  mainglobals.currentpath = nullptr;
  clearscripterror();
  scripthooks = scriptroutes{};
  scripthooks.syscom = builtin;
  errorhooks = errorroutes{};
}

shownproject::shownproject(const fixtureproject& project) {
  FSRef ref{};
  Boolean isfolder = false;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &ref, &isfolder) != noErr) return;
  mainglobals.defaultvolume = ref.volume;
  mainglobals.defaultfolder = SInt32(ref.node);
  addir(mainglobals.defaultvolume, mainglobals.defaultfolder);  // as start-up remembers it
  Str255 name;
  SetPascal(name, "fixture.kv45");
  if (writefixtureproject(project, ref.volume, SInt32(ref.node), name, nullptr) != noErr) return;
  tokenizedscript phrase("card 1 of window 1 of project \"fixture.kv45\"");
  long used = 0;
  if (readobj(nullptr, phrase.token(0), phrase.chars(), nullptr, &used, &shown_) != 0) return;
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  const Rect bounds{50, 50, 350, 450};
  WindowRef window = nullptr;
  if (CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &window) != noErr) return;
  wind entry = shown_.location;
  entry.window = window;
  entry.keyserial = entry.serial = ++mainglobals.serialclock;
  if (addwind(&entry) != 0) {
    DisposeWindow(window);
    return;
  }
  window_ = window;
  mainglobals.current = wind{};
  path_ = std::string(*shown_.location.project->fs.path, size_t(GetHandleSize(shown_.location.project->fs.path)));
}

shownproject::~shownproject() {
  for (const short set : {kFrontSlots, kEditorFrontSlots, kBackSlots, kEditorBackSlots}) killusings(set, nullptr);
  if (window_ != nullptr) {
    dumpwind(window_);
    DisposeWindow(window_);
  }
  mainglobals.current = wind{};
  mainglobals.sharedfile = nullptr;
  if (shown_.kind != 0) writeobj(&shown_);
  while (cleanhier() != 0) {
  }
  scripthooks = scriptroutes{};
}
