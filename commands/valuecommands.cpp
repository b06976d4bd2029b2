// get, put and putMessage.
#include "commands/valuecommands.h"

#include <cstring>
#include <string_view>

#include "commands/plainoperands.h"
#include "commands/putmessage.h"
#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "properties/propertygroups.h"
#include "properties/propertytables.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evalservices.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/messagebox.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/pututil.h"
#include "values/variables.h"

namespace {

constexpr short kErrBadWord = 2;
constexpr short kErrNoMessageBox = 11;

bool ispreposition(SInt16 token) { return token == tkinto || token == tkafter || token == tkbefore; }

// The value after `get`/`put`: the fast path when the four words after the command are a op b
// and the word after them is one the command accepts there.
short commandvalue(hier* context, atom* atoms, const char* source, Handle variables, bool fastfits, long* used,
                   fred* value) {
  *used = 0;
  *value = fred{};
  if (fastfits) {
    const short err = miniexpression(context, atoms, source, variables, used, value);
    if (err != 1) return err;
    *used = 0;
    *value = fred{};
  }
  return expression(context, atoms, source, variables, used, value);
}

bool within(std::string_view text, Handle h) {
  const char* bytes = *h;
  return text.data() >= bytes && text.data() <= bytes + GetHandleSize(h);
}

// Puts the text before or after the text of a variable whose value is text in its handle, in
// place, as pututil would; 0 or 37 (the text unchanged).
short putaround(fred* container, std::string_view text, SInt16 preposition) {
  const long at = preposition == tkafter ? GetHandleSize(container->texthand) : 0;
  return doinsert(text.data(), long(text.size()), container->texthand, at, at);
}

// The variable a put before or after edits in place: a plain variable ending the statement whose
// value is text in a handle that the text to put does not lie in. Null for any other destination.
fred* plaincontainer(atom* at, const char* source, Handle variables, std::string_view text) {
  if (!statementends(at[1].token)) return nullptr;
  fred* container = plaintextvariable(at, source, variables);
  return container == nullptr || within(text, container->texthand) ? nullptr : container;
}

// `put v before|after x` with v a quoted literal or a variable holding text: no value is made.
// False, having changed nothing, for any other statement.
bool plainput(atom* atoms, const char* source, Handle variables, short* result) {
  const SInt16 preposition = atoms[2].token;
  if ((preposition != tkbefore && preposition != tkafter) || !plainroom(variables)) return false;
  std::string_view text;
  if (!plaintext(atoms + 1, source, variables, &text)) return false;
  fred* container = plaincontainer(atoms + 3, source, variables, text);
  if (container == nullptr) return false;
  *result = putaround(container, text, preposition);
  return true;
}

}  // namespace

short comget(hier* context, atom* atoms, const char* source, Handle variables) {
  const SInt16 word = atoms[1].token;
  if (statementends(tokenahead(atoms, 2)) && gettergroup(word) == getgroup::global && intokenrange(word, propertytokens)) {
    varentry it{};
    if (const short err = getitvars(variables, &it)) return err;
    fred value{};
    const short err = lowglobalproc ? lowglobalproc(word, &value) : kErrGroupUnavailable;
    if (err != 0) return err;
    const short copied = fredtofred(&value, reinterpret_cast<fred*>(*it.value));
    disposfred(&value);
    return copied;
  }
  fred value{};
  long used = 0;
  if (const short err = commandvalue(context, atoms + 1, source, variables, statementends(tokenahead(atoms, 4)), &used, &value)) {
    return err;
  }
  if (!statementends(atoms[1 + used].token)) {
    disposfred(&value);
    return kErrWordsLeft;
  }
  varentry it{};
  short err = getitvars(variables, &it);
  if (err == 0) err = fredtofred(&value, reinterpret_cast<fred*>(*it.value));
  disposfred(&value);
  return err;
}

short comput(hier* context, atom* atoms, const char* source, Handle variables) {
  if (short result = 0; plainput(atoms, source, variables, &result)) return result;
  fred value{};
  long used = 0;
  if (const short err = commandvalue(context, atoms + 1, source, variables, ispreposition(tokenahead(atoms, 4)), &used, &value)) {
    return err;
  }
  const atom* after = atoms + 1 + used;
  if (statementends(after->token)) {
    const Handle box = evalhooks.messageboxtext ? evalhooks.messageboxtext() : nullptr;
    if (box == nullptr) {
      disposfred(&value);
      return kErrNoMessageBox;
    }
    const long size = getfredsize(&value);
    const bool stored = guardedsethandlesize(box, size);
    if (stored && size > 0) std::memcpy(*box, fredaddr(&value), size_t(size));
    disposfred(&value);
    if (!stored) return kErrNoMemory;
    return sendputmessage();
  }
  if (!ispreposition(after->token)) {
    disposfred(&value);
    return kErrBadWord;
  }
  if (after->token != tkinto && variables != nullptr) {
    getfredsize(&value);  // a number or a truth value as its text
    const std::string_view text = fredtextview(&value);
    if (fred* container = plaincontainer(atoms + 2 + used, source, variables, text)) {
      const short result = putaround(container, text, after->token);
      disposfred(&value);
      return result;
    }
  }
  objdest dest{};
  long destused = 0;
  if (const short err = destination(context, atoms + 2 + used, source, variables, &destused, &dest, 1, 0)) {
    disposfred(&value);
    return err;
  }
  if (!statementends(atoms[2 + used + destused].token)) {
    releasedestination(&dest);
    disposfred(&value);
    return kErrWordsLeft;
  }
  return pututil(&dest, &value, after->token);
}

// The text is already in the message box's text handle: the message box shows it.
short computmsg(hier*, atom*, const char*, Handle) {
  const Handle box = evalhooks.messageboxtext ? evalhooks.messageboxtext() : nullptr;
  fred value{};
  if (box == nullptr || handtonewfred(box, &value) != 0) return 0;
  drawmessage(&value, 0);
  disposfred(&value);
  return 0;
}
