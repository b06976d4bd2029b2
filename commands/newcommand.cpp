// The new command: spots, cards, backgrounds, windows, menus, folders and projects, with their
// creation messages.
#include <cstring>
#include <initializer_list>
#include <string>

#include "commands/objectcommands.h"
#include "commands/statementparts.h"
#include "commands/writability.h"
#include "exchange/objectids.h"
#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "render/redraw.h"
#include "render/controlroutes.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/messagesend.h"
#include "script/messagesend.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/gotocard.h"
#include "shell/shellroutes.h"
#include "store/backtexts.h"
#include "store/cardindex.h"
#include "store/cardrefs.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/newobjects.h"
#include "store/newproject.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/storefile.h"
#include "store/windowclose.h"
#include "system/fileops.h"
#include "system/filerefs.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/stringlists.h"
#include "values/strings.h"

namespace {

constexpr short kErrUnknownKind = 2;
constexpr short kErrNoMemory = 37;
constexpr short kErrCancelled = 62;
constexpr short kErrBadPath = 227;
constexpr short kErrTooManySpots = 236;
constexpr Size kCommandMemory = 30000;
constexpr SInt32 kRecordsAhead = 20;
constexpr SInt32 kRoomBeyondRecords = 30000;
constexpr long kSpotLimit = 32767;
constexpr short kCancelResult = 1;
constexpr short kFolderFailedResult = 116;

struct statement {
  hier* context;
  atom* atoms;  // the word after the kind (or after the kind's name expression)
  const char* source;
  Handle variables;
};

// After the last message or when a handler went elsewhere, the command is over.
short sendcreation(std::initializer_list<const char*> messages) {
  if (mainglobals.lockmessages) return 0;
  for (const char* message : messages) {
    const UInt32 serial = mainglobals.current.serial;
    Str255 name;
    CopyCStringToPascal(message, name);
    if (const short error = cardsend(name, 0, mainglobals.current.window); error > 0) return error;
    if (mainglobals.current.serial != serial) return 0;
  }
  return 0;
}

// -991 from opening or going: a handler moved on, and the command ends quietly.
bool movedon(short result) { return result == kMovedElsewhere; }

short expressiontext(statement& s, Str255 text) {
  fred value{};
  long used = 0;
  if (const short error = expression(s.context, s.atoms, s.source, s.variables, &used, &value)) return error;
  const short error = fredtostring(&value, text);
  disposfred(&value);
  s.atoms += used;
  return error;
}

short currentwritable() {
  file* f = mainglobals.current.project;
  if (f == nullptr) return 0;
  SInt32 bytes = 0;
  checkerr(totalstar(f, kRecordsAhead, &bytes));
  return projectwritable(f, bytes + kRoomBeyondRecords) ? 1 : 0;
}

short newspot(newspotkind kind, short invisible) {
  wind& w = mainglobals.current;
  const bool onbackground = w.editingbackground != 0;
  Handle spots = onbackground ? w.backspots : w.cardspots;
  const SInt32 owner = onbackground ? w.backstoreid : w.cardstoreid;
  if (spots == nullptr) return 0;
  const long count = countof<spot>(spots);
  if (count >= kSpotLimit) return kErrTooManySpots;
  spot s{};
  if (makespot(kind, uniqueid(spots, 0), invisible, &s) != 0) return kErrNoMemory;
  SetHandleSize(spots, Size(count + 1) * Size(sizeof(spot)));
  if (MemError() != noErr) {
    DisposeHandle(s.script);
    DisposeHandle(s.data);
    return kErrNoMemory;
  }
  recordsof<spot>(spots)[count] = s;
  checkerr(changevir(w.project, owner));
  if (!invisible && w.window != nullptr) drawedit(&w, nullptr);
  if (mainglobals.lockmessages) return 0;
  static constexpr const char* kMessages[] = {"newButton", "newField", "newGraphic"};
  Str255 message;
  CopyCStringToPascal(kMessages[kind], message);
  const short result = spotsend(0, spots, short(count), message, w.window);
  return result > 0 ? result : 0;
}

short gotonewcard() {
  if (shellhooks.gotonextcard == nullptr) return 0;
  return shellhooks.gotonextcard(mainglobals.current.cardnumber);
}

short newcardhere() {
  wind& w = mainglobals.current;
  file* f = w.project;
  putdownwerecs(w.cardspots, 0);
  putdownwerecs(w.backspots, 0);
  checkerr(changevir(f, w.cardstoreid));
  card& current = *recordsof<card>(w.cardrecord);
  if (current.backtexts == nullptr) current.backtexts = NewHandle(0);
  if (current.backtexts == nullptr) return kErrNoMemory;
  getbacktext(w.backspots, current.backtexts);
  Handle fresh = NewHandle(0);
  if (fresh == nullptr || cleanbacktext(current.backtexts, fresh) != noErr) {
    DisposeHandle(fresh);
    return kErrNoMemory;
  }
  if (const short error =
          newcard(f, w.windowrecord, w.windowstoreid, w.cardnumber, w.backstoreid, w.backid, fresh, nullptr))
    return error;
  checkerr(savevir(f, w.windowstoreid));
  checkerr(flushstar(f));
  const short went = gotonewcard();
  if (movedon(went)) return 0;
  if (went != 0) return went;
  return sendcreation({"newCard"});
}

short newbackhere() {
  wind& w = mainglobals.current;
  if (const short error = newback(w.project, w.windowrecord, w.windowstoreid, w.cardnumber)) return error;
  checkerr(savevir(w.project, w.windowstoreid));
  checkerr(flushstar(w.project));
  const short went = gotonewcard();
  if (movedon(went)) return 0;
  if (went != 0) return went;
  return sendcreation({"newBackground", "newCard"});
}

// Card 1 of a window of a project given by volume, folder and name (the name handle is taken).
short openfirstcard(SInt16 volume, SInt32 folderid, Handle name, SInt32 windownumber, short invisible) {
  form reference{};
  reference.card = selector{selnumber, 1, nullptr};
  reference.window = selector{selnumber, windownumber, nullptr};
  reference.project = projectpart{volume, name, folderid};
  const short result = openwindow(&reference, 0, invisible);
  disposeform(&reference);
  return result;
}

short newwindowhere(short invisible) {
  wind& w = mainglobals.current;
  file* f = w.project;
  Handle book = nullptr;
  checkerr(getvir(f, storewindows, &book));
  checkerr(changevir(f, storewindows));
  const SInt32 position = SInt32(bookcount(book));
  if (const short error = newind(f, book, position)) {
    checkerr(putvir(f, storewindows));
    return error;
  }
  bookentry entry{};
  getbook(f, book, position + 1, &entry);
  Handle window = nullptr;
  checkerr(getvir(f, SInt32(entry.storeid), &window));
  const short made = newback(f, window, SInt32(entry.storeid), 0);
  checkerr(putvir(f, SInt32(entry.storeid)));
  checkerr(savevir(f, w.windowstoreid));
  checkerr(putvir(f, storewindows));
  checkerr(flushstar(f));
  if (made != 0) return made;
  Handle name = nullptr;
  if (PtrToHand(f->fs.fsspec.name + 1, &name, f->fs.fsspec.name[0]) != noErr) return kErrNoMemory;
  const short opened = openfirstcard(f->fs.volume, f->fs.folderid, name, position + 1, invisible);
  if (movedon(opened)) return 0;
  if (opened != 0) return opened;
  return sendcreation({"newWindow", "newBackground", "newCard"});
}

short newmenuhere(statement& s) {
  Str255 name{};
  if (!statementends(s.atoms->token))
    if (const short error = expressiontext(s, name)) return error;
  if (!statementends(s.atoms->token)) return kErrWordsLeft;
  if (const short error = newmenu(mainglobals.current.project, name)) return error;
  return sendcreation({"newMenu"});
}

// A path beginning with a colon starts at the current project's folder.
short pathhandle(ConstStr255Param text, Handle* path) {
  std::string full(PascalView(text));
  if (!full.empty() && full[0] == ':' && mainglobals.current.project != nullptr &&
      mainglobals.current.project->fs.path != nullptr) {
    const Handle own = mainglobals.current.project->fs.path;
    const std::string project(*own, size_t(GetHandleSize(own)));
    full = project.substr(0, project.rfind(':')) + full;
  }
  return PtrToHand(full.data(), path, Size(full.size())) == noErr ? 0 : kErrNoMemory;
}

// The command never fails here: a folder that cannot be made leaves its reason in the result.
short newfolder(statement& s) {
  if (statementends(s.atoms->token)) return kErrUnknownKind;
  Str255 text;
  if (const short error = expressiontext(s, text)) return error;
  if (!statementends(s.atoms->token)) return kErrWordsLeft;
  Handle path = nullptr;
  if (const short error = pathhandle(text, &path)) return error;
  Str255 name;
  SInt16 volume = 0;
  SInt32 folderid = 0;
  SInt32 error = decomposepath(path, name, &volume, &folderid, nullptr);
  DisposeHandle(path);
  SInt32 made = 0;
  FSRef ref{};
  if (error == 0) error = fspcreatedir(volume, folderid, name, &made, &ref);
  if (error == 0 || mainglobals.resulttext == nullptr) return 0;
  if (error == kErrBadPath) {
    stringtohand(resultstr(kFolderFailedResult), mainglobals.resulttext);
  } else {
    const std::string reason = "err = " + std::to_string(error);
    PtrToXHand(reason.data(), mainglobals.resulttext, Size(reason.size()));
  }
  return 0;
}

short newprojectnamed(statement& s, short invisible) {
  // Without a name the save dialog would ask; with no dialog to show, it counts as cancelled.
  if (statementends(s.atoms->token) || s.atoms->token == tkhide || s.atoms->token == tkshow) {
    if (mainglobals.resulttext != nullptr) stringtohand(resultstr(kCancelResult), mainglobals.resulttext);
    return kErrCancelled;
  }
  Str255 text;
  if (const short error = expressiontext(s, text)) return error;
  short hide = 0;
  if (s.atoms->token == tkhide && s.atoms[1].token == tkextension) {
    hide = 1;
    s.atoms += 2;
  }
  if (!statementends(s.atoms->token)) return kErrWordsLeft;
  if (text[0] > 0 && text[text[0]] == ':') return kErrBadPath;
  Str255 name;
  SInt16 volume = mainglobals.defaultvolume;
  SInt32 folderid = mainglobals.defaultfolder;
  if (!namesposixpath(PascalView(text)) && std::memchr(text + 1, ':', text[0]) == nullptr) {
    std::memcpy(name, text, size_t(text[0]) + 1);
  } else {
    Handle path = nullptr;
    if (const short error = pathhandle(text, &path)) return error;
    const SInt32 error = decomposepath(path, name, &volume, &folderid, nullptr);
    DisposeHandle(path);
    if (error != 0) return short(error);
  }
  if (const short error = makeprojectfile(volume, folderid, name, hide)) return error;
  Handle opened = nullptr;
  if (PtrToHand(name + 1, &opened, name[0]) != noErr) return kErrNoMemory;
  const short result = openfirstcard(volume, folderid, opened, 1, invisible);
  if (movedon(result)) return 0;
  if (result != 0) return result;
  return sendcreation({"newProject", "newWindow", "newBackground", "newCard"});
}

}  // namespace

short comnew(hier* context, atom* atoms, const char* source, Handle variables) {
  if (nomemory(kCommandMemory)) return kErrNoMemory;
  statement s{context, atoms + 1, source, variables};
  // The word is accepted but does nothing while the plugin property is set.
  short invisible = 0;
  if (s.atoms->token == tkinvisible) {
    invisible = mainglobals.drawmode == 0 ? 1 : 0;
    ++s.atoms;
  }
  const SInt16 kind = s.atoms->token;
  ++s.atoms;
  if (kind == tkproject) return newprojectnamed(s, invisible);
  if (kind == tkfolder) return invisible ? kErrUnknownKind : newfolder(s);
  const bool spotkind = kind == tkbutton || kind == tkfield || kind == tkgraphic;
  const bool objectkind = kind == tkcard || kind == tkbkgnd || kind == tkwindow || kind == tkmenu;
  if (!spotkind && !objectkind) return kErrUnknownKind;
  if (invisible && kind != tkwindow && !spotkind) return kErrUnknownKind;
  if (kind != tkmenu && !statementends(s.atoms->token)) return kErrWordsLeft;
  if (mainglobals.current.project == nullptr || !currentwritable()) return 0;
  switch (kind) {
    case tkbutton: return newspot(newbutton, invisible);
    case tkfield: return newspot(newfield, invisible);
    case tkgraphic: return newspot(newgraphic, invisible);
    case tkcard: return newcardhere();
    case tkbkgnd: return newbackhere();
    case tkwindow: return newwindowhere(invisible);
    default: return newmenuhere(s);
  }
}
