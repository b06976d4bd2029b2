// Script, search and editing state values.
//
// No script slots exist, so the front and back script lists are empty; of the selection values
// only the selected text is read from the field being edited yet, the others are empty, and
// canUndo and canRedo false.
#include "commands/statefunctions.h"

#include <string>

#include "commands/erroroffset.h"
#include "commands/functions.h"
#include "platform/core/memory.h"
#include "script/scriptslots.h"
#include "script/tokens.h"
#include "textengine/txrecord.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {


short handletext(Handle h, fred* value) { return h ? handtonewfred(h, value) : charstonewfred(nullptr, 0, value); }

// The bytes of the open field's selection; empty with no field open.
short selectedtext(fred* value) {
  const TXHandle rec = mainglobals.openfield >= 0 ? mainglobals.openfieldrec : nullptr;
  if (rec == nullptr) return charstonewfred(nullptr, 0, value);
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  return charstonewfred(*TXGetText(rec) + start, end - start, value);
}

long entrycount(Handle table) { return table ? GetHandleSize(table) / Size(sizeof(varentry)) : 0; }
const varentry* entries(Handle table) { return reinterpret_cast<const varentry*>(*table); }

// The handler's call: the message name and a space, then each parameter quoted, with commas
// between them; at most 255 characters.
short params(Handle vars, fred* value) {
  Str255 call{};
  bool any = false;
  for (long i = 0; i < entrycount(vars); ++i) {
    const varentry& e = entries(vars)[i];
    if (e.state < 0 || e.value == nullptr) continue;
    Str255 text;
    fredtotext(reinterpret_cast<const fred*>(*e.value), text);
    if (e.state == 0) {
      pstrcpy(call, text);
      appendstring(reinterpret_cast<ConstStr255Param>("\001 "), call);
      any = false;
    } else {
      appendstring(reinterpret_cast<ConstStr255Param>("\001\""), call);
      appendstring(text, call);
      appendstring(reinterpret_cast<ConstStr255Param>("\002\","), call);
      any = true;
    }
  }
  if (any && call[0] > 0 && call[call[0]] == ',') --call[0];
  return stringtonewfred(call, value);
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
    case tkselectedfield: case tkselectedchunk: case tkselectedline: case tkselectedloc: case tkselectedgraphic:
      return charstonewfred(nullptr, 0, value);
    case tkcanundo: case tkcanredo: return booltonewfred(0, value);
    case tktraceison: return booltonewfred(mainglobals.traceon != 0, value);
    case tktraceisopen: return booltonewfred(mainglobals.traceon != 0 && (mainglobals.traceflags & 1) != 0, value);
    case tkmessagetext: return handletext(mainglobals.messagetext, value);
    default: return kFunErrNotFunction;
  }
}
