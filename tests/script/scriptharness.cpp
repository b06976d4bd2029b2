// Test harness of the script engine: script texts compiled onto a hand-built message path, run
// headless, with test-supplied built-in commands that record what they received.
#include "tests/script/scriptharness.h"

#include <cstring>

#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/chunkexpr.h"
#include "script/errorroutes.h"
#include "script/evalroutes.h"
#include "script/evaluator.h"
#include "script/levels.h"
#include "script/messagesend.h"
#include "script/repeatstack.h"
#include "script/scripterrors.h"
#include "script/scriptroutes.h"
#include "script/sendmes.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "tests/script/evalfixture.h"
#include "tests/support/scripttesting.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/numberformat.h"
#include "values/strings.h"
#include "values/textcompare.h"
#include "values/variables.h"

scriptharness* scriptharness::current = nullptr;

namespace {

// Script lines end with a return; tests write them with \n.
std::string withreturns(std::string text) {
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}

hier compile(const pathscript& given) {
  const pathscript source{given.kind, withreturns(given.text), given.reftext};
  hier h{};
  h.kind = source.kind;
  h.uses = 1;
  h.firston = -1;
  h.firstfun = -1;
  PtrToHand(source.text.data(), &h.script, Size(source.text.size()));
  appendstop(h.script);
  h.tokens = NewHandle(0);
  atomize(h.script, h.tokens, &h);
  if (!source.reftext.empty()) PtrToHand(source.reftext.data(), &h.reftext, Size(source.reftext.size()));
  h.textptr = *h.script;
  h.tokenptr = atoms(h.tokens);
  return h;
}

std::string tokentext(const atom* t, const char* text) { return std::string(text + t->offset, size_t(t->length)); }

short evaluatetext(hier* path, atom* at, const char* text, Handle vars, long* used, std::string* out) {
  fred value{};
  if (const short err = expression(path, at, text, vars, used, &value)) return err;
  *out = valuetext(value);
  disposfred(&value);
  return 0;
}

short note(hier* path, atom* t, const char* text, Handle vars) {
  std::string line;
  for (atom* p = t + 1; !endsline(p);) {
    std::string part;
    long used = 0;
    if (const short err = evaluatetext(path, p, text, vars, &used, &part)) return err;
    if (p != t + 1) line += ",";
    line += part;
    p += used;
    if (p->token == tkcomma) ++p;
  }
  scriptharness::current->notes.push_back(line);
  return 0;
}

short put(hier* path, atom* t, const char* text, Handle vars) {
  fred value{};
  long used = 0;
  if (const short err = expression(path, t + 1, text, vars, &used, &value)) return err;
  atom* p = t + 1 + used;
  if (p->token != tkinto) {
    disposfred(&value);
    return 2;
  }
  objdest dest{};
  short err = destination(path, p + 1, text, vars, &used, &dest, 1, 0);
  if (err == 0) {
    if (dest.kind == kDestVariable && dest.chunkflag == 0) {
      err = fredtofred(&value, &dest.value);
    } else {
      err = 2;
    }
    disposfred(&dest.value);
  }
  disposfred(&value);
  return err;
}

short scripterrorcommand(hier* path, atom* t, const char* text, Handle vars) {
  fred value{};
  long used = 0;
  if (const short err = expression(path, t + 1, text, vars, &used, &value)) return err;
  SInt32 number = 0;
  const short err = fredtolong(&value, &number);
  disposfred(&value);
  if (err != 0) return err;
  scriptharness::current->notes.push_back("scriptError " + std::to_string(number));
  showerrordialog(short(number));
  return 0;
}

short sendcommand(hier* path, atom* t, const char* text, Handle vars) {
  std::string message;
  long used = 0;
  if (const short err = evaluatetext(path, t + 1, text, vars, &used, &message)) return err;
  return scriptharness::current->send(message, 0);
}

short builtin(hier* path, atom* t, const char* text, Handle vars) {
  const std::string word = tokentext(t, text);
  scriptharness::current->builtins.push_back(word);
  if (word.size() == 4 && equalchars(word.data(), "note", 4)) return note(path, t, text, vars);
  switch (t->token) {
    case tkput: return put(path, t, text, vars);
    case tkscripterror: return scripterrorcommand(path, t, text, vars);
    case tksend: return sendcommand(path, t, text, vars);
    default: return 0;
  }
}

// The constants the tests use; the others as the evaluator's tests answer them.
short constant(const atom* token, long* used, fred* value) {
  *used = 1;
  switch (token->token) {
    case 5006: return charstonewfred("\"", 1, value);
    case 5009: return charstonewfred("\t", 1, value);
    default: return evaldoubles::constant(token, used, value);
  }
}

short aborter() {
  scriptharness& h = *scriptharness::current;
  ++h.statements;
  return h.statementlimit > 0 && h.statements > h.statementlimit ? 48 : 0;
}

int cardindex() {
  scriptharness& h = *scriptharness::current;
  for (int i = 0; i < h.entrycount(); ++i)
    if (h.entry(i)->kind == 3) return i;
  return 0;
}

short receiver(Handle reftext) {
  hier* object = scriptharness::current->entry(0);
  return object->reftext != nullptr && equalhands(object->reftext, reftext) ? kErrorToObject : kErrorToCard;
}

short harnesscardsend(ConstStr255Param message, short) {
  return scriptharness::current->send(std::string(PascalView(message)), cardindex());
}

short harnesscardsendlong(Handle message, short) {
  return scriptharness::current->send(std::string(*message, size_t(GetHandleSize(message))), cardindex());
}

short harnesssharesend(ConstStr255Param message) {
  scriptharness& h = *scriptharness::current;
  return h.send(std::string(PascalView(message)), h.entrycount() - 1);
}

short alert(ConstStr255Param title, ConstStr255Param explanation, short, bool, short, ConstStr255Param,
            ConstStr255Param, ConstStr255Param, long) {
  scriptharness& h = *scriptharness::current;
  h.alerts.push_back(std::string(PascalView(title)) + "|" + std::string(PascalView(explanation)));
  return h.alertanswer;
}

void disposeglobals() {
  Handle table = mainglobals.globalvars;
  if (table == nullptr) return;
  const long count = long(GetHandleSize(table) / Size(sizeof(varentry)));
  for (long i = 0; i < count; ++i) {
    DisposeHandle(reinterpret_cast<varentry*>(*table)[i].name);
    killfred(reinterpret_cast<varentry*>(*table)[i].value);
  }
  DisposeHandle(table);
  mainglobals.globalvars = nullptr;
}

}  // namespace

std::string recordtext(Handle record) { return valuetext(*reinterpret_cast<fred*>(*record)); }

scriptharness::scriptharness() {
  current = this;
  // The error texts come from the engine's own resource file.
  static const bool resources = OpenApplicationResources() == noErr;
  (void)resources;
  resetevaluatorstate();
  initlevels();
  initrepeatstacks();
  mainglobals.localdelimiters = 1;
  mainglobals.fgscripttime = 90;
  mainglobals.bgscripttime = 5;
  mainglobals.lockerrordialogs = 0;
  mainglobals.lockmessages = 0;
  mainglobals.dropreceiving = 0;
  mainglobals.dropverdict = 0;
  std::memset(mainglobals.handledtokens, 0, sizeof mainglobals.handledtokens);
  clearscripterror();
  if (mainglobals.errorreftext == nullptr) mainglobals.errorreftext = NewHandle(0);
  if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
  SetHandleSize(mainglobals.resulttext, 0);
  disposeglobals();
  mainglobals.globalvars = NewHandle(0);
  evalhooks.constant = constant;
  installmessagesender();
  resetupdatepacing();
  scripthooks = scriptroutes{};
  scripthooks.syscom = builtin;
  scripthooks.isabort = aborter;
  raisepollattention();
  errorhooks = errorroutes{};
  errorhooks.receiver = receiver;
  errorhooks.cardsend = harnesscardsend;
  errorhooks.cardsendlong = harnesscardsendlong;
  errorhooks.sharesend = harnesssharesend;
  errorhooks.alert = alert;
  setscript("");
}

scriptharness::~scriptharness() {
  clearpath();
  disposeglobals();
  DisposeHandle(mainglobals.resulttext);
  mainglobals.resulttext = nullptr;
  DisposeHandle(mainglobals.errorreftext);
  mainglobals.errorreftext = nullptr;
  evalhooks = evalroutes{};
  scripthooks = scriptroutes{};
  errorhooks = errorroutes{};
  current = nullptr;
}

void scriptharness::clearpath() {
  for (hier& h : path_) {
    DisposeHandle(h.script);
    DisposeHandle(h.tokens);
    DisposeHandle(h.reftext);
  }
  path_.clear();
}

void scriptharness::setpath(const std::vector<pathscript>& scripts) {
  clearpath();
  for (const pathscript& s : scripts) path_.push_back(compile(s));
  if (path_.empty() || path_.back().kind != 7) path_.push_back(compile({7, "", ""}));
}

void scriptharness::replacescript(int index, const pathscript& script) {
  hier& h = path_[size_t(index)];
  DisposeHandle(h.script);
  DisposeHandle(h.tokens);
  DisposeHandle(h.reftext);
  h = compile(script);
}

void scriptharness::setscript(std::string_view text) {
  setpath({{2, std::string(text), "button id 1 of card id 100"}, {3, "", "card id 100"}, {7, "", ""}});
}

short scriptharness::send(std::string_view message, int start) {
  Handle text = nullptr;
  PtrToHand(message.data(), &text, Size(message.size()));
  Handle tokens = nullptr;
  Handle vars = NewHandle(0);
  // Under a simulated shortage the harness's own allocations may fail too.
  short result = 37;
  if (text != nullptr && vars != nullptr && tokenize(text, &tokens) == 0)
    result = sendmes(entry(start), atoms(tokens), *text, vars, nullptr, kSendEngine);
  dumpvars(vars);
  DisposeHandle(tokens);
  DisposeHandle(text);
  return result;
}

short scriptharness::sendreported(std::string_view message, int start) {
  const short result = send(message, start);
  doerror(result);
  return result;
}

Handle scriptharness::globalrecord(std::string_view name) {
  Handle table = mainglobals.globalvars;
  const long count = long(GetHandleSize(table) / Size(sizeof(varentry)));
  for (long i = 0; i < count; ++i) {
    const varentry& e = reinterpret_cast<varentry*>(*table)[i];
    if (GetHandleSize(e.name) == Size(name.size()) && equalchars(*e.name, name.data(), long(name.size())))
      return e.value;
  }
  return nullptr;
}

std::string scriptharness::global(std::string_view name) {
  Handle record = globalrecord(name);
  return record != nullptr ? recordtext(record) : "<none>";
}

void scriptharness::resetglobals() {
  disposeglobals();
  mainglobals.globalvars = NewHandle(0);
}
