// The expression evaluator: operands, operators by precedence over the slot stack, and the fast
// path for a op b.
#include "script/evaluator.h"

#include <array>
#include <cstring>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/builtincall.h"
#include "script/chunkexpr.h"
#include "script/evalroutes.h"
#include "script/exprstack.h"
#include "script/hier.h"
#include "script/numberoperators.h"
#include "script/operators.h"
#include "script/plainvalues.h"
#include "script/referencetext.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/guardedalloc.h"
#include "values/stackcheck.h"
#include "values/strings.h"
#include "values/variables.h"

evalroutes evalhooks{};

namespace {

// Token numbers of the words the operand forms look for.

// Errors of this module.
constexpr short kErrNoObject = 2;
constexpr short kErrEndOfLine = 3;
constexpr short kErrCallNotClosed = 8;
constexpr short kErrUnknownWord = 16;
constexpr short kErrNoStack = 50;
constexpr short kErrNotClosed = 88;
constexpr short kErrTooDeep = 111;
// Answers when a service is not present.
constexpr short kErrNoSuchObject = 11;
constexpr short kErrNoConstant = 42;
constexpr short kErrNoProperty = 43;
constexpr short kErrWindowNotOpen = 79;

constexpr long kStackWanted = 32768;
// The trailer that stored scripts end with.
constexpr long kScriptTrailer = 24;

bool isin(SInt16 token, tokenrange range) { return intokenrange(token, range); }
bool isoperator(SInt16 token) { return isin(token, operatortokens); }
bool ismodifier(SInt16 token) { return isin(token, modifiertokens); }
bool isfieldword(const atom* t) {
  return t[0].token == tkfield || ((t[0].token == tkcard || t[0].token == tkbkgnd) && t[1].token == tkfield);
}
bool ismessageword(SInt16 token) { return token == tkmessage; }

// Gives up a value that failed to become a temporary: a variable's working copy still holds the
// variable's own text, which must not be disposed.
void abandon(fred* f) {
  if (f->fclass == kFredBound) {
    f->fclass = kFredReleased;
  } else {
    disposfred(f);
  }
}

// The token's text as a length-prefixed string: its cached name, else its bytes cut to 255.
void tokentext(const atom* t, const char* text, Str255 out) {
  if (t->name != nullptr) {
    pstrcpy(out, t->name);
    return;
  }
  const long length = t->length < 255 ? t->length : 255;
  out[0] = UInt8(length);
  if (length > 0) std::memcpy(out + 1, text + t->offset, size_t(length));
}

// Calls a phrase reader, or answers `missing` when its service is not present. The value is
// zeroed first and holds nothing after a failure.
[[gnu::always_inline]] inline short delegated(phrasereader reader, short missing, hier* h, atom* t, const char* text,
                                              Handle vars, long* count, fred* value) {
  *value = fred{};
  if (reader == nullptr) return missing;
  const short err = reader(h, t, text, vars, count, value);
  if (err != 0) disposfred(value);
  return err;
}

// delegated out of line.
short delegate(phrasereader reader, short missing, hier* h, atom* t, const char* text, Handle vars, long* count,
               fred* value) {
  return delegated(reader, missing, h, t, text, vars, count, value);
}

// delegate of the functions after `the`, the commonest phrase delegated: six arguments, none on the stack.
[[gnu::noinline]] short thefunction(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  return delegated(evalhooks.sysfun, kErrNotFunction, h, t, text, vars, count, value);
}

// The text of a reference, tokenized and read as an object source.
short sourcefromreference(hier* h, Handle reftext, Handle vars, fred* value) {
  return readreferencetext(reftext, [&](atom* tokens, const char* text) {
    long used = 1;
    return delegate(evalhooks.sourceobject, kErrNoSuchObject, h, tokens, text, vars, &used, value);
  });
}

short messagebox(fred* value) {
  const Handle text = evalhooks.messageboxtext ? evalhooks.messageboxtext() : nullptr;
  if (text == nullptr) return kErrNoSuchObject;
  return handtonewfred(text, value);
}

// The selected text of the field being edited; empty when none is being edited.
short selection(fred* value) {
  Handle text = nullptr;
  long start = 0;
  long end = 0;
  if (evalhooks.editedfield == nullptr || evalhooks.editedfield(&text, &start, &end) == 0 || text == nullptr) {
    return charstonewfred(nullptr, 0, value);
  }
  const long size = GetHandleSize(text);
  start = start < 0 ? 0 : (start > size ? size : start);
  end = end < start ? start : (end > size ? size : end);
  return charstonewfred(*text + start, end - start, value);
}

short sharedscript(fred* value) {
  const Handle script = evalhooks.sharedscript ? evalhooks.sharedscript() : nullptr;
  if (script == nullptr) return kErrNoObject;
  const long size = GetHandleSize(script) - kScriptTrailer;
  return charstonewfred(*script, size > 0 ? size : 0, value);
}

// Count of `message` [box | window].
long messagewords(const atom* t) { return t[1].token == tkbox || t[1].token == tkwindow ? 2 : 1; }

// there is [not] [a|an] object.
short thereis(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  long at = 2;
  const bool negated = t[at].token == tknot;
  if (negated) ++at;
  if (t[at].token == tkarticle) ++at;
  long used = 0;
  bool exists = false;
  if (evalhooks.objectexists != nullptr) exists = evalhooks.objectexists(h, t + at, text, vars, &used) == 0;
  *count = at + used;
  return booltonewfred(exists != negated, value);
}

// A number token read the first time: its text as written, and its number kept in the token.
[[gnu::noinline]] short firstnumberliteral(atom* t, const char* text, fred* value) {
  if (const short err = atomtonewfred(t, text, value)) return err;
  Str255 s;
  tokentext(t, text, s);
  double number = 0;
  if (stringtodouble(s, &number) == 0) {
    t->number = number;
    t->link = 0;
  }
  return 0;
}

// A number token: its text as written the first time, its kept number afterwards.
short numberliteral(atom* t, const char* text, fred* value) {
  if (t->link == 0) return doubletonewfred(t->number, value);
  return firstnumberliteral(t, text, value);
}

// The tokens of the call named at t through its closing parenthesis, or 0 when the line ends
// first. Counted once and kept in the name token.
long calllength(atom* t) {
  if (t->slot != 0) return t->slot;
  long at = 1;
  long nesting = 0;
  do {
    const SInt16 token = t[at].token;
    if (token == tkendofline || token == tkendoftext) return 0;
    if (token == tkleftparen) ++nesting;
    if (token == tkrightparen) --nesting;
    ++at;
  } while (nesting > 0);
  t->slot = UInt32(at);
  return at;
}

// The call named at t sent as a function call into the cleared value, which holds nothing again
// should it fail.
[[gnu::always_inline]] inline short sendcall(hier* h, atom* t, const char* text, Handle vars, fred* value) {
  const short err = evalhooks.sendmes(h, t, text, vars, value, 6);
  if (err != 0) disposfred(value);
  return err;
}

// fn(args) [via object].
short functioncall(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  const long at = calllength(t);
  if (at == 0) return kErrCallNotClosed;
  *count = at;
  *value = fred{};
  if (t[at].token == tkvia) {
    if (evalhooks.viacall == nullptr) return kErrWindowNotOpen;
    long used = 0;
    const short err = evalhooks.viacall(h, t, t + at + 1, text, vars, &used, value);
    if (err != 0) {
      disposfred(value);
      return err;
    }
    *count = at + 1 + used;
    return 0;
  }
  // A built-in that runs no statement is computed here, with none of a send's polls: the runner
  // makes them after the statement, and the calls of handlers inside its operands their own.
  if (levelfreebuiltin(t)) {
    const short err = builtinfunction(h, t, text, vars, value);
    if (err != 0) disposfred(value);
    return err;
  }
  if (evalhooks.sendmes == nullptr) return kErrNotFunction;
  return sendcall(h, t, text, vars, value);
}

// functioncall of a word of no vocabulary whose call was counted before and has no `via`: a
// handler's call, sent from the caller's frame. In line: the operand paths call handlers most.
[[gnu::always_inline]] inline short handlercall(hier* h, atom* t, const char* text, Handle vars, long* count,
                                                fred* value) {
  const long at = long(t->slot);
  if (at == 0 || t->token != tkunknown || t[at].token == tkvia || evalhooks.sendmes == nullptr) {
    return functioncall(h, t, text, vars, count, value);
  }
  *count = at;
  *value = fred{};
  return sendcall(h, t, text, vars, value);
}

short negated(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value, bool boolean) {
  fred operand{};
  long used = 0;
  if (const short err = factor(h, t + 1, text, vars, &used, &operand)) return err;
  *count = 1 + used;
  short err = 0;
  if (boolean) {
    SInt16 flag = 0;
    err = fredtobool(&operand, &flag);
    disposfred(&operand);
    if (err == 0) err = booltonewfred(!flag, value);
  } else {
    double number = 0;
    err = fredtodouble(&operand, &number);
    disposfred(&operand);
    if (err == 0) err = doubletonewfred(-number, value);
  }
  return err;
}

// The forms that begin with `the`.
short theform(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value, bool* matched) {
  *matched = true;
  const SInt16 next = t[1].token;
  if (ismessageword(next)) {
    *count = 1 + messagewords(t + 1);
    return messagebox(value);
  }
  if (next == tkselection) {
    *count = 2;
    return selection(value);
  }
  if ((next == tkunknown || next == tkvariable) && t[2].token == tkof) {
    return delegate(evalhooks.userprop, kErrNoProperty, h, t, text, vars, count, value);
  }
  if (isin(next, propertytokens)) return delegate(evalhooks.property, kErrNoProperty, h, t, text, vars, count, value);
  // controlKey is a command word that also names a function.
  if (isin(next, functiontokens) || next == tkcontrolkey) {
    return delegate(evalhooks.sysfun, kErrNotFunction, h, t, text, vars, count, value);
  }
  if (ismodifier(next) && (t[2].token == tkname || t[2].token == tkid)) {
    return delegate(evalhooks.property, kErrNoProperty, h, t, text, vars, count, value);
  }
  // The functions take every other word after a modifier: date and time, and 41 for the rest.
  if (ismodifier(next)) return delegate(evalhooks.sysfun, kErrNotFunction, h, t, text, vars, count, value);
  if (next == tksharedscript) {
    *count = 2;
    return sharedscript(value);
  }
  if (isin(next, ordinaltokens) && isin(t[2].token, chunktokens)) {
    *count = 1;
    return sourcechunk(h, t + 1, text, vars, count, value);
  }
  if (isin(next, ordinaltokens) && isfieldword(t + 2)) {
    long used = 1;
    const short err = delegate(evalhooks.sourceobject, kErrNoSuchObject, h, t + 1, text, vars, &used, value);
    if (err == 0) *count = 1 + used;
    return err;
  }
  *matched = false;
  return 0;
}

short wordfactor(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value);

short parenthesized(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value);

// A word of no vocabulary or a function word before a parenthesis: it takes none of the forms
// but the call.
inline bool startscall(const atom* t) {
  return (t[0].token == tkunknown || isin(t[0].token, functiontokens)) && t[1].token == tkleftparen;
}

// factor, its common forms tested in the caller's frame: a variable, a call by a word of no
// vocabulary or a function word, a number and an expression in parentheses.
[[gnu::always_inline]] inline short commonfactor(hier* h, atom* t, const char* text, Handle vars, long* count,
                                                 fred* value) {
  *count = 1;
  const SInt16 token = t[0].token;
  if (token == tkvariable) return fastfindvars(t, text, vars, value);
  if (token == tkleftparen) return parenthesized(h, t, text, vars, count, value);
  if (startscall(t)) return handlercall(h, t, text, vars, count, value);
  if (token == tknumber) return numberliteral(t, text, value);
  // `the length of x`: the commonest form after `the`, which no form tested before it takes.
  if (token == tkthe && isin(t[1].token, functiontokens)) return thefunction(h, t, text, vars, count, value);
  return wordfactor(h, t, text, vars, count, value);
}

// Pushes a slot above the depth; false when the stack is full.
bool pushslot(SInt16 token, const fred& value) {
  if (mainglobals.exprdepth >= kExprSlots - 1) return false;
  exprslot& slot = exprslots()[++mainglobals.exprdepth];
  slot.token = token;
  slot.value = value;
  return true;
}

// Pushes an operator's slot, which holds no value, above the depth; false when the stack is full.
bool pushoperator(SInt16 token) {
  if (mainglobals.exprdepth >= kExprSlots - 1) return false;
  exprslot& slot = exprslots()[++mainglobals.exprdepth];
  slot.token = token;
  slot.value.fclass = kFredReleased;
  return true;
}

// Releases the slots above `entry` and restores the depth.
void clearslots(SInt16 entry) {
  exprslot* slots = exprslots();
  for (SInt16 i = SInt16(entry + 1); i <= mainglobals.exprdepth; ++i) {
    if (slots[i].value.fclass != kFredReleased) disposfred(&slots[i].value);
  }
  mainglobals.exprdepth = entry;
}

// Reads an operator at the tokens, forming the compound operators; *used is its token count. In
// line: most operators are one token, told by two comparisons.
[[gnu::always_inline]] inline SInt16 readoperator(const atom* t, long* used) {
  SInt16 op = t[0].token;
  *used = 1;
  if (op == tkis) {
    if (t[1].token == tknot) {
      op = tkisnot;
      *used = 2;
      if (t[2].token == tkof) {
        op = tkisnotin;
        *used = 3;
      } else if (t[2].token == tkwithin) {
        op = tknotwithin;
        *used = 3;
      }
    } else if (t[1].token == tkof) {
      op = tkisin;
      *used = 2;
    } else if (t[1].token == tkwithin) {
      op = tkiswithin;
      *used = 2;
    }
  } else if ((op == tkstarts || op == tkends) && t[1].token == tkwith) {
    *used = 2;
  }
  return op;
}

// Applies the operators of the slots above `entry` by precedence; the result is left in the
// first operand slot.
short reduce(SInt16 entry) {
  exprslot* slots = exprslots();
  struct pending {
    short precedence;
    SInt16 token;
  };
  // Filled before they are read; left uninitialised, as clearing them would cost more than the work.
  std::array<pending, kExprSlots> ops;
  std::array<SInt16, kExprSlots> operands;
  int opcount = 0;
  int operandcount = 0;
  auto apply = [&]() -> short {
    const SInt16 right = operands[size_t(--operandcount)];
    const SInt16 left = operands[size_t(operandcount - 1)];
    const short err = operate(&slots[left].value, ops[size_t(--opcount)].token, &slots[right].value);
    disposfred(&slots[right].value);
    return err;
  };
  operands[size_t(operandcount++)] = SInt16(entry + 1);
  for (SInt16 i = SInt16(entry + 2); i < mainglobals.exprdepth; i = SInt16(i + 2)) {
    const SInt16 token = slots[i].token;
    const short p = operatorprecedence(token);
    while (opcount > 0 && appliesbefore(ops[size_t(opcount - 1)].precedence, p)) {
      if (const short err = apply()) return err;
    }
    ops[size_t(opcount++)] = {p, token};
    operands[size_t(operandcount++)] = SInt16(i + 1);
  }
  while (opcount > 0) {
    if (const short err = apply()) return err;
  }
  return 0;
}

// An operand of the operator path read by commonfactor into a cleared value. The commonest operands
// of this path need no clearing: a variable's value is copied whole, and a call clears its own.
[[gnu::always_inline]] inline short operatorfactor(hier* h, atom* t, const char* text, Handle vars, long* used,
                                                   fred* value) {
  if (t->token == tkvariable) {
    *used = 1;
    return fastfindvars(t, text, vars, value);
  }
  if (startscall(t)) return handlercall(h, t, text, vars, used, value);
  *value = fred{};
  return commonfactor(h, t, text, vars, used, value);
}

// An operand after an operator: a factor made a temporary. In line: the operator path reads one
// after every operator.
[[gnu::always_inline]] inline short operandat(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  if (const short err = operatorfactor(h, t, text, vars, used, value)) return err;
  if (copyfred(value) != 0) {
    abandon(value);
    return kErrNoMemory;
  }
  return 0;
}

// The last operator of an expression applied to a right operand of one plain token, without its
// slot; *used is 1. False, with nothing changed, where operateplain does not apply.
[[gnu::always_inline]] inline bool plainlastoperand(fred* left, SInt16 op, atom* t, const char* text, Handle vars,
                                                   long* used) {
  if (!isnumberoperator(op) || (t->token != tknumber && t->token != tkvariable) || isoperator(t[1].token)) {
    return false;
  }
  double y = 0;
  if (!plainnumberat(t, text, vars, &y) || !operateplain(left, op, y)) return false;
  *used = 1;
  return true;
}

// The most operands a chain of plain arithmetic is read for; a longer one takes the operator path.
constexpr int kChainOperands = 8;

// The operand of a plain chain after its operator at t[*at], read in place; *at moves past it and
// *count counts it. False where it is not plain or the chain would be longer than kChainOperands.
[[gnu::always_inline]] inline bool nextchainoperand(atom* t, const char* text, const memorylayer::blockrecord* table,
                                                   long* at, int* count, double* out) {
  atom* operand = t + *at + 1;
  if (*count == kChainOperands || (operand->token != tknumber && operand->token != tkvariable)) return false;
  if (!plainnumberat(operand, text, table, out)) return false;
  ++*count;
  *at += 2;
  return true;
}

// plainchain for a chain with a power: its numbers read first, then applied by precedence as
// reduce applies them to the slots. Out of line: the one pass for the other chains keeps its
// numbers in registers.
[[gnu::noinline]] bool plainchainbyprecedence(double x, atom* t, const char* text,
                                            const memorylayer::blockrecord* table, long* used, double* result) {
  std::array<double, kChainOperands> operands;
  std::array<SInt16, kChainOperands> ops;
  operands[0] = x;
  int count = 1;
  long at = 0;
  for (; isoperator(t[at].token); at += 2, ++count) {
    atom* operand = t + at + 1;
    if (count == kChainOperands || !isarithmetic(t[at].token)) return false;
    if (operand->token != tknumber && operand->token != tkvariable) return false;
    if (!plainnumberat(operand, text, table, &operands[size_t(count)])) return false;
    ops[size_t(count - 1)] = t[at].token;
  }
  // The operator path pushes the first operand, then an operator and an operand for each operator.
  if (mainglobals.exprdepth + 2 * count > kExprSlots) return false;
  std::array<short, kChainOperands> pending;  // the precedences of the operators waiting
  std::array<SInt16, kChainOperands> waiting;
  int opcount = 0;
  int operandcount = 1;
  auto apply = [&]() {
    --operandcount;
    operands[size_t(operandcount - 1)] =
        arithmeticresult(waiting[size_t(--opcount)], operands[size_t(operandcount - 1)], operands[size_t(operandcount)]);
  };
  for (int i = 0; i < count - 1; ++i) {
    const short p = operatorprecedence(ops[size_t(i)]);
    while (opcount > 0 && appliesbefore(pending[size_t(opcount - 1)], p)) apply();
    pending[size_t(opcount)] = p;
    waiting[size_t(opcount++)] = ops[size_t(i)];
    operands[size_t(operandcount++)] = operands[size_t(i + 1)];
  }
  while (opcount > 0) apply();
  *result = operands[0];
  *used = at;
  return true;
}

// A chain of arithmetic operators over plain operands, `a + b * c`, whose first operand's number is
// x and whose first operator is at t: applied in one pass as reduce applies it to the slots
// (products, then sums, each from the left; a chain with a power by precedence), and left in *result;
// *used counts its tokens from t. The numbers are read in place and nothing is written until the
// chain is read: false where an operand is not plain, an operator is not arithmetic, the chain is
// longer than kChainOperands or its slots would not fit the stack (the operator path then answers
// 111). Out of line: plainexpression, which reads the shorter forms in line, keeps its registers.
[[gnu::noinline]] bool plainchain(double x, atom* t, const char* text, const memorylayer::blockrecord* table,
                                  long* used, double* result) {
  int count = 1;
  long at = 0;  // the operator after the operand just read
  double sum = 0;
  SInt16 sumop = 0;  // the sum's operator waiting for its right operand; 0 before the first
  double product = 0;
  SInt16 productop = 0;
  double operand = x;
  for (;;) {
    if (t[at].token == tkpower) return plainchainbyprecedence(x, t, text, table, used, result);
    product = productop != 0 ? arithmeticresult(productop, product, operand) : operand;
    const SInt16 op = t[at].token;
    if (op == tkmult || op == tkdivide || op == tkdiv || op == tkmod) {
      productop = op;
      if (!nextchainoperand(t, text, table, &at, &count, &operand)) return false;
      continue;
    }
    sum = sumop != 0 ? arithmeticresult(sumop, sum, product) : product;
    productop = 0;
    if (op == tkplus || op == tkminus) {
      sumop = op;
      if (!nextchainoperand(t, text, table, &at, &count, &operand)) return false;
      continue;
    }
    if (isoperator(op)) return false;
    break;
  }
  // The operator path pushes the first operand, then an operator and an operand for each operator.
  if (mainglobals.exprdepth + 2 * count > kExprSlots) return false;
  *result = sum;
  *used = at;
  return true;
}

// plainchain for a chain of two operators up to the expression's end, neither a power, `a + b * c`:
// the second applied first where it binds tighter, as reduce would apply them. Its own form: the
// commonest chain, read with no loop. The operand after the first operator is a number or a
// variable: plainexpression saw it.
[[gnu::always_inline]] inline bool plaintwooperators(double x, atom* t, const char* text,
                                                     const memorylayer::blockrecord* table, double* result) {
  const SInt16 first = t[0].token;
  const SInt16 second = t[2].token;
  if (!isarithmetic(first) || !isarithmetic(second) || first == tkpower || second == tkpower ||
      isoperator(t[4].token) || (t[3].token != tknumber && t[3].token != tkvariable)) {
    return false;
  }
  // The operator path pushes the first operand, then an operator and an operand for each operator.
  double y = 0;
  double z = 0;
  if (mainglobals.exprdepth + 6 > kExprSlots || !plainnumberat(t + 1, text, table, &y) ||
      !plainnumberat(t + 3, text, table, &z)) {
    return false;
  }
  *result = operatorprecedence(second) > operatorprecedence(first)
                ? arithmeticresult(first, x, arithmeticresult(second, y, z))
                : arithmeticresult(second, arithmeticresult(first, x, y), z);
  return true;
}

// An operator expression over plain operands, read from their numbers where they lie (the table's
// block found once) into a new temporary: `a op b` of a number operator, or a chain of arithmetic,
// up to the expression's end. The operator path would answer the same from copies of the operands.
// False for any other expression, with nothing made.
bool plainnumbers(atom* t, const char* text, Handle vars, long* count, fred* value) {
  const memorylayer::blockrecord* table = memorylayer::liverecord(vars);  // reading moves nothing
  double x = 0;
  if (!plainnumberat(t, text, table, &x)) return false;
  // As plainlastoperand applies it, with no slot for the right operand.
  if (!isoperator(t[3].token)) return plainpairvalue(x, t, text, table, count, value);
  long used = 0;
  double result = 0;
  if (plaintwooperators(x, t + 1, text, table, &result)) {
    used = 4;
  } else if (!plainchain(x, t + 1, text, table, &used, &result)) {
    return false;
  }
  *count = 1 + used;
  return doubletonewfred(result, value) == 0;
}

}  // namespace

bool plainpairargument(atom* t, const char* text, Handle vars, long* count, fred* value) {
  if ((t->token != tknumber && t->token != tkvariable) || (t[2].token != tknumber && t[2].token != tkvariable) ||
      isoperator(t[3].token) || !plainslotroom()) {
    return false;
  }
  const memorylayer::blockrecord* table = memorylayer::liverecord(vars);  // found once for both operands
  double x = 0;
  return plainnumberat(t, text, table, &x) && plainpairvalue(x, t, text, table, count, value);
}

namespace {

// expression's checks before the forms that may recurse: the stack, the slot depth, the line's end
// and the slot block; 0 or the error.
[[gnu::always_inline]] inline short expressionroom(const atom* t) {
  if (nostack(kStackWanted)) return kErrNoStack;
  if (mainglobals.exprdepth > kExprSlots - 2) return kErrTooDeep;
  if (t[0].token == tkendofline) return kErrEndOfLine;
  if (exprslots() == nullptr) return kErrNoMemory;
  return 0;
}

// expression past its checks and its plain forms.
[[gnu::noinline]] short operatorexpression(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value);

// A word that names nothing, where an expression begins: its own text, counted among the unquoted
// words.
short unquotedword(atom* t, const char* text, long* count, fred* value) {
  *count = 1;
  ++mainglobals.unquotedwords;
  const short err = atomtonewfred(t, text, value);
  if (err != 0) *value = fred{};
  return err;
}

// Whether the call that starts the expression, as commonfactor takes it, is the whole expression:
// closed, with no `via` and no operator after its parenthesis.
bool lonecall(atom* t) {
  const long at = calllength(t);
  return at != 0 && t[at].token != tkvia && !isoperator(t[at].token);
}

// The first operand of an expression after its factor answered err, made a temporary; *count is
// its `used` tokens. A word that names nothing becomes its own text and ends the expression
// (*ended); after a failure *value holds nothing.
short firstoperand(short err, atom* t, const char* text, long used, long* count, fred* value, bool* ended) {
  *ended = err == kErrUnknownWord;
  if (*ended) return unquotedword(t, text, count, value);
  if (err != 0) {
    *value = fred{};  // a factor that failed owns nothing
    return err;
  }
  if (copyfred(value) != 0) {
    abandon(value);
    *value = fred{};
    return kErrNoMemory;
  }
  *count = used;
  return 0;
}

// The lone call's value made a temporary as operatorexpression makes its first operand, without
// the operator path's frame.
[[gnu::noinline]] short lonecallvalue(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  *count = 0;
  long used = 0;
  const short err = functioncall(h, t, text, vars, &used, value);
  bool ended = false;
  return firstoperand(err, t, text, used, count, value, &ended);
}

}  // namespace

namespace {

// The operator path past expression's checks, for an expression no plain form took.
[[gnu::always_inline]] inline short checkedoperatorexpression(hier* h, atom* t, const char* text, Handle vars,
                                                              long* count, fred* value) {
  if (const short err = expressionroom(t)) return err;
  return operatorexpression(h, t, text, vars, count, value);
}

// An expression of one plain operand, up to its end: made in place, else by the operator path.
[[gnu::noinline]] short plainoperandexpression(hier* h, atom* t, const char* text, Handle vars, long* count,
                                               fred* value) {
  if (plainslotroom() && plainoperandvalue(t, text, vars, value)) {
    *count = 1;
    return 0;
  }
  return checkedoperatorexpression(h, t, text, vars, count, value);
}

// An expression whose first operator has a number or a variable on either side: made from their
// numbers where it is `a op b` or a chain of arithmetic over plain operands, else by the operator path.
[[gnu::noinline]] short plainoperatorexpression(hier* h, atom* t, const char* text, Handle vars, long* count,
                                                fred* value) {
  if (plainslotroom() && plainnumbers(t, text, vars, count, value)) return 0;
  return checkedoperatorexpression(h, t, text, vars, count, value);
}

// expression of a first token that is a number or a variable: the plain forms, each in its own
// frame, else the operator path. `x + f(y)` is told before its left operand is read only to be read
// again by the operator path, and takes that path with no frame of the plain forms.
[[gnu::noinline]] short plainfirstexpression(hier* h, atom* t, const char* text, Handle vars, long* count,
                                             fred* value) {
  if (!isoperator(t[1].token)) return plainoperandexpression(h, t, text, vars, count, value);
  if (t[2].token == tknumber || t[2].token == tkvariable) {
    return plainoperatorexpression(h, t, text, vars, count, value);
  }
  return checkedoperatorexpression(h, t, text, vars, count, value);
}

}  // namespace

// The left operand is made in *value itself, which holds nothing again after a failure.
[[gnu::noclone]] short expression(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  // The first token tells which short form may apply: a call is recognised once. Each way ends in a
  // tail call, so that this frame saves no registers for the plain forms' work.
  if (t->token == tknumber || t->token == tkvariable) return plainfirstexpression(h, t, text, vars, count, value);
  if (const short err = expressionroom(t)) return err;
  if (startscall(t) && lonecall(t)) return lonecallvalue(h, t, text, vars, count, value);
  return operatorexpression(h, t, text, vars, count, value);
}

namespace {

short operatorexpression(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  *count = 0;
  // Gives up the left operand: *value is left holding nothing, as before it was made.
  auto fail = [value](short err) {
    disposfred(value);
    *value = fred{};
    return err;
  };
  long used = 0;
  short err = operatorfactor(h, t, text, vars, &used, value);
  bool ended = false;
  if (err = firstoperand(err, t, text, used, count, value, &ended); err != 0 || ended) return err;
  if (!isoperator(t[*count].token)) return 0;
  // The left operand and the operator take two slots while the right operand is evaluated; they
  // are written to the stack only when more operators follow.
  const SInt16 entry = mainglobals.exprdepth;
  if (entry >= kExprSlots - 2) return fail(kErrTooDeep);
  long opwords = 0;
  SInt16 op = readoperator(t + *count, &opwords);
  *count += opwords;
  // The commonest expression, `a op b` of numbers, needs no slot for b.
  if (entry + 2 < kExprSlots - 1 && plainlastoperand(value, op, t + *count, text, vars, &used)) {
    *count += used;
    return 0;
  }
  mainglobals.exprdepth = SInt16(entry + 2);
  fred right;  // made by operandat, which clears it first
  err = operandat(h, t + *count, text, vars, &used, &right);
  mainglobals.exprdepth = entry;
  if (err != 0) return fail(err);
  *count += used;
  if (!isoperator(t[*count].token)) {
    // One operator: applied at once, where its right operand's slot would be the third. A right
    // operand held as a number, as a call's value mostly is, takes the plain operators.
    double y = 0;
    if (entry + 2 >= kExprSlots - 1) {
      err = kErrTooDeep;
    } else if (!isnumberoperator(op) || right.texthand != nullptr || !heldnumber(&right, &y) ||
               !operateplain(value, op, y)) {
      err = operate(value, op, &right);
    }
    disposfred(&right);
    return err != 0 ? fail(err) : 0;
  }
  pushslot(0, *value);  // both fit: the depth was checked above
  *value = fred{};      // the slot owns the left operand now
  pushoperator(op);
  if (!pushslot(0, right)) {
    disposfred(&right);
    clearslots(entry);
    return kErrTooDeep;
  }
  while (isoperator(t[*count].token)) {
    op = readoperator(t + *count, &opwords);
    *count += opwords;
    if (!pushoperator(op)) {
      clearslots(entry);
      return kErrTooDeep;
    }
    err = operandat(h, t + *count, text, vars, &used, &right);
    if (err != 0) {
      clearslots(entry);
      return err;
    }
    *count += used;
    if (!pushslot(0, right)) {
      disposfred(&right);
      clearslots(entry);
      return kErrTooDeep;
    }
  }
  err = reduce(entry);
  if (err != 0) {
    clearslots(entry);
    return err;
  }
  // reduce released every operand but the first, which is the result: no slot is left to clear.
  exprslot& first = exprslots()[entry + 1];
  *value = first.value;
  first.value.fclass = kFredReleased;
  mainglobals.exprdepth = entry;
  return 0;
}

}  // namespace

short factor(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  return commonfactor(h, t, text, vars, count, value);
}

namespace {

// `( expression )`.
short parenthesized(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  long used = 0;
  if (const short err = expression(h, t + 1, text, vars, &used, value)) return err;
  if (t[1 + used].token != tkrightparen) {
    disposfred(value);
    return kErrNotClosed;
  }
  *count = used + 2;
  return 0;
}

// The factors other than commonfactor's; *count is 1.
[[gnu::noinline]] short wordfactor(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  const SInt16 token = t[0].token;
  const SInt16 next = t[1].token;
  // `the` starts none of the forms tested before its own, the commonest of them.
  if (token == tkthe) {
    bool matched = false;
    const short err = theform(h, t, text, vars, count, value, &matched);
    if (matched) return err;
  }
  if (token == tkminus) return negated(h, t, text, vars, count, value, false);
  if (token == tknot) return negated(h, t, text, vars, count, value, true);
  if (token == tkthere && next == tkis) return thereis(h, t, text, vars, count, value);
  if (isin(token, constanttokens)) {
    *value = fred{};
    return evalhooks.constant ? evalhooks.constant(t, count, value) : kErrNoConstant;
  }
  if (token == tkstring) return quotetonewfred(t, text, value);
  if (isin(token, chunktokens) || (isin(token, ordinaltokens) && isin(next, chunktokens))) {
    *count = 0;
    return sourcechunk(h, t, text, vars, count, value);
  }
  if (isfieldword(t) || (isin(token, ordinaltokens) && isfieldword(t + 1))) {
    return delegate(evalhooks.sourceobject, kErrNoSuchObject, h, t, text, vars, count, value);
  }
  if (ismessageword(token)) {
    *count = messagewords(t);
    return messagebox(value);
  }
  if (token == tkselection) return selection(value);
  if (isin(token, propertytokens) && next == tkof) {
    return delegate(evalhooks.property, kErrNoProperty, h, t, text, vars, count, value);
  }
  // A function word directly before a noun is a call that lacks its parenthesis: the function's
  // own check answers it (49). Elsewhere a bare function word keeps its meaning as a word.
  if (isin(token, functiontokens) && (next == tkof || isin(next, nountokens))) {
    return delegate(evalhooks.sysfun, kErrNotFunction, h, t, text, vars, count, value);
  }
  if (ismodifier(token) && (next == tkname || next == tkid)) {
    return delegate(evalhooks.property, kErrNoProperty, h, t, text, vars, count, value);
  }
  if (next == tkleftparen && (token == tkunknown || token > operatortokens.first - 1)) {
    return functioncall(h, t, text, vars, count, value);
  }
  if (token == tkme && h != nullptr && h->kind == 2) return sourcefromreference(h, h->reftext, vars, value);
  if (token == tktarget) {
    const short err = sourcefromreference(h, mainglobals.targettext, vars, value);
    if (err == 0 || err == kErrNoMemory) return err;
    return mainglobals.targettext ? handtonewfred(mainglobals.targettext, value) : charstonewfred(nullptr, 0, value);
  }
  if (vars == nullptr) return 0;
  varentry entry{};
  if (const short err = findvars(t, text, vars, &entry)) return err;
  *value = *reinterpret_cast<fred*>(*entry.value);
  return 0;
}

}  // namespace

short anyfact(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  const short err = factor(h, t, text, vars, count, value);
  if (err != kErrUnknownWord) return err;
  *count = 1;
  return atomtonewfred(t, text, value);
}

short miniexpression(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  (void)h;
  auto simple = [](SInt16 token) { return token == tknumber || token == tkvariable; };
  const SInt16 op = t[1].token;
  if (!simple(t[0].token) || !simple(t[2].token) || (op != tkplus && op != tkminus && op != tkmult && op != tkdivide)) {
    return 1;
  }
  auto operand = [&](atom* a, double* out) -> short {
    if (a->token == tknumber) {
      if (a->link == 0) {
        *out = a->number;
        return 0;
      }
      Str255 s;
      tokentext(a, text, s);
      if (const short err = stringtodouble(s, out)) return err;
      a->number = *out;
      a->link = 0;
      return 0;
    }
    fred v{};
    if (const short err = fastfindvars(a, text, vars, &v)) return err;
    const short err = fredtodouble(&v, out);
    disposfred(&v);
    return err;
  };
  double x = 0;
  double y = 0;
  if (const short err = operand(t, &x)) return err;
  if (const short err = operand(t + 2, &y)) return err;
  double r = 0;
  switch (op) {
    case tkplus: r = x + y; break;
    case tkminus: r = x - y; break;
    case tkmult: r = x * y; break;
    default: r = x / y; break;
  }
  *count += 3;
  return doubletonewfred(r, value);
}

short isfieldcont(const atom* t) { return isfieldword(t) ? 1 : 0; }
