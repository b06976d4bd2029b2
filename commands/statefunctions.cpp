// Script, search and editing state values.
//
// No script slots exist, so the front and back script lists are empty. The selection values read
// the field being edited and the graphic whose text is being edited.
#include "commands/statefunctions.h"

#include <string>

#include "commands/erroroffset.h"
#include "commands/functions.h"
#include "platform/core/memory.h"
#include "platform/gui/windows.h"
#include "script/evalroutes.h"
#include "script/scriptslots.h"
#include "script/tokens.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/reftexts.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/txgeometry.h"
#include "textengine/txrecord.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/editselection.h"
#include "values/fredbuilders.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {


short handletext(Handle h, fred* value) { return h ? handtonewfred(h, value) : charstonewfred(nullptr, 0, value); }

short textvalue(const std::string& text, fred* value) {
  return adopttexthand(guardedptrtohand(text.data(), Size(text.size())), value);
}

TXHandle editedfield() { return mainglobals.openfield >= 0 ? mainglobals.openfieldrec : nullptr; }

// "card" or "bkgnd", the number of objects of the class up to and including the one at index,
// and " of " with the reference of the window that holds the list: "card field 2 of window …".
std::string objectinwindow(WindowRef window, Handle spots, SInt16 index, SInt16 spotclass, const char* noun, bool ids) {
  wind entry{};
  if (window == nullptr || spots == nullptr || !getwind(window, &entry)) return {};
  long number = 0;
  for (long i = 0; i <= index && i < countof<spot>(spots); ++i) number += recordsof<spot>(spots)[i].spotclass == spotclass ? 1 : 0;
  return std::string(entry.cardspots == spots ? "card " : "bkgnd ") + noun + " " + std::to_string(number) + " of " +
         windowreferencetext(entry, ids);
}

// The reference of the field being edited; empty with none.
std::string getfieldstring() {
  if (editedfield() == nullptr) return {};
  return objectinwindow(static_cast<WindowRef>(mainglobals.openfieldwindow), mainglobals.openfieldspots,
                        mainglobals.openfield, classfield, "field", true);
}

// The bytes of the open field's selection; empty with no field open.
short selectedtext(fred* value) {
  const TXHandle rec = editedfield();
  if (rec == nullptr) return charstonewfred(nullptr, 0, value);
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  return charstonewfred(*TXGetText(rec) + start, end - start, value);
}

short selectedline(fred* value) {
  const TXHandle rec = editedfield();
  if (rec == nullptr) return charstonewfred(nullptr, 0, value);
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  const Handle text = TXGetText(rec);
  long line = 1;
  for (SInt32 i = 0; text != nullptr && i < start && i < GetHandleSize(text); ++i) line += UInt8((*text)[i]) == mainglobals.linedelimiter ? 1 : 0;
  return textvalue("line " + std::to_string(line) + " of " + getfieldstring(), value);
}

short selectedloc(fred* value) {
  const TXHandle rec = editedfield();
  if (rec == nullptr) return charstonewfred(nullptr, 0, value);
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  LongPoint at{};
  SInt16 height = 0;
  TXGetPoint(start, 0, &at, &height, rec);
  Point p{};
  TXLongPointToPoint(&at, &p);
  return loctonewfred(p.h, p.v, value);
}

short selectedgraphic(fred* value) {
  if (mainglobals.selectedgraphic < 0) return charstonewfred(nullptr, 0, value);
  return textvalue(objectinwindow(static_cast<WindowRef>(mainglobals.graphicwindow), mainglobals.graphicspots,
                                  mainglobals.selectedgraphic, classgraphic, "grc", false),
                   value);
}

// Whether the field being edited can undo (or redo) an action.
short undoable(bool redo, fred* value) {
  const TXHandle rec = editedfield();
  return booltonewfred(rec != nullptr && TXGetIndUndoInfo(redo ? -1 : 1, rec) != 0, value);
}

long entrycount(Handle table) { return table ? GetHandleSize(table) / Size(sizeof(varentry)) : 0; }
const varentry* entries(Handle table) { return reinterpret_cast<const varentry*>(*table); }

// The handler's call: the message name and a space, then each parameter quoted, with commas
// between them, kept whole however long.
short params(Handle vars, fred* value) {
  std::string call;
  bool any = false;
  for (long i = 0; i < entrycount(vars); ++i) {
    const varentry& e = entries(vars)[i];
    if (e.state < 0 || e.value == nullptr) continue;
    flattenentry(e);
    fred* v = reinterpret_cast<fred*>(*e.value);
    Handle text = nullptr;
    if (const short err = fredtonewh(v, &text)) return err;
    const std::string piece(*text, size_t(GetHandleSize(text)));
    DisposeHandle(text);
    if (e.state == 0) {
      call = piece + " ";
      any = false;
    } else {
      call += "\"" + piece + "\",";
      any = true;
    }
  }
  if (any) call.pop_back();
  return textvalue(call, value);
}

short paramcount(Handle vars, fred* value) {
  SInt32 count = 0;
  for (long i = 0; i < entrycount(vars); ++i) count += entries(vars)[i].state > 0 ? 1 : 0;
  return longtonewfred(count, value);
}

short errorobject(fred* value) {
  if (mainglobals.errortokenoffset < 0) return charstonewfred(nullptr, 0, value);
  return handletext(mainglobals.errorreftext, value);
}

}  // namespace

short globaltofred(fred* value) {
  std::string names;
  const Handle table = mainglobals.globalvars;
  for (long i = 0; i < entrycount(table); ++i) {
    if (i > 0) names.push_back(',');
    names.append(entryname(entries(table)[i]));
  }
  return adopttexthand(guardedptrtohand(names.data(), Size(names.size())), value);
}

short longstacktofred(Handle list, fred* value) {
  std::string lines;
  const long size = list ? GetHandleSize(list) : 0;
  long at = 0;
  while (at + 2 <= size) {
    const long length = (long(UInt8((*list)[at])) << 8) | UInt8((*list)[at + 1]);
    at += 2;
    // A record that claims more than the list holds ends the list.
    if (at + length > size) break;
    lines.append(*list + at, size_t(length));
    lines.push_back('\r');
    at += length;
  }
  return adopttexthand(guardedptrtohand(lines.data(), Size(lines.size())), value);
}

bool isstatetoken(SInt16 token) {
  switch (token) {
    case tkbacklist: case tkbackscripts: case tkcanundo: case tkcanredo: case tkerrorobject: case tkerroroffset:
    case tkforthlist: case tkfoundchunk: case tkfoundfield: case tkfoundline: case tkfoundtext: case tkfoundwindow:
    case tkfrontscripts: case tkglobals: case tkmessagetext: case tkparamcount: case tkparams: case tkpushlist:
    case tkresult: case tkselectedchunk: case tkselectedfield: case tkselectedgraphic: case tkselectedline:
    case tkselectedloc: case tkselectedtext: case tktarget: case tktraceison: case tktraceisopen:
      return true;
    default:
      return false;
  }
}

short statevalue(SInt16 token, Handle vars, fred* value) {
  switch (token) {
    case tkparams: return params(vars, value);
    case tkparamcount: return paramcount(vars, value);
    case tkresult: return handletext(mainglobals.resulttext, value);
    case tktarget: return handletext(mainglobals.targettext, value);
    case tkerrorobject: return errorobject(value);
    case tkerroroffset: return erroroffset(value);
    case tkglobals: return globaltofred(value);
    case tkbacklist: return longstacktofred(mainglobals.recentlist, value);
    case tkforthlist: return longstacktofred(mainglobals.forwardlist, value);
    case tkpushlist: return longstacktofred(mainglobals.pushstack, value);
    case tkfrontscripts: return hiertofred(1, value);
    case tkbackscripts: return hiertofred(0, value);
    case tkfoundline: return handletext(mainglobals.foundline, value);
    case tkfoundtext: return handletext(mainglobals.foundtext, value);
    case tkfoundchunk: return handletext(mainglobals.foundchunk, value);
    case tkfoundfield: return handletext(mainglobals.foundfield, value);
    case tkfoundwindow: return handletext(mainglobals.foundwindow, value);
    case tkselectedtext: return selectedtext(value);
    case tkselectedfield: return textvalue(getfieldstring(), value);
    case tkselectedchunk: return textvalue(editedfield() ? selectedchunkstr() + getfieldstring() : std::string(), value);
    case tkselectedline: return selectedline(value);
    case tkselectedloc: return selectedloc(value);
    case tkselectedgraphic: return selectedgraphic(value);
    case tkcanundo: return undoable(false, value);
    case tkcanredo: return undoable(true, value);
    case tktraceison: return booltonewfred(mainglobals.traceon != 0, value);
    case tktraceisopen: return booltonewfred(mainglobals.traceon != 0 && (mainglobals.traceflags & 1) != 0, value);
    // The message box's text as put and msg reach it.
    case tkmessagetext: return handletext(evalhooks.messageboxtext ? evalhooks.messageboxtext() : nullptr, value);
    default: return kFunErrNotFunction;
  }
}
