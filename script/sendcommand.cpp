// The send command and its lower layer.
#include "script/sendcommand.h"

#include <string>
#include <string_view>

#include "platform/core/asciitext.h"
#include "platform/core/memory.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/blockcrawl.h"
#include "script/evaluator.h"
#include "script/messagesend.h"
#include "script/objecteval.h"
#include "script/sendcall.h"
#include "script/scriptroutes.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "store/objread.h"
#include "store/objref.h"
#include "system/appleeventsendroutes.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/strings.h"
#include "values/variables.h"

appleeventsender sendae = nullptr;

namespace {

constexpr short kErrSyntax = 2;
constexpr short kErrBadEnd = 7;
constexpr short kErrMemory = 37;
constexpr short kErrNotAvailable = 124;
constexpr short kErrRestricted = 175;
constexpr size_t kLongestName = 255;

// The text of the table's variable of that name; false when there is none.
bool variabletext(Handle table, std::string_view word, std::string* out) {
  if (table == nullptr || word.empty() || word.size() > kLongestName) return false;
  Str255 name;
  name[0] = UInt8(word.size());
  std::copy(word.begin(), word.end(), name + 1);
  UInt32 key = 0;
  getkey(name, &key);
  const long count = long(GetHandleSize(table) / Size(sizeof(varentry)));
  for (long i = 0; i < count; ++i) {
    const varentry& e = reinterpret_cast<varentry*>(*table)[i];
    if (e.key != key || !AsciiEqualIgnoringCase(entryname(e), word)) continue;
    // Read in place: the variable's value keeps its form and nothing is made to be released.
    flattenentry(e);
    Str255 scratch;
    out->assign(fredtextform(reinterpret_cast<const fred*>(*e.value), scratch));
    return true;
  }
  return false;
}

// Tokenizes the message and runs it as a command past every script: the externals (unless the
// window is restricted), then the built-in command.
short runascommand(hier* context, Handle message, Handle variables) {
  Handle text = nullptr;
  if (handtonewh(message, &text) != 0) return kErrMemory;
  Handle tokens = nullptr;
  short result = tokenize(text, &tokens);
  if (result == 0) {
    short found = 0;
    if (windowrestricted() == 0 && scripthooks.xlookup)
      result = scripthooks.xlookup(context, atoms(tokens), *text, variables, &found, nullptr);
    if (!found) result = scripthooks.syscom ? scripthooks.syscom(context, atoms(tokens), *text, variables) : kErrSyntax;
  }
  DisposeHandle(tokens);
  DisposeHandle(text);
  return result;
}

}  // namespace

short substitute(Handle message, Handle variables, Handle* out) {
  *out = nullptr;
  const std::string_view text(message ? *message : nullptr, message ? size_t(GetHandleSize(message)) : 0);
  std::string rebuilt;
  size_t kept = 0;  // the rebuilt text up to its last word
  size_t at = 0;
  while (at < text.size()) {
    const bool separator = text[at] == ' ' || text[at] == ',';
    size_t end = at;
    while (end < text.size() && (text[end] == ' ' || text[end] == ',') == separator) ++end;
    const std::string_view run = text.substr(at, end - at);
    if (separator) {
      rebuilt += run;
    } else {
      std::string value;
      rebuilt += variabletext(variables, run, &value) ? value : std::string(run);
      kept = rebuilt.size();
    }
    at = end;
  }
  rebuilt.resize(kept);
  return PtrToHand(rebuilt.data(), out, Size(rebuilt.size())) == noErr ? 0 : kErrMemory;
}

short lowsend(ConstStr255Param message, hier* context, Handle variables, const objread* d) {
  Handle text = nullptr;
  if (stringtonewh(message, &text) != 0) return kErrMemory;
  const short result = lowsendlong(text, context, variables, d);
  DisposeHandle(text);
  return result;
}

short lowsendlong(Handle message, hier* context, Handle variables, const objread* d) {
  if (d->kind == refprogram) return runascommand(context, message, variables);
  if (d->kind == refnone) return kErrSyntax;
  // A fresh variable table; these sends pass the lock on messages.
  return sendlong(message, [&](atom* tokens, const char* text, Handle vars) {
    return loweval(d, tokens, text, vars, nullptr, kSendEngine);
  });
}

short comsend(hier* context, atom* atoms, const char* text, Handle variables) {
  atom* p = atoms + 1;
  const short fileflag = p->token == tkfile ? 1 : 0;
  if (fileflag) ++p;
  atom* start = p;
  fred value{};
  long used = 0;
  if (const short err = expression(context, p, text, variables, &used, &value)) {
    disposfred(&value);
    return err;
  }
  p += used;
  if (p->token == tkto && (p + 1)->token == tkprogram) {
    if (windowrestricted() != 0) {
      disposfred(&value);
      return kErrRestricted;
    }
    if (sendae == nullptr) {
      disposfred(&value);
      return kErrNotAvailable;
    }
    return sendae(context, p + 1, text, variables, &value, start, fileflag);
  }
  if (!endsline(p) && p->token != tkto) {
    disposfred(&value);
    return kErrBadEnd;
  }
  Handle message = nullptr;
  short err = fredtonewh(&value, &message);
  disposfred(&value);
  if (err == 0 && start->token == tkstring) {
    Handle plain = message;
    err = substitute(plain, variables, &message);
    DisposeHandle(plain);
  }
  if (err != 0) {
    DisposeHandle(message);
    return err;
  }
  short result = 0;
  if (endsline(p)) {
    result = runascommand(context, message, variables);
  } else {
    objread d{};
    long refcount = 0;
    result = scanobj(context, p + 1, text, variables, &refcount, &d);
    if (result == 0) {
      const objread target = d;  // released first: writeobj clears the descriptor
      writeobj(&d);
      result = endsline(p + 1 + refcount) ? lowsendlong(message, context, variables, &target) : kErrSyntax;
    }
  }
  DisposeHandle(message);
  return result;
}
