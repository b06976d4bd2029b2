// The n-th menu or window, doAsMessage and getSelected.
#include "commands/currentfunctions.h"

#include <string>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "platform/core/memory.h"
#include "platform/gui/windoworder.h"
#include "properties/propertyconverters.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/messagesend.h"
#include "script/sendentries.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/menusets.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/reftexts.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/resulttext.h"

namespace {

// Answers three script functions: the reference text of the n-th menu or card window, the value of
// a text run as an expression or sent as a message, and the list of selected objects on a card or
// background. They read their atoms from t[0] on, report through `used` how many were taken and
// leave the answer in `value`. Menu, window and selection answers are built as plain strings first
// and become a value in textvalue. Operands, descriptors and handles obtained on the way are
// released here before the answer goes back.
constexpr SInt16 tkcurrentmenu = 3032;
constexpr SInt16 tkkind = 4151, tkstyle = 4268;
constexpr short kErrBadValue = 2;
constexpr SInt16 kAnyCardWindow = 100, kMessageBox = 110;

short textvalue(const std::string& text, fred* value) {
  return adopttexthand(guardedptrtohand(text.data(), Size(text.size())), value);
}

short nthmenu(SInt32 n, fred* value) {
  const std::vector<menuline>& set = currentline();
  // Positions count from 1. Testing against the vector's own size as well as the reported count
  // keeps the index below inside the vector: n = 3 reads set[2], n = 0 answers 2.
  if (n < 1 || n > currentnumlines() || size_t(n) > set.size()) return kErrBadValue;
  objread d{};
  d.kind = refmenu;
  d.menu = set[size_t(n - 1)];
  d.flag = 1;
  return textvalue(referencetext(buildmenuid, d), value);
}

short nthwindow(SInt32 n, fred* value) {
  if (n < 1 || n > mainglobals.windcount) return kErrBadValue;
  SInt32 seen = 0;
  for (WindowRef w = GetWindowList(); w != nullptr; w = GetNextWindow(w)) {
    // The order of the tests matters: `seen` rises only for a card window that is not the message
    // box. With a palette, card window A, the message box and card window B from front to back, n
    // = 2 passes over A with seen = 1 and stops at B.
    if (!windowkind(w, kAnyCardWindow) || windowkind(w, kMessageBox) || ++seen < n) continue;
    wind entry{};
    if (!getwind(w, &entry)) return kErrBadValue;
    return textvalue(windowreferencetext(entry, true), value);
  }
  return kErrBadValue;
}

// The word after the comma of getSelected: the form of its list.
short selectedform(SInt16 token, SInt16* form) {
  switch (token) {
    // Both words give the same short form, so selectedlist has no separate abbreviated one.
    case tkshort: case tkabbr: *form = tkshort; return 0;
    case tklong: case tkkind: case tkstyle: *form = token; return 0;
    default: return kErrBadValue;
  }
}

std::string pstring(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

std::string selectedlist(const objread& d, SInt16 form) {
  const bool card = d.kind == refcard;
  const Handle spots = card ? d.location.cardspots : d.location.backspots;
  std::string out;
  // The owner's reference is the same for all lines of the long form, so it is built once, before
  // the loop, and stays empty for the other forms.
  const std::string owner = form == tklong ? referencetext(card ? buildcardid : buildbackid, d) : std::string();
  bool first = true;
  for (long i = 0; i < countof<spot>(spots); ++i) {
    const spot& s = recordsof<spot>(spots)[i];
    if (s.hilite == 0) continue;
    Str255 word{};
    if (form == tkkind || form == tkstyle) {
      (form == tkkind ? spotkindstring(s.spotclass, word) : spotstylestring(s.type, word));
      // A spot without a word is skipped before the separator is written, and `first` stays as it
      // was, so no blank line appears.
      if (word[0] == 0) continue;
      if (!first) out.push_back('\r');
      out += pstring(word);
    } else {
      // With button 5 and field 7 selected on a card, the short form gives "cd btn ID 5,cd fld ID
      // 7"; the long form gives "card button ID 5 of " and the owner, a return, then the line for
      // the field.
      const bool full = form == tklong;
      const char* noun = s.spotclass == classbutton ? (full ? "button" : "btn")
                         : s.spotclass == classfield ? (full ? "field" : "fld")
                         : s.spotclass == classgraphic ? (full ? "graphic" : "grc") : "";
      if (!first) out += full ? "\r" : ",";
      out += std::string(full ? (card ? "card" : "bkgnd") : (card ? "cd" : "bg")) + " " + noun + " ID " + std::to_string(s.id);
      if (full) out += " of " + owner;
    }
    first = false;
  }
  return out;
}

}  // namespace

short funcurr(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  // The word is picked out before the operand is read, because it decides at the end whether n
  // counts menus or windows.
  const SInt16 word = t[funword(t)].token;
  fred operand{};
  if (const short err = operandform(h, t, text, vars, used, &operand)) return err;
  SInt32 n = 0;
  const short err = fredtolong(&operand, &n);
  disposfred(&operand);
  if (err != 0) return err;
  return word == tkcurrentmenu ? nthmenu(n, value) : nthwindow(n, value);
}

short fundoasmsg(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  fred operand{};
  if (const short err = operandform(h, t, text, vars, used, &operand, true)) return err;
  Handle message = nullptr;
  short err = fredtonewh(&operand, &message);
  disposfred(&operand);
  if (err != 0) return err;
  setresult("");
  Handle tokens = nullptr;
  err = tokenize(message, &tokens);
  if (err != 0) {
    DisposeHandle(message);
    return err;
  }
  // The counter is noted before the evaluation, so that a change afterwards shows that a word was
  // taken as its own text for want of quotes.
  const UInt16 unquoted = mainglobals.unquotedwords;
  long count = 0;
  const short evaluated = expression(h, atoms(tokens), *message, vars, &count, value);
  const SInt16 next = atoms(tokens)[count].token;
  const bool whole = evaluated == 0 && (next == tkendofline || next == tkendoftext);
  DisposeHandle(tokens);
  // The text counts as an expression only if it was used up to the line's end. A single unquoted
  // word such as `hello` (count 1, counter changed) is sent as a message instead, while a longer
  // expression with unquoted words keeps its value.
  if (whole && (mainglobals.unquotedwords == unquoted || count > 1)) {
    DisposeHandle(message);
    return 0;
  }
  if (evaluated == 0) disposfred(value);
  *value = fred{};
  // Not an expression: the message box's way, a message to the current card, kept whole.
  const short sent = xcomsendlong(message, mainglobals.globalvars, kSendEngine);
  DisposeHandle(message);
  localtoglobal();
  // A zero status leaves the result empty, as set above. Status 1 is reported as "2" and other
  // codes as their own number.
  if (sent != 0) setresult(std::to_string(sent == 1 ? 2 : sent));
  return charstonewfred(nullptr, 0, value);
}

short getselected(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  long at = 2, count = 0;
  objread d{};
  if (const short err = scanobj(h, t + at, text, vars, &count, &d)) return err;
  at += count;
  SInt16 form = tkshort;
  short err = d.kind == refcard || d.kind == refbackground ? 0 : kErrBadValue;
  if (err == 0 && t[at].token == tkcomma) {
    err = selectedform(t[at + 1].token, &form);
    // Moving on is harmless when the form word was refused, since the checks below run only while
    // err is 0.
    at += 2;
  }
  if (err == 0 && t[at].token != tkrightparen) err = kFunErrCloseExpected;
  if (err == 0) {
    *used = at + 1;
    err = textvalue(d.location.tool == toolbrowse ? std::string() : selectedlist(d, form), value);
  }
  // From the successful scanobj on, all paths come through here, so the descriptor is released on
  // errors too.
  writeobj(&d);
  return err;
}
