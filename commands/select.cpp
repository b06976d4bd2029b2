// The select command: clearing the selection, opening a field with some of its text selected, and
// selecting an object with the tool of its kind.
#include "commands/select.h"

#include <algorithm>

#include "commands/statementparts.h"
#include "fields/fieldediting.h"
#include "fields/fieldroutes.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/knobs.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/cardload.h"
#include "shell/currentwindowscope.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/windowentry.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/packedtext.h"
#include "store/refparse.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txrecord.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/editselection.h"
#include "values/fred.h"
#include "values/objectpredicates.h"
#include "values/twobyte.h"

namespace {

constexpr short kErrNotSelectable = 2;
constexpr short kErrNoOf = 5;
constexpr short kErrNotField = 10;
constexpr short kErrWindowClosed = 61;
constexpr UInt32 kVisible = 0x1;
constexpr UInt32 kWideMargins = 0x20;
constexpr SInt16 kWideMarginRoom = 4;
enum : SInt16 { toolgraphic = 604, toolbutton = 603, toolfield = 602 };

// An invisible object in a window that does not show invisible objects: select leaves it alone.
bool hidden(const objread& d, const spot& s) {
  if ((s.flags & kVisible) != 0) return false;
  const Handle record = d.location.windowrecord;
  return record == nullptr || (recordsof<windowobject>(record)->flags & windowflagshowinvisible) == 0;
}

// The descriptor's window takes the tool, in its list entry and, when it is current, in the global record.
void settool(objread& d, SInt16 tool) {
  const WindowRef window = d.location.window;
  d.location.tool = tool;
  if (mainglobals.current.window == window) {
    mainglobals.current.tool = tool;
    putwind(window, &mainglobals.current);
    return;
  }
  wind listed{};
  if (getwind(window, &listed) == 0) return;
  listed.tool = tool;
  putwind(window, &listed);
}

void unhilitehandles(const objread& d) {
  hilitespot(d.location.cardspots, hilitedeselectall, 1);
  hilitespot(d.location.backspots, hilitedeselectall, 1);
}

// What selecting text in a field needs first; *skip when the field shows nothing to select.
short preparefield(objread& d, bool* skip) {
  const spot& s = recordsof<spot>(d.spotlist)[d.spotindex];
  *skip = hidden(d, s) || islist(&s) != 0;
  if (*skip) return 0;
  if (d.location.window == nullptr) return kErrWindowClosed;
  if (d.location.tool != toolbrowse && d.location.tool != tooltext) {
    unhilitehandles(d);
    settool(d, toolbrowse);
    drawedit(&d.location, nullptr);
    if (const short err = putdownmodes()) return err;
  }
  return 0;
}

// The field opened for editing unless it is open already; *opened false when a handler changed
// the objects meanwhile or no field opened.
short openfield(const objread& d, bool* opened) {
  *opened = true;
  if (readisfield(&d) != 0) return 0;
  const SInt16 before = mainglobals.changecount;
  if (const short err = putdownfield()) return err;
  *opened = false;
  if (mainglobals.changecount != before) return 0;
  if (const short err = putupfield(d.location.window, d.spotlist, d.spotindex)) return err;
  *opened = mainglobals.changecount == before && mainglobals.openfield >= 0;
  return 0;
}

void showruler(const objread& d) {
  if (fieldhooks.wefakerulercontrol != nullptr && mainglobals.openfieldrec != nullptr)
    fieldhooks.wefakerulercontrol(&recordsof<spot>(d.spotlist)[d.spotindex], mainglobals.openfieldrec);
}

// The open field scrolled so that the selection's start shows near the middle of its view.
void scrolltoselection(const objread& d) {
  TXHandle rec = mainglobals.openfieldrec;
  spot& s = recordsof<spot>(d.spotlist)[d.spotindex];
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  LongPoint at{};
  SInt16 lineheight = 0;
  TXGetPoint(start, 0, &at, &lineheight, rec);
  const LongRect view = (*rec)->viewRect;
  if (at.v >= view.top && at.v + lineheight <= view.bottom) return;
  const SInt32 height = view.bottom - view.top;
  const SInt32 old = getfieldscroll(&s);
  SInt32 scroll = std::max<SInt32>(old + at.v - (view.top + height / 2), 0);
  scroll = std::min(scroll, TXGetHeight(0, 0x7FFFFFFF, rec) - height + ((s.flags & kWideMargins) != 0 ? kWideMarginRoom : 0));
  scroll = std::max<SInt32>(scroll, 0);
  setfieldscroll(&s, scroll);
  const currentwindowscope shown(d.location.window, true);
  if (scroll != old) TXScroll(0, old - scroll, rec);
  if (fieldhooks.wefakecontrol != nullptr) fieldhooks.wefakecontrol(&s, rec);
}

short selectfieldtext(objread& d, SInt16 preposition) {
  bool skip = false;
  if (const short err = preparefield(d, &skip); err != 0 || skip) return err;
  bool opened = false;
  if (const short err = openfield(d, &opened); err != 0 || !opened) return err;
  TXHandle rec = mainglobals.openfieldrec;
  const SInt32 length = TXGetTextLength(rec);
  const SInt32 start = preposition == tkafter ? length : 0;
  const SInt32 end = preposition == tkbefore ? 0 : length;
  {
    const currentwindowscope shown(d.location.window, true);
    TXSetSelection(start, end, rec);
    TXUpdate(nullptr, rec);
  }
  showruler(d);
  return 0;
}

// The whole text of the text graphic being edited.
short selectgraphictext() {
  TXHandle rec = mainglobals.graphicrec;
  if (rec == nullptr) return 0;
  TXSetSelection(0, TXGetTextLength(rec), rec);
  TXUpdate(nullptr, rec);
  return 0;
}

// `message box` or `message window`, `the` before and the second word both optional.
const atom* pastmessagebox(const atom* at) {
  if (at->token == tkthe) ++at;
  if (at->token != tkmessage) return nullptr;
  ++at;
  return at->token == tkbox || at->token == tkwindow ? at + 1 : at;
}

// The text of the visible message box, which takes the keys as after a click into it: what the
// Select All of a project's Edit menu needs while a person types there. A hidden box is left alone.
short selectmessagetext(SInt16 preposition) {
  if (mainglobals.msgwindow == nullptr || !IsWindowVisible(mainglobals.msgwindow)) return 0;
  const TXHandle rec = messagerecord();
  if (rec == nullptr) return 0;
  if (const short err = putdownmodes()) return err;
  if (const short err = putdownfield()) return err;
  const SInt32 length = TXGetTextLength(rec);
  selectmessage(preposition == tkafter ? length : 0, preposition == tkbefore ? 0 : length);
  return 0;
}

short selecttextof(hier* context, atom* atoms, const char* source, Handle variables, SInt16 preposition) {
  if (atoms[1].token != tkof) return kErrNoOf;
  if (const atom* end = pastmessagebox(atoms + 2))
    return statementends(end->token) ? selectmessagetext(preposition) : kErrWordsLeft;
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + 2, source, variables, &used, &d)) return err;
  short err = d.kind != refspot ? kErrNotSelectable : statementends(atoms[2 + used].token) ? 0 : kErrWordsLeft;
  if (err == 0 && readisgraph(&d) != 0) {
    err = selectgraphictext();
  } else if (err == 0) {
    err = recordsof<spot>(d.spotlist)[d.spotindex].spotclass != classfield ? kErrNotField
                                                                            : selectfieldtext(d, preposition);
  }
  writeobj(&d);
  return err;
}

// Byte offsets of the open field's text as character positions (two-byte text only differs).
long charposition(TXHandle rec, long offset) {
  if (!twobytetext()) return offset;
  const Handle h = TXGetText(rec);
  const long size = h != nullptr ? GetHandleSize(h) : 0;
  return h != nullptr ? offset - twobytecharsbetween(*h, 0, std::clamp(offset, 0L, size)) : offset;
}

long packedtableoffset(const spot& s) {
  packedlayout layout{};
  return s.data != nullptr && packedtextlayout(s.data, &layout) ? long(layout.textoffset) : 0;
}

short selectchunk(hier* context, atom* atoms, const char* source, Handle variables, SInt16 preposition) {
  objdest dest{};
  long used = 0;
  if (const short err = destination(context, atoms, source, variables, &used, &dest, 0, 0)) return err;
  objread& d = dest.object;
  short err = d.kind != refspot || d.chunkflag != 0 ? kErrNotSelectable : 0;
  if (err == 0 && recordsof<spot>(d.spotlist)[d.spotindex].spotclass != classfield) err = kErrNotSelectable;
  if (err == 0 && !statementends(atoms[used].token)) err = kErrWordsLeft;
  bool skip = false;
  if (err == 0) err = preparefield(d, &skip);
  // A field not being edited gave its chunk in its packed text, behind the run table.
  const long table = err == 0 && !skip && readisfield(&d) == 0 ? packedtableoffset(recordsof<spot>(d.spotlist)[d.spotindex]) : 0;
  bool opened = false;
  if (err == 0 && !skip) err = openfield(d, &opened);
  if (err == 0 && opened) {
    TXHandle rec = mainglobals.openfieldrec;
    const long start = std::max(0L, long(dest.start) - table), end = std::max(start, long(dest.end) - table);
    {
      const currentwindowscope shown(d.location.window, true);
      selectext(charposition(rec, start), charposition(rec, end), preposition);
    }
    scrolltoselection(d);
    showruler(d);
  }
  releasedestination(&dest);
  return err;
}

short selectobject(hier* context, atom* atoms, const char* source, Handle variables) {
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms, source, variables, &used, &d)) return err;
  short err = d.kind != refspot ? kErrNotSelectable : statementends(atoms[used].token) ? 0 : kErrWordsLeft;
  if (err == 0 && d.location.window == nullptr) err = kErrWindowClosed;
  if (err == 0 && !hidden(d, recordsof<spot>(d.spotlist)[d.spotindex])) {
    const SInt16 spotclass = recordsof<spot>(d.spotlist)[d.spotindex].spotclass;
    unhilitehandles(d);
    selone(d.spotlist, d.spotindex);
    settool(d, spotclass == classbutton ? toolbutton : spotclass == classfield ? toolfield : toolgraphic);
    drawedit(&d.location, nullptr);
    err = putdownmodes();
    if (err == 0) err = putdownfield();
  }
  writeobj(&d);
  return err;
}

short selectempty() {
  if (currenttool() != toolbrowse) unhiliteall();
  if (const short err = putdownmodes()) return err;
  return putdownfield();
}

bool startsselectform(const atom* atoms) {
  if (atoms[0].token == tkempty) return true;
  const atom* at = atoms[0].token == tkbefore || atoms[0].token == tkafter ? atoms + 1 : atoms;
  if (at->token == tktext) return true;
  const atom* word = intokenrange(at->token, ordinaltokens) ? at + 1 : at;
  return intokenrange(word->token, chunktokens) || whichobj(at, nullptr) == refspot;
}

// The forms of select on the atoms after `select`; 19 for words that start no form.
short lowselect(hier* context, atom* atoms, const char* source, Handle variables) {
  if (!startsselectform(atoms)) return kErrWordsLeft;
  if (atoms[0].token == tkempty) return statementends(atoms[1].token) ? selectempty() : kErrWordsLeft;
  SInt16 preposition = 0;
  atom* at = atoms;
  if (at->token == tkbefore || at->token == tkafter) preposition = (at++)->token;
  if (at->token == tktext) return selecttextof(context, at, source, variables, preposition);
  const atom* word = intokenrange(at->token, ordinaltokens) ? at + 1 : at;
  if (intokenrange(word->token, chunktokens)) return selectchunk(context, at, source, variables, preposition);
  return selectobject(context, at, source, variables);
}

}  // namespace

short comselect(hier* context, atom* atoms, const char* source, Handle variables) {
  // Words that start no form are a value naming what to select.
  if (startsselectform(atoms + 1)) return lowselect(context, atoms + 1, source, variables);
  mainglobals.errortokenoffset = -1;
  fred value{};
  long used = 0;
  if (const short err = factor(context, atoms + 1, source, variables, &used, &value)) return err;
  if (!statementends(atoms[1 + used].token)) {
    disposfred(&value);
    return kErrWordsLeft;
  }
  Handle tokens = nullptr;
  short err = tokenizefred(&value, &tokens);
  Handle text = nullptr;
  if (err == 0) err = fredtonewcstrh(&value, &text);
  disposfred(&value);
  if (err == 0) {
    HLock(text);
    err = lowselect(context, ::atoms(tokens), *text, variables);
  }
  if (tokens != nullptr) DisposeHandle(tokens);
  if (text != nullptr) DisposeHandle(text);
  return err;
}
