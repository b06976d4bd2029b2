// A headless script session: the engine state in which scripts run through the real runner.
#include "tests/scripts/scriptsession.h"

#include <algorithm>
#include <utility>

#include "commands/functions.h"
#include "commands/syscom.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/propertyget.h"
#include "script/atom.h"
#include "script/evalservices.h"
#include "script/levels.h"
#include "script/messagesend.h"
#include "script/repeatstack.h"
#include "script/scripterrors.h"
#include "script/scriptservices.h"
#include "script/sendmes.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "tests/support/scripttesting.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

scriptsession* current = nullptr;

std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

hier compile(const std::string& text) {
  hier h{};
  h.kind = 2;
  h.uses = 1;
  h.firston = -1;
  h.firstfun = -1;
  PtrToHand(text.data(), &h.script, Size(text.size()));
  appendstop(h.script);
  h.tokens = NewHandle(0);
  atomize(h.script, h.tokens, &h);
  h.textptr = *h.script;
  h.tokenptr = atoms(h.tokens);
  return h;
}

}  // namespace

void scriptsession::startengine() {
  resetevaluatorstate();
  initlevels();
  initrepeatstacks();
  OpenApplicationResources();
  if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
  if (mainglobals.globalvars == nullptr) mainglobals.globalvars = NewHandle(0);
  installpropertyhooks();
  installmessagesender();
  installfunctionhooks();
  evalhooks.messageboxtext = messageboxtext;
  scripthooks = scriptservices{};
  installcommandhooks();
  errorhooks = errorservices{};
  errorhooks.cardsend = cardsend;
}

Handle scriptsession::messageboxtext() { return current->messagebox_; }

short scriptsession::cardsend(ConstStr255Param message, short) {
  const std::string name(PascalView(message));
  if (name == "putMessage" && current->onputmessage) current->onputmessage(handletext(current->messagebox_));
  return current->sendtopath(name);
}

scriptsession::scriptsession(std::string script) {
  std::replace(script.begin(), script.end(), '\n', '\r');
  current = this;
  startengine();
  path_.push_back(compile(script));
  path_.push_back(compile(""));
  path_.back().kind = 7;
  messagebox_ = NewHandle(0);
}

scriptsession::~scriptsession() {
  for (hier& h : path_) {
    DisposeHandle(h.tokens);
    DisposeHandle(h.script);
  }
  DisposeHandle(messagebox_);
  current = nullptr;
}

short scriptsession::sendtopath(std::string_view message) {
  Handle text = nullptr;
  PtrToHand(message.data(), &text, Size(message.size()));
  Handle tokens = nullptr;
  tokenize(text, &tokens);
  Handle vars = NewHandle(0);
  const short result = sendmes(path_.data(), atoms(tokens), *text, vars, nullptr, kSendEngine);
  dumpvars(vars);
  DisposeHandle(tokens);
  DisposeHandle(text);
  return result;
}

short scriptsession::send(std::string_view message) {
  SetHandleSize(messagebox_, 0);
  SetHandleSize(mainglobals.resulttext, 0);
  clearscripterror();
  return sendtopath(message);
}

std::vector<std::string> scriptsession::handlers() const {
  const hier& script = path_.front();
  std::vector<std::pair<long, std::string>> found;
  const long count = long(atomcount(script.tokens));
  for (long index = script.firston; index > 0 && index < count;) {
    const atom& name = script.tokenptr[index];
    found.emplace_back(name.offset, std::string(script.textptr + name.offset, size_t(name.length)));
    if (name.link <= index) break;
    index = name.link;
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& f : found) names.push_back(std::move(f.second));
  return names;
}

std::string_view scriptsession::text() const {
  const hier& script = path_.front();
  return {script.textptr, size_t(GetHandleSize(script.script))};
}

std::string scriptsession::messagebox() const { return handletext(messagebox_); }

std::string scriptsession::result() const { return handletext(mainglobals.resulttext); }
