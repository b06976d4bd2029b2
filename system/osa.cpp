// Scripts in the machine's scripting languages: open components, loaded and stored scripts, and
// the open field's text checked and compiled.
#include "system/osa.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "commands/inputroutes.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/scriptroutes.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/namedresources.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "store/resourcebook.h"
#include "system/appleevents.h"
#include "system/osasourcefield.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/strings.h"

namespace {

constexpr short kErrNotProject = 2, kErrNotField = 10, kErrNoMemory = 37, kErrProjectNotOpen = 71;
constexpr size_t kNameLimit = 63;
constexpr long kOSAModeCanInteract = 32, kOSAModeDisplayForHumans = 8;
constexpr ComponentDescription kCompilingComponents{kOSAComponentType, 0, 0, kOSASupportsCompiling,
                                                    kOSASupportsCompiling};

struct errorname {
  OSAError code;
  const char* text;
};
constexpr errorname kErrorTexts[] = {
    {badComponentInstance, "Invalid scripting component instance"},
    {errOSACantOpenComponent, "Requested script component unavailable"},
    {errOSAScriptError, "Syntax or execution error"},
    {errOSABadStorageType, "Requested type not supported by this script component"},
    {errOSAInvalidID, "Requested script unavailable"},
    {errOSASystemError, "General scripting system error"},
    {errAEEventNotHandled, "Event type not supported by selected component"},
    {errAECoercionFail, "Data can't be coerced to requested type"},
};

}  // namespace

short settext(std::string_view text, fred* result) {
  disposfred(result);
  *result = fred{};
  return charstonewfred(text.data(), long(text.size()), result) != 0 ? kErrNoMemory : 0;
}

namespace {

void setname(StringPtr to, std::string_view name) { SetPascal(to, name.substr(0, std::min(name.size(), kNameLimit))); }

openentry* queue() {
  if (osaglobals.componentq == nullptr) osaglobals.componentq = NewHandle(0);
  return osaglobals.componentq != nullptr ? reinterpret_cast<openentry*>(*osaglobals.componentq) : nullptr;
}
SInt16 queuecount() {
  return osaglobals.componentq ? SInt16(GetHandleSize(osaglobals.componentq) / Size(sizeof(openentry))) : 0;
}

loadedentry* scriptsof(Handle list) { return reinterpret_cast<loadedentry*>(*list); }
long scriptcount(Handle list) { return list ? long(GetHandleSize(list) / Size(sizeof(loadedentry))) : 0; }

// The loaded-script list of the component in use; null with none.
Handle currentscripts() {
  if (osaglobals.gCurrentIndex < 0 || osaglobals.gCurrentIndex >= queuecount()) return nullptr;
  return queue()[osaglobals.gCurrentIndex].scripts;
}

// Position of the list's entry of that name (and owner, unless any), else -1.
long findloaded(Handle list, ConstStr255Param name, bool anyowner, UInt32 owner) {
  for (long i = 0; i < scriptcount(list); ++i) {
    const loadedentry& e = scriptsof(list)[i];
    if (myequalstring(e.name, name) && (anyowner || e.owner == owner)) return i;
  }
  return -1;
}

bool removeentry(Handle list, long position) {
  const long count = scriptcount(list);
  if (position < 0 || position >= count) return false;
  loadedentry* e = scriptsof(list);
  std::memmove(e + position, e + position + 1, size_t(count - position - 1) * sizeof(loadedentry));
  SetHandleSize(list, Size((count - 1) * long(sizeof(loadedentry))));
  return true;
}

bool appendentry(Handle list, OSAID id, ConstStr255Param name, UInt32 owner) {
  loadedentry e{};
  e.id = id;
  setname(e.name, PascalView(name));
  e.owner = owner;
  return PtrAndHand(&e, list, Size(sizeof e)) == noErr;
}

UInt32 ownerof(const file* project) { return project != nullptr ? projectserial(project) : 0; }


// The user may end a running script with command-period; events meanwhile wait in the queue.
OSErr abortcheck(SRefCon) {
  if (inputhooks.queuependingevent) inputhooks.queuependingevent();
  return askabort() != 0 ? OSErr(userCanceledErr) : OSErr(noErr);
}

// A flag of scripteventlimit raised for the length of one component call.
class eventlimit {
 public:
  explicit eventlimit(SInt16* flag) : flag_(flag) { *flag_ = 1; }
  ~eventlimit() { *flag_ = 0; }
  eventlimit(const eventlimit&) = delete;
  eventlimit& operator=(const eventlimit&) = delete;

 private:
  SInt16* flag_;
};

std::string desctext(const AEDesc* desc) {
  std::string text(size_t(std::max<Size>(AEGetDescDataSize(desc), 0)), '\0');
  if (AEGetDescData(desc, text.data(), Size(text.size())) != noErr) text.clear();
  return text;
}


bool readsasnumber(ConstStr255Param name, SInt32* number) {
  const std::string text(PascalView(name));
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
  *number = std::atol(text.c_str());
  return true;
}

// Steps 4 and 5 of running: execute with the running flag up, the result or the error as text.
short runandshow(OSAID script, bool display, fred* result) {
  ComponentInstance c = osaglobals.gScriptingComponent;
  OSAID value = kOSANullScript;
  OSAError err = 0;
  {
    eventlimit running(&scripteventlimit.running);
    err = OSAExecute(c, script, kOSANullScript, kOSAModeCanInteract, &value);
  }
  if (err == memFullErr) return kErrNoMemory;
  if (err == errOSAScriptError) {
    AEDesc message{};
    if (const OSAError failed = OSAScriptError(c, kOSAErrorMessage, typeChar, &message)) {
      CheckError("OSAScriptError", failed, result);
      return 0;
    }
    const short set = settext(desctext(&message), result);
    AEDisposeDesc(&message);
    return set;
  }
  if (err != 0) {
    CheckError("OSAExecute", err, result);
    return 0;
  }
  AEDesc text{};
  const OSAError shown = OSADisplay(c, value, typeChar, display ? kOSAModeDisplayForHumans : 0, &text);
  OSADispose(c, value);
  if (shown != 0) {
    CheckError("OSADisplay", shown, result);
    return 0;
  }
  const short set = settext(desctext(&text), result);
  AEDisposeDesc(&text);
  return set;
}

// The open field's text-engine record, or null.
TXHandle openfieldrecord() { return mainglobals.openfield >= 0 ? mainglobals.openfieldrec : nullptr; }

std::string recordtext(TXHandle rec) {
  Handle text = TXGetText(rec);
  return text ? std::string(*text, size_t(TXGetTextLength(rec))) : std::string();
}

}  // namespace

void nameof(const std::string& text, Str255 name) { SetPascal(name, std::string_view(text).substr(0, 255)); }

short optionalproject(hier* h, atom* t, const char* source, Handle vars, long* at, file** project) {
  if (t[*at].token != tkcomma) return 0;
  ++*at;
  objread d{};
  long count = 0;
  if (const short err = scanobj(h, t + *at, source, vars, &count, &d)) return err;
  *at += count;
  const SInt16 kind = d.kind;
  file* named = d.location.project;
  writeobj(&d);
  if (kind != refproject) return kErrNotProject;
  if (named == nullptr) return kErrProjectNotOpen;
  *project = named;
  return 0;
}

short closeparen(atom* t, long* at) {
  if (t[*at].token != tkrightparen) return kFunErrCloseExpected;
  ++*at;
  return 0;
}

short errortext(const char* text, fred* result) {
  std::string message = "Error: ";
  message += text;
  return settext(std::string_view(message).substr(0, 255 + 7), result);
}

short CheckError(const char* call, OSAError code, fred* result) {
  if (code == 0) return 0;
  for (const errorname& e : kErrorTexts) {
    if (e.code == code) {
      errortext(e.text, result);
      return 1;
    }
  }
  const std::string text = std::string(call) + ": Unknown error = " + std::to_string(code);
  errortext(text.c_str(), result);
  return 1;
}

ComponentInstance GetOpenComponent(ConstStr255Param name, SInt16* index) {
  openentry* q = queue();
  for (SInt16 i = 0; q != nullptr && i < queuecount(); ++i) {
    if (EqualString(q[i].name, name, false, true)) {
      *index = osaglobals.gCurrentIndex = i;
      return q[i].instance;
    }
  }
  *index = -1;
  return nullptr;
}

ComponentInstance GetClosedComponent(ConstStr255Param name, SInt16* index) {
  *index = -1;
  Handle found = NewHandle(0);
  if (found == nullptr) return nullptr;
  ComponentInstance instance = nullptr;
  for (Component c = FindNextComponent(nullptr, &kCompilingComponents); c != nullptr;
       c = FindNextComponent(c, &kCompilingComponents)) {
    if (GetComponentInfo(c, nullptr, found, nullptr, nullptr) != noErr) break;
    if (!EqualString(reinterpret_cast<StringPtr>(*found), name, false, true)) continue;
    instance = OpenComponent(c);
    break;
  }
  DisposeHandle(found);
  if (instance == nullptr) return nullptr;
  openentry entry{};
  entry.instance = instance;
  entry.scripts = NewHandle(0);
  setname(entry.name, PascalView(name));
  if (queue() == nullptr || entry.scripts == nullptr || PtrAndHand(&entry, osaglobals.componentq, Size(sizeof entry)) != noErr) {
    DisposeHandle(entry.scripts);
    CloseComponent(instance);
    return nullptr;
  }
  OSASetActiveProc(instance, abortcheck, 0);
  osaglobals.gScriptingComponent = instance;
  *index = osaglobals.gCurrentIndex = SInt16(queuecount() - 1);
  return instance;
}

short OpenSpecifiedComponent(hier* h, atom* t, const char* source, Handle vars, long* used, fred* result) {
  osaglobals.gScriptingComponent = nullptr;
  long at = *used + 2;
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, &at, &text)) return err;
  *used = at;
  nameof(text, osaglobals.OSAName);
  SInt16 index = -1;
  if (ComponentInstance open = GetOpenComponent(osaglobals.OSAName, &index)) {
    osaglobals.gScriptingComponent = open;
    return 0;
  }
  osaglobals.gCurrentIndex = -1;
  if (GetClosedComponent(osaglobals.OSAName, &index) != nullptr) return 0;
  errortext("Error opening component", result);
  return 1;
}

short lowscript(file* project, ConstStr255Param name, UInt32 keyornumber, SInt32* id, Handle* data, StringPtr stored) {
  return walkresources(project, typeOSAGenericStorage, [&](SInt32 number, ConstStr255Param own, Handle bytes) {
    if (name != nullptr ? !myequalstring(own, name) : number != SInt32(keyornumber)) return false;
    *id = number;
    Handle copy = bytes;
    *data = copy != nullptr && HandToHand(&copy) == noErr ? copy : nullptr;
    BlockMoveData(own, stored, own[0] + 1);
    return true;
  });
}

short findscript(file* project, ConstStr255Param name, SInt32* id, Handle* data, StringPtr stored) {
  SInt32 number = 0;
  const bool bynumber = readsasnumber(name, &number);
  UInt32 key = 0;
  if (!bynumber) getkey(name, &key);
  for (file* where : {project, mainglobals.sharedfile}) {
    if (where == nullptr) continue;
    if (lowscript(where, bynumber ? nullptr : name, bynumber ? UInt32(number) : key, id, data, stored)) return 0;
    if (where == mainglobals.sharedfile) break;
  }
  return 1;
}

short ScriptIDFromName(ConstStr255Param name, file* project, OSAID* id, fred* result) {
  Handle list = currentscripts();
  if (list == nullptr) {
    errortext("Can't find script resource", result);
    return 0;
  }
  if (const long hit = findloaded(list, name, project == nullptr, ownerof(project)); hit >= 0) {
    *id = scriptsof(list)[hit].id;
    return 1;
  }
  file* where = project != nullptr ? project : mainglobals.current.project;
  SInt32 number = 0;
  Handle data = nullptr;
  Str255 stored{};
  if (findscript(where, name, &number, &data, stored) != 0 || data == nullptr || stored[0] == 0) {
    DisposeHandle(data);
    errortext("Can't find script resource", result);
    return 0;
  }
  if (const long hit = findloaded(list, stored, project == nullptr, ownerof(project)); hit >= 0) {
    DisposeHandle(data);
    *id = scriptsof(list)[hit].id;
    return 1;
  }
  AEDesc desc{};
  OSAError err = AECreateDesc(typeOSAGenericStorage, *data, GetHandleSize(data), &desc);
  DisposeHandle(data);
  if (err == noErr) err = OSALoad(osaglobals.gScriptingComponent, &desc, 0, id);
  AEDisposeDesc(&desc);
  if (CheckError("OSALoad", err, result)) return 0;
  if (!appendentry(list, *id, stored, ownerof(where))) {
    OSADispose(osaglobals.gScriptingComponent, *id);
    return 0;
  }
  return 1;
}

short RunUnCompiledScript(hier* h, atom* t, const char* source, Handle vars, long* used, fred* result) {
  if (t[*used].token != tkcomma) return kFunErrCommaExpected;
  long at = *used + 1;  // behind the comma after the component
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, &at, &text)) return err;
  bool display = false;
  if (t[at].token == tkcomma) {
    ++at;
    if (const short err = readboolarg(h, t, source, vars, &at, &display)) return err;
  }
  if (const short err = closeparen(t, &at)) return err;
  *used = at;
  AEDesc desc{};
  if (AECreateDesc(typeChar, text.data(), Size(text.size()), &desc) != noErr)
    return errortext("Error creating AEDescriptor", result);
  OSAID script = kOSANullScript;
  OSAError err = 0;
  {
    eventlimit compiling(&scripteventlimit.compiling);
    err = OSACompile(osaglobals.gScriptingComponent, &desc, 0, &script);
  }
  short answer = 0;
  if (err == memFullErr) {
    answer = kErrNoMemory;
  } else if (!CheckError("OSACompile", err, result)) {
    answer = runandshow(script, display, result);
    OSADispose(osaglobals.gScriptingComponent, script);
  }
  AEDisposeDesc(&desc);
  return answer;
}

short RunCompiledScript(hier* h, atom* t, const char* source, Handle vars, long* used, fred* result) {
  if (t[*used].token != tkcomma) return kFunErrCommaExpected;
  long at = *used + 1;
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, &at, &text)) return err;
  bool display = false;
  file* project = nullptr;
  if (t[at].token == tkcomma) {
    ++at;
    if (const short err = readboolarg(h, t, source, vars, &at, &display)) return err;
    if (const short err = optionalproject(h, t, source, vars, &at, &project)) return err;
  }
  if (const short err = closeparen(t, &at)) return err;
  *used = at;
  Str255 name;
  nameof(text, name);
  OSAID script = kOSANullScript;
  if (!ScriptIDFromName(name, project, &script, result)) return errortext("Can't find that script", result);
  return runandshow(script, display, result);
}

short DisposeScript(hier* h, atom* t, const char* source, Handle vars, long* used, fred* result) {
  if (t[*used].token != tkcomma) return kFunErrCommaExpected;
  long at = *used + 1;
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, &at, &text)) return err;
  if (const short err = closeparen(t, &at)) return err;
  *used = at;
  Str255 name;
  nameof(text, name);
  Handle list = currentscripts();
  SInt32 number = 0;
  const bool bynumber = readsasnumber(name, &number);
  long hit = -1;
  for (long i = 0; list != nullptr && i < scriptcount(list) && hit < 0; ++i) {
    const loadedentry& e = scriptsof(list)[i];
    if (bynumber ? e.id == OSAID(number) : myequalstring(e.name, name) != 0) hit = i;
  }
  if (hit < 0) return errortext("No such script", result);
  const OSAID id = scriptsof(list)[hit].id;
  removeentry(list, hit);
  OSADispose(osaglobals.gScriptingComponent, id);
  return settext("", result);
}

short weShowScript(TXHandle rec, OSAID script, fred* result) {
  AEDesc source{};
  if (CheckError("OSAGetSource", OSAGetSource(osaglobals.gScriptingComponent, script, typeStyledText, &source), result))
    return 0;
  std::string text;
  for (long i = 1;; ++i) {
    AEKeyword key = 0;
    AEDesc part{};
    if (AEGetNthDesc(&source, i, typeWildCard, &key, &part) != noErr) break;
    if (key == keyAEText) text = desctext(&part);
    AEDisposeDesc(&part);
  }
  AEDisposeDesc(&source);
  const OSErr err = TXPut(0, TXGetTextLength(rec), text.data(), SInt32(text.size()), 0, 0, 0, nullptr, nullptr, rec);
  if (err == memFullErr) return kErrNoMemory;
  TXSetSelection(SInt32(text.size()), SInt32(text.size()), rec);
  return 0;
}

short CheckOrCompileField(hier* h, atom* t, const char* source, Handle vars, long* used, fred* result, bool check) {
  if (t[*used].token != tkcomma) return kFunErrCommaExpected;
  long at = *used + 1;
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, &at, &text)) return err;
  Str255 name;
  nameof(text, name);
  file* project = mainglobals.current.project;
  std::optional<osasourcefield> field;
  if (t[at].token == tkcomma) {
    ++at;
    objread d{};
    long count = 0;
    if (const short err = scanobj(h, t + at, source, vars, &count, &d)) {
      errortext("Invalid source field descriptor", result);
      return err;
    }
    at += count;
    field.emplace(&d);
    if (!field->valid()) {
      errortext("Invalid source field descriptor", result);
      return kErrNotField;
    }
    if (const short err = optionalproject(h, t, source, vars, &at, &project)) return err;
  } else {
    field.emplace();
  }
  if (const short err = closeparen(t, &at)) return err;
  *used = at;
  const TXHandle rec = field->record();
  if (rec == nullptr) return errortext("Check and compile operate only on the open field", result);
  const std::string fieldtext = recordtext(rec);
  AEDesc desc{};
  if (AECreateDesc(typeChar, fieldtext.data(), Size(fieldtext.size()), &desc) != noErr)
    return errortext("Error creating AEDescriptor", result);
  OSAID script = kOSANullScript;
  OSAError err = 0;
  {
    eventlimit compiling(&scripteventlimit.compiling);
    err = OSACompile(osaglobals.gScriptingComponent, &desc, 0, &script);
  }
  AEDisposeDesc(&desc);
  ComponentInstance c = osaglobals.gScriptingComponent;
  if (err == errOSAScriptError) {
    AEDesc message{}, range{};
    OSAScriptError(c, kOSAErrorMessage, typeChar, &message);
    errortext(desctext(&message).substr(0, 255).c_str(), result);
    AEDisposeDesc(&message);
    SInt32 start = 0, end = 0;
    if (OSAScriptError(c, kOSAErrorRange, typeAERecord, &range) == noErr) {
      for (long i = 1;; ++i) {
        AEKeyword key = 0;
        AEDesc part{};
        if (AEGetNthDesc(&range, i, typeSInt32, &key, &part) != noErr) break;
        SInt32 value = 0;
        AEGetDescData(&part, &value, sizeof value);
        (key == keyOSASourceStart ? start : end) = value;
        AEDisposeDesc(&part);
      }
    }
    AEDisposeDesc(&range);
    TXSetSelection(start, end, rec);
    field->markchanged();
    return 0;
  }
  if (CheckError("OSACompile", err, result)) return 0;
  if (const short shown = weShowScript(rec, script, result)) {
    OSADispose(c, script);
    return shown;
  }
  field->markchanged();
  if (check || project == nullptr || project->fs.readonly != 0) {
    OSADispose(c, script);
    return settext("", result);
  }
  AEDesc stored{};
  if (CheckError("OSAStore", OSAStore(c, script, typeOSAGenericStorage, 0, &stored), result)) {
    OSADispose(c, script);
    return 0;
  }
  Handle data = NewHandle(AEGetDescDataSize(&stored));
  if (data != nullptr) AEGetDescData(&stored, *data, GetHandleSize(data));
  AEDisposeDesc(&stored);
  SInt32 oldid = 0;
  Handle olddata = nullptr;
  Str255 oldname{};
  const bool hadone = lowscript(project, name, 0, &oldid, &olddata, oldname) != 0;
  DisposeHandle(olddata);
  // The new script is stored before the old goes, so that a failed store loses nothing.
  const SInt32 id = data != nullptr ? addres(typeOSAGenericStorage, name, data, project) : 0;
  DisposeHandle(data);
  if (id == 0) {
    OSADispose(c, script);
    return errortext("Unable to save new script", result);
  }
  if (hadone) delres(typeOSAGenericStorage, name, project);
  Handle list = currentscripts();
  if (const long hit = findloaded(list, name, false, ownerof(project)); hit >= 0) {
    OSADispose(c, scriptsof(list)[hit].id);
    scriptsof(list)[hit].id = script;
  } else if (list == nullptr || !appendentry(list, script, name, ownerof(project))) {
    OSADispose(c, script);
  }
  return longtonewfred(id, result) != 0 ? kErrNoMemory : 0;
}

short EditScript(hier* h, atom* t, const char* source, Handle vars, long* used, fred* result) {
  if (t[*used].token != tkcomma) return kFunErrCommaExpected;
  long at = *used + 1;
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, &at, &text)) return err;
  file* project = nullptr;
  if (const short err = optionalproject(h, t, source, vars, &at, &project)) return err;
  if (const short err = closeparen(t, &at)) return err;
  *used = at;
  TXHandle rec = openfieldrecord();
  if (rec == nullptr) return errortext("Check and compile operate only on the open field", result);
  Str255 name;
  nameof(text, name);
  OSAID script = kOSANullScript;
  if (!ScriptIDFromName(name, project, &script, result)) return errortext("Can't find that script", result);
  if (const short err = weShowScript(rec, script, result)) return err;
  mainglobals.openfieldchanged = 1;
  return 0;
}

short closecomponent(ConstStr255Param name, fred* result) {
  SInt16 index = -1;
  ComponentInstance instance = GetOpenComponent(name, &index);
  if (instance == nullptr) {
    osaglobals.gCurrentIndex = -1;
    errortext("Component not found", result);
    return 1;
  }
  Handle list = queue()[index].scripts;
  for (long i = 0; i < scriptcount(list); ++i) OSADispose(instance, scriptsof(list)[i].id);
  DisposeHandle(list);
  const SInt16 count = queuecount();
  openentry* q = queue();
  std::memmove(q + index, q + index + 1, size_t(count - index - 1) * sizeof(openentry));
  SetHandleSize(osaglobals.componentq, Size((count - 1) * SInt16(sizeof(openentry))));
  if (osaglobals.gScriptingComponent == instance) osaglobals.gScriptingComponent = nullptr;
  osaglobals.gCurrentIndex = -1;
  if (!CheckError("CloseComponent", CloseComponent(instance), result)) return settext("", result);
  return 0;
}
