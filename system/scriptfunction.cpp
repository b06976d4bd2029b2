// The script function's forms: which component they name, and the lists.
#include "system/scriptfunction.h"

#include <string>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "platform/core/components.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/projectrecord.h"
#include "store/resourcebook.h"
#include "system/osa.h"
#include "values/fred.h"
#include "values/strings.h"

namespace {

enum : SInt16 {
  tkformclose = 2020, tkformdo = 2047, tkformedit = 2059, tkformload = 2096, tkformopen = 2129, tkformtype = 2204,
  tkformunload = 2208, tkformcheck = 11042, tkformcompile = 11050, tkformlist = 11175, tkformrun = 11292,
};
constexpr short kErrComponent = 1, kErrBadForm = 2, kErrWordsLeft = 19;
constexpr ComponentDescription kCompiling{kOSAComponentType, 0, 0, kOSASupportsCompiling, kOSASupportsCompiling};

// The component name at the tokens (behind the keyword and its comma).
short componentname(hier* h, atom* t, const char* source, Handle vars, long* at, Str255 name) {
  *at += 2;
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, at, &text)) return err;
  nameof(text, name);
  return 0;
}

std::string componentnameof(Component c, bool* failed) {
  Handle name = NewHandle(0);
  std::string text;
  *failed = name == nullptr || GetComponentInfo(c, nullptr, name, nullptr, nullptr) != noErr;
  if (!*failed) text = std::string(PascalView(reinterpret_cast<StringPtr>(*name)));
  DisposeHandle(name);
  return text;
}

void appendline(std::string* list, std::string_view line) {
  if (!list->empty()) list->push_back('\r');
  list->append(line);
}

// `type`: the language of a stored script.
short typeform(hier* h, atom* t, const char* source, Handle vars, long* at, fred* value) {
  if (t[*at + 1].token != tkcomma) return kFunErrCommaExpected;
  *at += 2;
  std::string text;
  if (readtextarg(h, t, source, vars, at, &text) != 0) return kErrComponent;
  if (closeparen(t, at) != 0) return kErrComponent;
  Str255 name;
  nameof(text, name);
  SInt32 id = 0;
  Handle data = nullptr;
  Str255 stored{};
  if (findscript(mainglobals.current.project, name, &id, &data, stored) != 0 || data == nullptr) {
    DisposeHandle(data);
    errortext("Couldn't find script resource", value);
    return kErrComponent;
  }
  DescType type = 0;
  const OSAError err = OSAGetStorageType(data, &type);
  DisposeHandle(data);
  if (err != noErr) {
    errortext("Couldn't determine script type", value);
    return kErrComponent;
  }
  osaglobals.gScriptingComponent = nullptr;
  const ComponentDescription looking{kOSAComponentType, type, 0, kOSASupportsCompiling, kOSASupportsCompiling};
  bool failed = true;
  std::string found;
  if (Component c = FindNextComponent(nullptr, &looking)) found = componentnameof(c, &failed);
  if (failed) {
    const char code[] = {'\'', char(type >> 24), char(type >> 16), char(type >> 8), char(type), '\''};
    found.assign(code, sizeof code);
  }
  return settext(found, value);
}

short closeform(hier* h, atom* t, const char* source, Handle vars, long* at, fred* value) {
  Str255 name;
  if (const short err = componentname(h, t, source, vars, at, name)) return err;
  if (t[*at].token != tkrightparen) return kErrWordsLeft;
  ++*at;
  return closecomponent(name, value);
}

short loadform(hier* h, atom* t, const char* source, Handle vars, long* at, fred* value) {
  if (t[*at].token != tkcomma) return kFunErrCommaExpected;
  long after = *at + 1;
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, &after, &text)) return err;
  file* project = nullptr;
  if (const short err = optionalproject(h, t, source, vars, &after, &project)) return err;
  if (const short err = closeparen(t, &after)) return err;
  *at = after;
  Str255 name;
  nameof(text, name);
  OSAID id = kOSANullScript;
  if (!ScriptIDFromName(name, project, &id, value)) return errortext("Can't find script resource", value);
  return settext("", value);
}

// `list` and `list all`, bare or with a component and project: the languages, or the stored
// scripts of one.
short listinstalled(hier* h, atom* t, const char* source, Handle vars, long* at, fred* value) {
  std::string list;
  if (t[*at].token != tkcomma) {
    bool failed = false;
    for (Component c = FindNextComponent(nullptr, &kCompiling); c != nullptr; c = FindNextComponent(c, &kCompiling)) {
      const std::string name = componentnameof(c, &failed);
      if (failed) {
        CheckError("GetComponentInfo", errOSACantOpenComponent, value);
        return 0;
      }
      appendline(&list, name);
    }
    if (const short err = closeparen(t, at)) return err;
    return settext(list, value);
  }
  ++*at;
  std::string text;
  if (const short err = readtextarg(h, t, source, vars, at, &text)) return err;
  file* project = mainglobals.current.project;
  if (const short err = optionalproject(h, t, source, vars, at, &project)) return err;
  if (const short err = closeparen(t, at)) return err;
  Str255 wanted;
  nameof(text, wanted);
  osaglobals.gScriptingComponent = nullptr;
  OSType subtype = 0;
  for (Component c = FindNextComponent(nullptr, &kCompiling); c != nullptr && subtype == 0;
       c = FindNextComponent(c, &kCompiling)) {
    bool failed = false;
    Str255 name;
    nameof(componentnameof(c, &failed), name);
    if (failed) {
      CheckError("GetComponentInfo", errOSACantOpenComponent, value);
      return 0;
    }
    ComponentDescription d{};
    if (EqualString(name, wanted, false, true) && GetComponentInfo(c, &d, nullptr, nullptr, nullptr) == noErr)
      subtype = d.componentSubType;
  }
  if (subtype != 0) {
    walkresources(project, typeOSAGenericStorage, [&](SInt32, ConstStr255Param name, Handle data) {
      DescType type = 0;
      if (OSAGetStorageType(data, &type) == noErr && type == subtype) appendline(&list, PascalView(name));
      return false;
    });
  }
  return settext(list, value);
}

// `list open`: the open components, or the scripts loaded into one.
short listopen(hier* h, atom* t, const char* source, Handle vars, long* at, fred* value) {
  std::string list;
  if (t[*at].token != tkcomma) {
    if (const short err = closeparen(t, at)) return err;
    const auto* q = osaglobals.componentq ? reinterpret_cast<const openentry*>(*osaglobals.componentq) : nullptr;
    const Size count = osaglobals.componentq ? GetHandleSize(osaglobals.componentq) / Size(sizeof(openentry)) : 0;
    for (Size i = 0; i < count; ++i) appendline(&list, PascalView(q[i].name));
    return settext(list, value);
  }
  --*at;  // OpenSpecifiedComponent skips a keyword and a comma
  if (const short err = OpenSpecifiedComponent(h, t, source, vars, at, value)) return err == 1 ? 0 : err;
  file* project = nullptr;
  if (const short err = optionalproject(h, t, source, vars, at, &project)) return err;
  if (const short err = closeparen(t, at)) return err;
  const Handle scripts = reinterpret_cast<const openentry*>(*osaglobals.componentq)[osaglobals.gCurrentIndex].scripts;
  const auto* e = reinterpret_cast<const loadedentry*>(*scripts);
  for (Size i = 0; i < GetHandleSize(scripts) / Size(sizeof(loadedentry)); ++i)
    if (project == nullptr || e[i].owner == projectserial(project)) appendline(&list, PascalView(e[i].name));
  return settext(list, value);
}

short listform(hier* h, atom* t, const char* source, Handle vars, long* at, fred* value) {
  *at += 1;
  if (t[*at].token == tkcomma && t[*at + 1].token == tkall) {
    *at += 2;
  } else if (t[*at].token == tkcomma && t[*at + 1].token == tkformopen) {
    *at += 2;
    return listopen(h, t, source, vars, at, value);
  } else if (t[*at].token != tkcomma && t[*at].token != tkrightparen) {
    return kErrBadForm;
  }
  return listinstalled(h, t, source, vars, at, value);
}

bool runsscripttext(SInt16 form) {
  return form == tkformdo || form == tkformrun || form == tkformcheck || form == tkformcompile;
}

}  // namespace

short funscript(hier* h, atom* t, const char* source, Handle vars, long* used, fred* value) {
  *used = 1;
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  long at = 2;
  const SInt16 form = t[at].token;
  if (runsscripttext(form) && windowrestricted()) return kFunErrRestricted;
  short err = 0;
  switch (form) {
    case tkformtype: err = typeform(h, t, source, vars, &at, value); break;
    case tkformclose: err = closeform(h, t, source, vars, &at, value); break;
    case tkformlist: err = listform(h, t, source, vars, &at, value); break;
    case tkformopen: case tkformdo: case tkformload: case tkformrun: case tkformunload: case tkformcheck:
    case tkformcompile: case tkformedit: {
      const short opened = OpenSpecifiedComponent(h, t, source, vars, &at, value);
      if (opened > 1) {
        err = opened;
      } else if (opened == 1) {
        // No component: the error text is the answer, and `open` says so as an error too.
        err = form == tkformopen ? kErrComponent : 0;
      } else if (form == tkformopen) {
        err = closeparen(t, &at);
        if (err == 0) err = settext("", value);
      } else if (form == tkformdo) {
        err = RunUnCompiledScript(h, t, source, vars, &at, value);
      } else if (form == tkformload) {
        err = loadform(h, t, source, vars, &at, value);
      } else if (form == tkformrun) {
        err = RunCompiledScript(h, t, source, vars, &at, value);
      } else if (form == tkformunload) {
        err = DisposeScript(h, t, source, vars, &at, value);
      } else if (form == tkformedit) {
        err = EditScript(h, t, source, vars, &at, value);
      } else {
        err = CheckOrCompileField(h, t, source, vars, &at, value, form == tkformcheck);
      }
      break;
    }
    default: err = kErrBadForm;
  }
  *used = at;
  return err;
}
