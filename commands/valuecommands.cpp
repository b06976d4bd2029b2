// get, put and putMessage.
#include "commands/valuecommands.h"

#include <cstring>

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
