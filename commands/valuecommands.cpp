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
#include "script/evalroutes.h"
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

// The value after `get`/`put` into a fresh value, *used 0: the fast path when the four words
// after the command are a op b and the word after them is one the command accepts there. In line:
// both commands ask it at every run.
[[gnu::always_inline]] inline short commandvalue(hier* context, atom* atoms, const char* source, Handle variables,
                                                 bool fastfits, long* used, fred* value) {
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
};

// A join's shape, as the tokens tell it: its operand count, which operands are `( a op b )` and
// which are followed by `&&`. Kept with the put's shape (putshape) once a run read the join plainly.
struct joinshape {
  UInt32 count = 0;
  UInt32 operations = 0;  // bit n: operand n is an operation
  UInt32 spaced = 0;      // bit n: `&&` follows operand n
};

// What readjoin found: the token after the join, the pieces and their bytes, the slots the full
// reading would take and the join's shape.
struct joinread {
  atom* after = nullptr;
  size_t pieces = 0;
  long size = 0;
  long operands = 0;  // each `( a op b )` counted three times: its own reading takes two more slots
  joinshape shape;
};

// Reads the join of plain operands that starts at `first`, as far as it is plain and no longer
// than kMostJoined, up to the `before` or `after` that follows it; false, with nothing made, when
// one of its operands is not plain or another word follows. `planned`, the shape `known` an
// earlier reading found tells where the operands are, and the tokens are not asked. Reading
// changes nothing (no variable, no slot), so the evaluator's room is asked for afterwards, for all
// the operands at once.
template <bool planned>
[[gnu::always_inline]] inline bool readjoin(hier* context, atom* first, const char* source, Handle variables,
                                            const memorylayer::blockrecord* table, const joinshape* known,
                                            plainjoin* join, joinread* read) {
  static constexpr std::string_view space = " ";
  // Counted in locals: a piece's size, stored through the array, could be a count for all the
  // compiler knows.
  size_t pieces = 0;
  long size = 0;
  long operands = 0;
  joinshape shape;
  atom* operand = first;
  for (UInt32 n = 0;; ++n) {
    const UInt32 bit = UInt32(1) << n;
    const bool operation = planned ? (known->operations & bit) != 0 : isplainoperation(operand);
    atom* after = operand + (operation ? kPlainOperationTokens : 1);
    bool last = false;
    if (planned) {
      last = n + 1 == known->count;
    } else {
      last = n + 1 == kMostJoined || !isjoin(after->token) || statementends(after[1].token);
      // Told by the tokens alone, before any operand is made text: `put x + f(y) into z` is no join.
      if (last && after->token != tkbefore && after->token != tkafter) return false;
    }
    std::string_view text;
    StringPtr scratch = join->scratch[n];
    if (operation ? !plainoperation(context, operand, source, variables, scratch, &text)
                  : !plaintext(operand, source, table, scratch, &text)) {
      return false;
    }
    join->pieces[pieces++] = text;
    size += long(text.size());
    operands += operation ? 3 : 1;
    if (operation) shape.operations |= bit;
    if (last) {
      shape.count = n + 1;
      *read = joinread{after, pieces, size, operands, shape};
      return true;
    }
    if (planned ? (known->spaced & bit) != 0 : after->token == tkcatspace) {
      join->pieces[pieces++] = space;
      ++size;
      shape.spaced |= bit;
    }
    operand = after + 1;
  }
}

// The variable a put before or after edits in place: a plain variable ending the statement whose
// value is text in a handle. Null for any other destination. Always inline: a step of every plain put.
template <typename Table>
[[gnu::always_inline]] inline fred* plaincontainer(atom* at, const char* source, Table variables) {
  if (at->token != tkvariable || !statementends(at[1].token)) return nullptr;
  return plaintextvariable(at, source, variables);
}

// The own record of the variable a put into writes straight: a plain variable ending the
// statement, as the full destination would find it (a missing one is left to that reading, which
// makes it). Null for any other destination.
[[gnu::always_inline]] inline fred* plainrecord(atom* at, const char* source, Handle variables) {
  if (!statementends(at[1].token)) return nullptr;
  return plainvariable(at, source, variables);
}

// A put of a number into a variable's own record holding no text in its handle, copied as
// fredtofred copies it; false, with nothing changed, for any other value. Such a value owns
// nothing: releasing it has nothing to give back.
[[gnu::always_inline]] inline bool putnumber(const fred& value, fred* record) {
  if (value.fclass == kFredBound || value.texthand != nullptr || record->format == kFredHand) return false;
  switch (value.format) {
    case kFredLong:
    case kFredBool:
    case kFredUpDown: record->number = value.number; break;
    case kFredDouble: record->real = value.real; break;
    default: return false;
  }
  record->format = value.format;
  return true;
}

// What a put into such a container answers when it did nothing: a text to put lies in the
// container's handle, which growing may move.
constexpr short kTextInContainer = -1;

// putaround for whatever its inline part leaves: a put before, or a growth past the block's room.
[[gnu::noinline]] short putmoving(fred* container, std::span<const std::string_view> texts, long count,
                                  SInt16 preposition) {
  const Handle h = container->texthand;
  const long size = GetHandleSize(h);
  const char* bytes = *h;
  for (const std::string_view text : texts)
    if (text.data() >= bytes && text.data() <= bytes + size) return kTextInContainer;
  const long at = preposition == tkafter ? size : 0;
  return replacepieces(texts, count, h, size, at, at);
}

// Puts the texts, count bytes in all, before or after the text of such a container, in place, as
// pututil would: 0, 37 (the text unchanged) or kTextInContainer. An append its block's room holds
// moves nothing, so there the texts may even be the container's own.
[[gnu::always_inline]] inline short putaround(fred* container, std::span<const std::string_view> texts, long count,
                                              SInt16 preposition) {
  if (preposition == tkafter && appendpieces(texts, count, container->texthand)) return 0;
  return putmoving(container, texts, count, preposition);
}

// Whether the tokens after `put` may start a put that plainputone or plainput reads: a first
// operand of one token followed by a join, `before` or `after`, or one in parentheses.
[[gnu::always_inline]] inline bool mayputplainly(const atom* atoms) {
  const SInt16 first = atoms[1].token;
  if (statementends(first)) return false;
  const SInt16 second = atoms[2].token;
  return second == tkafter || second == tkbefore || isjoin(second) || first == tkleftparen;
}

// `put v before|after x` with one plain operand, as plainput reads it, with none of the join's
// room: the commonest put before or after.
[[gnu::always_inline]] inline bool plainputone(atom* atoms, const char* source, Handle variables, short* result) {
  const SInt16 preposition = atoms[2].token;
  if ((preposition != tkafter && preposition != tkbefore) || atoms[3].token != tkvariable) return false;
  Str255 scratch;
  std::string_view text;
  if (!plaintext(atoms + 1, source, variables, scratch, &text) || text.empty()) return false;
  fred* container = plaincontainer(atoms + 3, source, variables);
  if (container == nullptr || !plainroom(variables)) return false;
  *result = putaround(container, std::span(&text, 1), long(text.size()), preposition);
  return *result != kTextInContainer;
}

// The text of an operand that lies where it is read: a closed quoted literal in the script text,
// or a variable holding text, read through the kept slots alone. False for any other operand.
[[gnu::always_inline]] inline bool textinplace(atom* token, const char* source, const keptslots& table,
                                               std::string_view* text) {
  if (token->token == tkstring) return quoteview(token, source, text);
  const fred* value = plainvariable(token, source, table);
  if (value == nullptr) return false;
  if (value->format == kFredInline) {
    *text = fredtextview(value);
    return true;
  }
  if (value->format != kFredHand) return false;
  const memorylayer::blockrecord* block = memorylayer::liverecord(value->texthand);
  if (block == nullptr) return false;
  *text = {block->data, block->size};
  return true;
}

// `put v after x` as plainputone puts it, for a text read in place, a variable found through its
// kept slot and an append its text's room holds: made with no call, so that it sets up no frame.
// False, having changed nothing, for anything else.
[[gnu::always_inline]] inline bool appendinplace(atom* container, const char* source, Handle variables,
                                                 const keptslots& table, std::string_view text) {
  const fred* record = plainvariable(container, source, table);
  return record != nullptr && record->format == kFredHand && plainroom(variables) &&
         appendtextinroom(text, record->texthand);
}

// The text between the quotes of a literal whose closing quote was found.
[[gnu::always_inline]] inline std::string_view literaltext(const atom* token, const char* source) {
  return {source + token->offset + 1, size_t(token->length - 2)};
}

// `put v after x` with v a text read in place (textinplace) and x a variable, appended in place.
[[gnu::always_inline]] inline bool appendoperand(atom* atoms, const char* source, Handle variables) {
  if (atoms[3].token != tkvariable || !statementends(atoms[4].token)) return false;
  const keptslots table(memorylayer::liverecord(variables));
  std::string_view text;
  return textinplace(atoms + 1, source, table, &text) && !text.empty() &&
         appendinplace(atoms + 3, source, variables, table, text);
}

// `put a & b && c … before|after x` with plain operands (one or more, as plaintext or
// plainoperation reads them): no value is made. False, having changed nothing, for any other
// statement, and for a join of no bytes, whose full reading meets a memory shortage in making its
// value. The join's shape goes to *shape (count 0 where none was read); `planned`, the tokens are
// read through the shape `known` an earlier reading found. Always inline: every put that may be
// plain asks it.
template <bool planned>
[[gnu::always_inline]] inline bool plainput(hier* context, atom* atoms, const char* source, Handle variables,
                                            const joinshape* known, joinshape* shape, short* result) {
  plainjoin join;
  joinread read;
  // Found once for every variable of the statement: reading them changes no table.
  const memorylayer::blockrecord* table = memorylayer::liverecord(variables);
  if (!readjoin<planned>(context, atoms + 1, source, variables, table, known, &join, &read)) return false;
  *shape = read.shape;
  if (read.size == 0) return false;
  const SInt16 preposition = read.after->token;
  fred* container = plaincontainer(read.after + 1, source, table);
  if (container == nullptr || !plainroom(variables, read.operands)) return false;
  *result = putaround(container, std::span(join.pieces.data(), read.pieces), read.size, preposition);
  return *result != kTextInContainer;
}

// The put of a value made already into whatever its preposition, at `after`, names: the message
// box, the text around a plain variable, any other destination. Out of line: the put into a plain
// variable saves none of the registers these need.
[[gnu::noinline]] short putmade(hier* context, const char* source, Handle variables, atom* after, fred* value) {
  if (statementends(after->token)) {
    const Handle box = evalhooks.messageboxtext ? evalhooks.messageboxtext() : nullptr;
    if (box == nullptr) {
      disposfred(value);
      return kErrNoMessageBox;
    }
    const long size = getfredsize(value);
    const bool stored = guardedsethandlesize(box, size);
    if (stored && size > 0) std::memcpy(*box, fredaddr(value), size_t(size));
    disposfred(value);
    if (!stored) return kErrNoMemory;
    return sendputmessage();
  }
  if (!ispreposition(after->token)) {
    disposfred(value);
    return kErrBadWord;
  }
  if (after->token != tkinto && variables != nullptr) {
    getfredsize(value);  // a number or a truth value as its text
    const std::string_view text = fredtextview(value);
    if (fred* container = plaincontainer(after + 1, source, variables)) {
      const short result = putaround(container, std::span(&text, 1), long(text.size()), after->token);
      if (result != kTextInContainer) {
        disposfred(value);
        return result;
      }
    }
  }
  objdest dest{};
  long destused = 0;
  if (const short err = editdestination(context, after + 1, source, variables, &destused, &dest, 1)) {
    disposfred(value);
    return err;
  }
  if (!statementends(after[1 + destused].token)) {
    releasedestination(&dest);
    disposfred(value);
    return kErrWordsLeft;
  }
  return pututil(&dest, value, after->token);
}

// Whether the four tokens after put may be those of `a op b`: a preposition follows them.
[[gnu::always_inline]] inline bool mayputmini(const atom* atoms) {
  return !statementends(atoms[1].token) && !statementends(atoms[2].token) && !statementends(atoms[3].token) &&
         ispreposition(atoms[4].token);
}

// put by its full reading: the value made first, then put into its destination; a plain variable
// after into is written here. Out of line, so that a plain put saves none of the registers this
// needs.
[[gnu::noinline]] short putfully(hier* context, atom* atoms, const char* source, Handle variables, bool fastfits) {
  fred value{};
  long used = 0;
  if (const short err = commandvalue(context, atoms + 1, source, variables, fastfits, &used, &value)) {
    return err;
  }
  atom* after = atoms + 1 + used;
  if (after->token == tkinto) {
    if (fred* record = plainrecord(after + 1, source, variables)) {
      if (putnumber(value, record)) return 0;
      const short err = fredtofred(&value, record);
      disposfred(&value);
      return err;
    }
  }
  return putmade(context, source, variables, after, &value);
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

namespace {

// A put's shape as its first run found it, kept in its first token's slot word, which only
// variable tokens and a call's name token use otherwise. The tokens of a statement keep their
// shape while they live (a word read as a variable stays one), so the verdict holds as long as
// they do; tokens made anew read 0, not yet found. A kept join's shape fills the bits above the kind.
enum putshape : UInt32 {
  kPutShapeUnread = 0,
  // `put "…" after w`: a closed literal of at least one byte after a word ending the statement
  // (which may not be read as a variable yet).
  kPutShapeLiteralAfter,
  kPutShapePlain,     // any other put mayputplainly lets by
  kPutShapeFull,      // a put only the full reading reads
  kPutShapeFullMini,  // the same, whose first four tokens may be `a op b` (mayputmini)
  kPutShapeJoin,      // a plain join some run read: its joinshape in the bits above
};
// The join shape's fields above the kind: the count less one, the operations, the spaces.
constexpr UInt32 kJoinCountAt = 3;
constexpr UInt32 kJoinCountBits = 3;
constexpr UInt32 kJoinOperationsAt = kJoinCountAt + kJoinCountBits;
constexpr UInt32 kJoinSpacedAt = kJoinOperationsAt + UInt32(kMostJoined);
static_assert(kPutShapeJoin < (1 << kJoinCountAt) && kMostJoined <= (1 << kJoinCountBits) &&
                  kJoinSpacedAt + UInt32(kMostJoined) <= 32,
              "a join's shape fits the slot word");

constexpr UInt32 keptjoin(const joinshape& shape) {
  return kPutShapeJoin | (shape.count - 1) << kJoinCountAt | shape.operations << kJoinOperationsAt |
         shape.spaced << kJoinSpacedAt;
}
constexpr joinshape joinkept(UInt32 word) {
  constexpr UInt32 kBits = (UInt32(1) << kMostJoined) - 1;
  constexpr UInt32 kCount = (UInt32(1) << kJoinCountBits) - 1;
  return joinshape{((word >> kJoinCountAt) & kCount) + 1, (word >> kJoinOperationsAt) & kBits,
                   (word >> kJoinSpacedAt) & kBits};
}

// A put mayputplainly lets by: read straight from the tokens where it can be, else fully; a join
// read plainly keeps its shape for the next runs. Out of line, so that the other puts pay
// nothing for its room.
[[gnu::noinline]] short putplainly(hier* context, atom* atoms, const char* source, Handle variables) {
  if (short result = 0; plainputone(atoms, source, variables, &result)) return result;
  joinshape shape;
  short result = 0;
  const bool put = plainput<false>(context, atoms, source, variables, nullptr, &shape, &result);
  // A single operand stays with the readings above, which put it more cheaply.
  if (shape.count > 1 && atoms->slot == kPutShapePlain) atoms->slot = keptjoin(shape);
  if (put) return result;
  return putfully(context, atoms, source, variables, mayputmini(atoms));
}

// A join whose shape a run kept: read plainly through it where it can be, else fully.
[[gnu::noinline]] short putjoin(hier* context, atom* atoms, const char* source, Handle variables) {
  const joinshape known = joinkept(atoms->slot);
  joinshape shape;
  if (short result = 0; plainput<true>(context, atoms, source, variables, &known, &shape, &result)) return result;
  return putfully(context, atoms, source, variables, mayputmini(atoms));
}

[[gnu::always_inline]] inline putshape readputshape(const atom* atoms, const char* source) {
  std::string_view text;
  if (atoms[1].token == tkstring && atoms[2].token == tkafter && !statementends(atoms[3].token) &&
      statementends(atoms[4].token) && quoteview(atoms + 1, source, &text) && !text.empty()) {
    return kPutShapeLiteralAfter;
  }
  if (mayputplainly(atoms)) return kPutShapePlain;
  return mayputmini(atoms) ? kPutShapeFullMini : kPutShapeFull;
}

// `put "…" after w`: appended in place where it can be. Out of line, so that the other puts save
// none of the registers it needs.
[[gnu::noinline]] short putliteralafter(hier* context, atom* atoms, const char* source, Handle variables) {
  if (appendinplace(atoms + 3, source, variables, keptslots(memorylayer::liverecord(variables)),
                    literaltext(atoms + 1, source))) {
    return 0;
  }
  return putplainly(context, atoms, source, variables);
}

// A put's first run: its shape is read and kept, and it runs by it.
[[gnu::noinline]] short putfirstrun(hier* context, atom* atoms, const char* source, Handle variables) {
  atoms->slot = readputshape(atoms, source);
  return comput(context, atoms, source, variables);
}

// Any other plain put after: appended in place where it can be, as above.
[[gnu::noinline]] short putafter(hier* context, atom* atoms, const char* source, Handle variables) {
  if (appendoperand(atoms, source, variables)) return 0;
  return putplainly(context, atoms, source, variables);
}

}  // namespace

short comput(hier* context, atom* atoms, const char* source, Handle variables) {
  // The kept shapes of the commonest puts in loops are tested first, each in one test: a jump
  // table would cost every put more than these.
  const UInt32 kept = atoms->slot;
  if (kept == kPutShapeLiteralAfter) return putliteralafter(context, atoms, source, variables);
  if (kept == kPutShapeFull) return putfully(context, atoms, source, variables, false);
  if (kept >= kPutShapeJoin) return putjoin(context, atoms, source, variables);  // a join's kept shape
  switch (kept) {
    case kPutShapeUnread: return putfirstrun(context, atoms, source, variables);
    case kPutShapeFullMini: return putfully(context, atoms, source, variables, true);
    default:  // kPutShapePlain
      if (atoms[2].token == tkafter) return putafter(context, atoms, source, variables);
      return putplainly(context, atoms, source, variables);
  }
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
