// get, put and putMessage.
#include "commands/valuecommands.h"

#include <array>
#include <cstring>
#include <span>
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

// Operands of a join read in place; a longer join takes the full reading.
constexpr long kMostJoined = 8;

bool isjoin(SInt16 token) { return token == tkconcat || token == tkcatspace; }

// The texts `a & b && c …` puts, spaces included, read with no value made.
struct plainjoin {
  plainjoin() {}  // the pieces are written as they are read: not cleared first
  std::array<Str255, kMostJoined> scratch;  // the texts of numbers, constants and operations
  union {
    std::array<std::string_view, 2 * kMostJoined - 1> pieces;
  };
  size_t count = 0;
  long size = 0;
};

// The first tokens of the operands of a join.
struct joinoperands {
  std::array<atom*, kMostJoined> first;
  long count = 0;
  long operations = 0;  // of them `( a op b )`
};

// Reads the join of plain operands from their first tokens; false, with nothing made, when one of
// them is not plain.
bool readjoin(hier* context, const joinoperands& operands, const char* source, Handle variables, plainjoin* join) {
  static constexpr std::string_view space = " ";
  for (long n = 0; n < operands.count; ++n) {
    atom* operand = operands.first[size_t(n)];
    if (n > 0 && operand[-1].token == tkcatspace) {
      join->pieces[join->count++] = space;
      ++join->size;
    }
    std::string_view text;
    StringPtr scratch = join->scratch[size_t(n)];
    if (isplainoperation(operand) ? !plainoperation(context, operand, source, variables, scratch, &text)
                                  : !plaintext(operand, source, variables, scratch, &text)) {
      return false;
    }
    join->pieces[join->count++] = text;
    join->size += long(text.size());
  }
  return true;
}

// The variable a put before or after edits in place, and its text's size: a plain variable
// ending the statement whose value is text in a handle that none of the texts to put lies in.
// Null for any other destination. Always inline: a step of every plain put.
[[gnu::always_inline]] inline fred* plaincontainer(atom* at, const char* source, Handle variables,
                                                   std::span<const std::string_view> texts, long* size) {
  if (at->token != tkvariable || !statementends(at[1].token)) return nullptr;
  fred* container = plaintextvariable(at, source, variables);
  if (container == nullptr) return nullptr;
  *size = GetHandleSize(container->texthand);
  const char* bytes = *container->texthand;
  for (const std::string_view text : texts)
    if (text.data() >= bytes && text.data() <= bytes + *size) return nullptr;
  return container;
}

// Puts the texts before or after the text of such a container, in place, as pututil would; 0 or
// 37 (the text unchanged).
short putaround(fred* container, long size, std::span<const std::string_view> texts, SInt16 preposition) {
  const long at = preposition == tkafter ? size : 0;
  return insertpieces(texts, container->texthand, size, at, at);
}

// `put a & b && c … before|after x` with plain operands (one or more, as plaintext or
// plainoperation reads them): no value is made. False, having changed nothing, for any other
// statement, and for a join of no bytes, whose full reading meets a memory shortage in making its
// value. Always inline: every put asks it first.
[[gnu::always_inline]] inline bool plainput(hier* context, atom* atoms, const char* source, Handle variables,
                                            short* result) {
  if (statementends(atoms[1].token)) return false;
  joinoperands operands;
  atom* after = atoms + 1;
  for (;;) {
    operands.first[size_t(operands.count++)] = after;
    const bool operation = isplainoperation(after);
    operands.operations += operation ? 1 : 0;
    after += operation ? kPlainOperationTokens : 1;
    if (operands.count == kMostJoined || !isjoin(after->token) || statementends(after[1].token)) break;
    ++after;
  }
  // An operation's own reading takes slots above the join's: counted as operands enough to hold them.
  const long counted = operands.count + 2 * operands.operations;
  if ((after->token != tkbefore && after->token != tkafter) || !plainroom(variables, counted)) return false;
  plainjoin join;
  if (!readjoin(context, operands, source, variables, &join) || join.size == 0) return false;
  const std::span<const std::string_view> texts(join.pieces.data(), join.count);
  long size = 0;
  fred* container = plaincontainer(after + 1, source, variables, texts, &size);
  if (container == nullptr) return false;
  *result = putaround(container, size, texts, after->token);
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
  if (short result = 0; plainput(context, atoms, source, variables, &result)) return result;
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
    long size = 0;
    if (fred* container = plaincontainer(atoms + 2 + used, source, variables, std::span(&text, 1), &size)) {
      const short result = putaround(container, size, std::span(&text, 1), after->token);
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
