// open and close.
#include "commands/openclose.h"

#include <cstring>
#include <vector>

#include "commands/go.h"
#include "commands/navigationstatus.h"
#include "commands/quit.h"
#include "commands/statementparts.h"
#include "media/mediaroutes.h"
#include "platform/core/pstring.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/cardswitchroutes.h"
#include "shell/globals.h"
#include "shell/menusets.h"
#include "shell/windowfrontroutes.h"
#include "shell/windowlist.h"
#include "store/cardrefs.h"
#include "store/lifecycleroutes.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/stringlists.h"
#include "values/strings.h"

namespace {

short media(mediacommand service, hier* context, atom* atoms, const char* source, Handle variables) {
  return service ? service(context, atoms, source, variables) : kErrNotAvailable;
}

// `the result` gets result text n; 0, or 37 when it cannot be stored.
short resulttext(short n) { return stringtohand(resultstr(n), mainglobals.resulttext) == 0 ? 0 : 37; }

short resources(SInt16 open) {
  if (lifecyclehooks.doresources == nullptr) return kErrNotAvailable;
  lifecyclehooks.doresources(mainglobals.current.project, open);
  return 0;
}

// The current window's name, or "Untitled".
void windowname(StringPtr out) {
  SetPascal(out, "Untitled");
  const Handle record = mainglobals.current.windowrecord;
  if (record == nullptr || kindof(record) != kindwindow) return;
  const Handle name = recordsof<windowobject>(record)->name;
  const long length = name ? GetHandleSize(name) : 0;
  if (length <= 0) return;
  out[0] = UInt8(length > 255 ? 255 : length);
  std::memcpy(out + 1, *name, out[0]);
}

short evaluatetext(hier* context, atom* atoms, const char* source, Handle variables, long* used, StringPtr out) {
  fred value{};
  if (const short err = expression(context, atoms, source, variables, used, &value)) return err;
  const short err = fredtostring(&value, out);
  disposfred(&value);
  return err;
}

// The words after `without`: dialog, dialogs and progress joined by `or`.
short printoptions(atom* atoms, SInt16* flags, UInt32* options) {
  if (atoms[0].token == tkor) return kErrUnexpectedWord;
  for (const atom* at = atoms; !statementends(at->token); ++at) {
    switch (at->token) {
      case tkdialog: *flags |= kPageSetupDone; break;
      case tkdialogs: *flags |= kNoPrintDialogs; break;
      case tkprogress: *options |= kNoPrintProgress; break;
      case tkor: break;
      default: return kErrWordsLeft;
    }
  }
  return 0;
}

// open print job [name] [to preview | to file path] [without options].
short openprintjob(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[2].token != tkjob) return kErrUnexpectedWord;
  if (windowrestricted() != 0) return kErrRestrictedCommand;
  atom* at = atoms + 3;
  Str255 name;
  if (at->token == tkto || at->token == tkwithout || statementends(at->token)) {
    windowname(name);
  } else {
    long used = 0;
    if (const short err = evaluatetext(context, at, source, variables, &used, name)) return err;
    at += used;
  }
  SInt16 mode = 1;
  Str255 path{};
  if (at->token == tkto) {
    if (at[1].token == tkpreview) {
      mode = 4;
      at += 2;
    } else if (at[1].token == tkfile) {
      long used = 0;
      if (const short err = evaluatetext(context, at + 2, source, variables, &used, path)) return err;
      if (path[0] == 0) return kErrUnexpectedWord;
      mode = 2;
      at += 2 + used;
    } else {
      return kErrUnexpectedWord;
    }
  }
  SInt16 flags = 0;
  UInt32 options = 0;
  if (at->token == tkwithout) {
    if (const short err = printoptions(at + 1, &flags, &options)) return err;
  } else if (!statementends(at->token)) {
    return kErrUnexpectedWord;
  }
  std::memcpy(mainglobals.printjobname, name, size_t(name[0]) + 1);
  mainglobals.printdialogflags = SInt16(mainglobals.printdialogflags | flags);
  mainglobals.printjoboptions |= options;
  if (mediahooks.openbatchprintsession == nullptr) return kErrNotAvailable;
  return mediahooks.openbatchprintsession(mode, path);
}

short openprinting(atom* atoms) {
  if (windowrestricted() != 0) return kErrRestrictedCommand;
  const SInt16 remembered = mainglobals.printdialogflags;
  if (atoms[2].token != tkwithout) mainglobals.printdialogflags = 0;
  else mainglobals.printdialogflags = atoms[3].token == tkdialog ? kPageSetupDone : kNoPrintDialogs;
  if (mediahooks.pagefile == nullptr) return kErrNotAvailable;
  const short result = mediahooks.pagefile();
  if (result != kUserCancelled) return result;
  if (remembered != 0) mainglobals.printdialogflags = remembered;
  return resulttext(1);
}

short pagesetup() {
  if (mediahooks.pagesetup == nullptr) return kErrNotAvailable;
  const short result = mediahooks.pagesetup();
  return result == kUserCancelled ? resulttext(1) : result;
}

short openwindowform(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* at = atoms + 1;
  SInt16 invisible = 0;
  if (at->token == tkinvisible) {
    invisible = windowrestricted() == 0 ? 1 : 0;
    ++at;
  }
  if (at[0].token == tkwith && at[1].token == tkstartup) {
    at += 2;
    mainglobals.startupphase = 2;
  }
  form f{};
  short result = scangoto(context, at, source, variables, &f);
  if (result == 0) {
    result = cardswitchhooks.openwindow ? cardswitchhooks.openwindow(&f, 0, invisible) : kErrNotAvailable;
  }
  disposeform(&f);
  switch (result) {
    case kWentElsewhere: return 0;
    case 57: return resulttext(58);
    case 69: return resulttext(14);
    case 72: return resulttext(12);
    default: return result;
  }
}

}  // namespace

short comopen(hier* context, atom* atoms, const char* source, Handle variables) {
  const SInt16 word = atoms[1].token;
  const bool restricted = windowrestricted() != 0;
  switch (word) {
    case tkfilm: return media(mediahooks.openfilm, context, atoms + 1, source, variables);
    case tksound: return media(mediahooks.opensound, context, atoms + 1, source, variables);
    case tkpagesetup: return pagesetup();
    case tkstep: return 0;
    case tkprint: return openprintjob(context, atoms, source, variables);
    case tkprinting: return openprinting(atoms);
    case tkmovie: case tkfile: case tkpics: case tkresources:
      if (restricted) return kErrRestrictedCommand;
      break;
    default: return openwindowform(context, atoms, source, variables);
  }
  switch (word) {
    case tkmovie: return media(mediahooks.openmovie, context, atoms + 1, source, variables);
    case tkfile: return media(mediahooks.openfilex, context, atoms + 1, source, variables);
    case tkpics: return media(mediahooks.openpics, context, atoms + 1, source, variables);
    default: return resources(1);
  }
}

namespace {

// close all windows [and stop | and show card].
short closeall(atom* atoms) {
  if (atoms[2].token != tkwindows) return kErrUnexpectedWord;
  const atom* at = atoms + 3;
  SInt16 mode = 0;
  if (at[0].token == tkand && at[1].token == tkstop) {
    mainglobals.launchedfromeditor = 0;
    at += 2;
  } else if (at[0].token == tkand && at[1].token == tkshow && at[2].token == tkcard) {
    mode = 1;
    at += 3;
  }
  if (!statementends(at->token)) return kErrWordsLeft;
  return shutdown(mode);
}

short closeprintjob(atom* atoms) {
  if (atoms[2].token != tkjob) return kErrUnexpectedWord;
  if (windowrestricted() != 0) return kErrRestrictedCommand;
  if ((mainglobals.batchprintstate & kBatchPrintOpen) == 0) return 0;
  return mediahooks.closebatchprintsession ? mediahooks.closebatchprintsession(0) : kErrNotAvailable;
}

short closeprinting() {
  releaseprinting();
  mainglobals.printdialogflags = 0;
  return 0;
}

// The serials of a project's windows, last listed first: handlers run while closing may open or
// close windows, so each is found again by its serial.
std::vector<UInt32> projectwindows(const file* project) {
  std::vector<UInt32> serials;
  wind entry{};
  for (SInt16 i = SInt16(mainglobals.windcount - 1); i >= 0; --i) {
    if (getnthwind(i, &entry) && entry.project == project) serials.push_back(entry.keyserial);
  }
  return serials;
}

}  // namespace

short closeprojectwindows(file* project) {
  killprojmenus(project, true);
  for (const UInt32 serial : projectwindows(project)) {
    wind entry{};
    if (!getflip(serial, &entry)) continue;
    if (lifecyclehooks.closewindow == nullptr) return kErrNotAvailable;
    makecurrent(&entry);
    if (lifecyclehooks.doresources) lifecyclehooks.doresources(project, 0);
    if (const short err = lifecyclehooks.closewindow()) return err;
  }
  return 0;
}

namespace {

short closeopenwindow(const wind& location) {
  wind entry{};
  if (location.window == nullptr || !getwind(location.window, &entry)) return 0;
  if (lifecyclehooks.closewindow == nullptr) return kErrNotAvailable;
  makecurrent(&entry);
  return lifecyclehooks.closewindow();
}

// The window current before the command when it is still open, else the front window.
void restorecurrent(UInt32 serial) {
  wind entry{};
  if (!getflip(serial, &entry)) {
    WindowRef front = nullptr;
    if (windowfronthooks.topwindow) windowfronthooks.topwindow(&front);
    if (front == nullptr || !getwind(front, &entry)) entry = wind{};
  }
  if (entry.window != nullptr) makecurrent(&entry);
  if (windowfronthooks.hilitewindows) windowfronthooks.hilitewindows();
}

short closeobject(hier* context, atom* atoms, const char* source, Handle variables) {
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + 1, source, variables, &used, &d)) return err;
  const SInt16 kind = d.kind;
  // Released at once: the project record is afterwards only compared with the windows' own.
  const wind location = d.location;
  writeobj(&d);
  if (kind != refproject && kind != refwindow) return kErrUnexpectedWord;
  if (kind == refwindow && !statementends(atoms[1 + used].token)) return kErrWordsLeft;
  const UInt32 before = mainglobals.current.keyserial;
  const short err = kind == refproject ? closeprojectwindows(location.project) : closeopenwindow(location);
  if (err == kWentElsewhere) return 0;
  if (err != 0) return err;
  restorecurrent(before);
  return 0;
}

}  // namespace

short comclose(hier* context, atom* atoms, const char* source, Handle variables) {
  const SInt16 word = atoms[1].token;
  if (word == tkfilm) return media(mediahooks.closefilm, context, atoms + 1, source, variables);
  if (word == tkprint) return closeprintjob(atoms);
  if (windowrestricted() != 0) return kErrRestrictedCommand;
  switch (word) {
    case tkfile: return media(mediahooks.closefilex, context, atoms + 1, source, variables);
    case tkmovie: return media(mediahooks.closemovie, context, atoms + 1, source, variables);
    case tksound: return media(mediahooks.closesound, context, atoms + 1, source, variables);
    case tkpics: return media(mediahooks.closepics, context, atoms + 1, source, variables);
    case tkall: return closeall(atoms);
    case tkprinting: return closeprinting();
    case tkresources: return resources(0);
    case tkstep: return 0;
    default: return closeobject(context, atoms, source, variables);
  }
}
