// Message-path test base over a written project and a real open-window entry.
#include "tests/script/pathfixture.h"

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/propertyget.h"
#include "script/atom.h"
#include "script/hier.h"
#include "script/hiercache.h"
#include "script/levels.h"
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/repeatstack.h"
#include "script/scripterrors.h"
#include "script/scriptservices.h"
#include "script/scriptslots.h"
#include "script/sendmes.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/shellutils.h"
#include "shell/windowlist.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "system/pathforms.h"
#include "tests/support/guiapplication.h"
#include "tests/support/scripttesting.h"

std::vector<builtincall> PathFixture::calls;
bool (*PathFixture::extra)(const std::string&, hier*, atom*, const char*, Handle) = nullptr;

namespace {

std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

short recordbuiltin(hier* path, atom* atoms, const char* text, Handle vars) {
  const std::string word(text + atoms[0].offset, size_t(atoms[0].length));
  builtincall call;
  call.word = word;
  call.target = handletext(mainglobals.targettext);
  if (hier* p = mainglobals.currentpath) {
    for (int i = 0; i < kPathEntries; ++i) {
      call.kinds.push_back(p[i].kind);
      if (p[i].kind != 0 && p[i].reftext != nullptr) call.levels.push_back(handletext(p[i].reftext));
      if (p[i].kind == 7) break;
    }
  }
  if (PathFixture::extra != nullptr && PathFixture::extra(word, path, atoms, text, vars)) return 0;
  PathFixture::calls.push_back(call);
  return 0;
}

}  // namespace

fixtureproject PathFixture::pathproject() {
  fixtureproject p;
  p.script = "on tell\r  fromproject\rend tell";
  fixturewindow& w = addwindow(p, "Main", "on fromwindow\r  windowsaw\rend fromwindow");
  fixturebackground bg{"Paper", "on frombackground\r  backgroundsaw\rend frombackground", {button("Shared")}};
  w.backgrounds.push_back(bg);
  std::vector<fixturespot> buttons;
  for (int i = 1; i <= 7; ++i) buttons.push_back(button("B" + std::to_string(i)));
  buttons[0].script = "on mouseUp\r  clicked\rend mouseUp";
  buttons[0].rect = Rect{20, 30, 40, 90};
  addcard(w, 0, "First", buttons).script = "on fromcard\r  cardsaw\rend fromcard";
  addcard(w, 0, "Second");
  addmenu(p, "File", {"Open", "Close"}).script = "on frommenu\r  menusaw\rend frommenu";
  return p;
}

std::string PathFixture::text(Handle h) { return handletext(h); }

void PathFixture::SetUp() {
  EnsureGuiApplication();
  ASSERT_EQ(resetevaluatorstate(), 0);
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
  ASSERT_EQ(initface(), 0);
  inithiers();
  mainglobals.scriptcachelimit = 31;
  mainglobals.lockmessages = 0;
  mainglobals.senddepth = 0;
  mainglobals.currentpath = nullptr;
  clearscripterror();
  scripthooks = scriptservices{};
  scripthooks.syscom = recordbuiltin;
  errorhooks = errorservices{};
  calls.clear();
  extra = nullptr;

  FSRef ref{};
  Boolean isfolder = false;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &ref, &isfolder), noErr);
  mainglobals.defaultvolume = ref.volume;
  mainglobals.defaultfolder = SInt32(ref.node);
  Str255 name;
  SetPascal(name, "fixture.kv45");
  ASSERT_EQ(writefixtureproject(pathproject(), ref.volume, SInt32(ref.node), name, nullptr), noErr);

  tokenizedscript phrase("card 1 of window 1 of project \"fixture.kv45\"");
  long used = 0;
  ASSERT_EQ(readobj(nullptr, phrase.token(0), phrase.chars(), nullptr, &used, &shown_), 0);
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  const Rect bounds{50, 50, 350, 450};
  ASSERT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &window_), noErr);
  wind entry = shown_.location;
  entry.window = window_;
  entry.keyserial = entry.serial = ++mainglobals.serialclock;
  ASSERT_EQ(addwind(&entry), 0);
  mainglobals.current = wind{};
  folder_ = handletext(shown_.location.project->fs.path);
}

void PathFixture::TearDown() {
  for (objread* d : held_) {
    writeobj(d);
    delete d;
  }
  held_.clear();
  for (const short set : {kFrontSlots, kEditorFrontSlots, kBackSlots, kEditorBackSlots}) killusings(set, nullptr);
  dumpwind(window_);
  DisposeWindow(window_);
  mainglobals.current = wind{};
  mainglobals.sharedfile = nullptr;
  writeobj(&shown_);
  while (cleanhier() != 0) {
  }
  EXPECT_EQ(mainglobals.hiercount, 0) << "a compiled script stayed in use";
  EXPECT_EQ(mainglobals.senddepth, 0);
  EXPECT_EQ(mainglobals.currentpath, nullptr);
  scripthooks = scriptservices{};
}

objread* PathFixture::reference(const std::string& phrase) {
  tokenizedscript script(phrase);
  long used = 0;
  auto* d = new objread{};
  const short err = readobj(nullptr, script.token(0), script.chars(), nullptr, &used, d);
  EXPECT_EQ(err, 0) << phrase;
  if (err != 0) {
    delete d;
    return nullptr;
  }
  held_.push_back(d);
  return d;
}
