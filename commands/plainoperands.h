// Operands the value commands read straight from the tokens when they need no evaluation: the
// fast paths of add, subtract, multiply, divide and put, which end as the full readings would.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"
#include "script/atom.h"
#include "script/exprstack.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/stackcheck.h"
#include "values/strings.h"
#include "values/variables.h"

struct hier;

// The reads every plain statement makes are in line: each is a few tests, cheaper than a call.

// Whether the full reading of an expression of `operands` operands would go past the evaluator's
// own checks (stack room, slot depth, the slot block): a fast path taken there would hide their
// errors.
inline bool plainroom(Handle variables, long operands = 1) {
  constexpr long kStackWanted = 32768;  // as the evaluator asks before reading an operand
  // Each operand after the first takes two more slots (its operator and itself).
  return variables != nullptr && mainglobals.exprdepth <= kExprSlots - 2 * operands && exprslots() != nullptr &&
         stackroomknown(kStackWanted);
}
// The own record of the variable a variable token names; null for any other token.
inline fred* plainvariable(atom* token, const char* source, Handle variables) {
  if (token->token != tkvariable || variables == nullptr) return nullptr;
  return variablevalue(token, source, variables);
}
// The same in a table whose block a statement found once for all its variables (null: no table).
inline fred* plainvariable(atom* token, const char* source, const memorylayer::blockrecord* table) {
  return token->token == tkvariable ? variablevalue(token, source, table) : nullptr;
}
// A table read through the kept slots of its tokens alone, with no search and no call: a reading
// that takes it gives up, to one that searches, wherever a slot does not answer, and while any
// text has a gap (a lookup would close it).
struct keptslots {
  explicit keptslots(const memorylayer::blockrecord* table)
      : block(textgaps::open == 0 ? table : nullptr), state(block != nullptr ? slotstate(*block) : 0) {}
  const memorylayer::blockrecord* block;
  UInt64 state;  // the table's, read once for every variable of the statement
};
inline fred* plainvariable(atom* token, const char*, const keptslots& table) {
  if (token->token != tkvariable || table.block == nullptr || token->slottable != table.state) return nullptr;
  const varentry& entry = reinterpret_cast<const varentry*>(table.block->data)[token->slot];
  return entry.key == UInt32(token->link) ? reinterpret_cast<fred*>(*entry.value) : nullptr;
}
// The own record of the variable a variable token names, when it holds a number; null otherwise.
template <typename Table>
inline fred* plainnumbervariable(atom* token, const char* source, Table variables) {
  fred* value = plainvariable(token, source, variables);
  return value != nullptr && holdsnumber(value) ? value : nullptr;
}
// A number literal already converted, or a variable holding a number.
template <typename Table>
inline bool plainnumber(atom* token, const char* source, Table variables, double* number) {
  if (token->token == tknumber && token->link == 0) {
    *number = token->number;
    return true;
  }
  const fred* value = plainvariable(token, source, variables);
  return value != nullptr && heldnumber(value, number);
}
// The number a variable's record holding a text of plain digits (a chunk taken from a text, say)
// reads as, as the full reading reads it; false for any other record.
bool plaindigitsheld(const fred* value, double* number);
// plainnumber, or a variable holding such digits, looked up once for either reading.
template <typename Table>
inline bool plainnumberordigits(atom* token, const char* source, Table variables, double* number) {
  if (token->token == tknumber && token->link == 0) {
    *number = token->number;
    return true;
  }
  const fred* value = plainvariable(token, source, variables);
  return value != nullptr && (heldnumber(value, number) || plaindigitsheld(value, number));
}

// A constant's text as the evaluator reads it, copied into `scratch`; false where the evaluator
// would answer an error.
bool plainconstant(atom* token, StringPtr scratch, std::string_view* text);
// The text of an operand read with no value made, as the full reading would make it text: a
// quoted literal closed by its quote or a variable holding text, where it lies; a constant, or a
// variable holding a number, boolean or up/down value, written into `scratch`. False for any other
// operand, and for a number whose text would need a handle of its own.
template <typename Table>
[[gnu::always_inline]] inline bool plaintext(atom* token, const char* source, Table variables, StringPtr scratch,
                                             std::string_view* text) {
  if (token->token == tkstring) return quoteview(token, source, text);  // unclosed: the full reading's 58
  if (intokenrange(token->token, constanttokens)) return plainconstant(token, scratch, text);
  const fred* value = plainvariable(token, source, variables);
  if (value == nullptr || value->format > kFredInline) return false;
  if (value->format >= kFredHand) {
    *text = fredtextview(value);
    return true;
  }
  *text = fredtextform(value, scratch);
  return long(text->size()) < kFredInlineLimit;
}
// `( a op b )`: an arithmetic operator between two numbers or variables in parentheses, which
// the evaluator reads with no call and no change to any value.
constexpr long kPlainOperationTokens = 5;
inline bool isplainoperation(const atom* token) {
  auto word = [](SInt16 t) { return t == tknumber || t == tkvariable; };
  const SInt16 op = token[2].token;
  return token[0].token == tkleftparen && word(token[1].token) && (op == tkminus || (op >= tkpower && op <= tkplus)) &&
         word(token[3].token) && token[4].token == tkrightparen;
}
// The text of such an operation read by the evaluator, written into `scratch`. False where the
// evaluator answers an error (left to the full reading to answer) and for a text that would need
// a handle of its own.
bool plainoperation(hier* context, atom* token, const char* source, Handle variables, StringPtr scratch,
                    std::string_view* text);
// The own record of the variable a variable token names (null when there is none), whose value
// is text in its handle: the container a put before or after edits in place.
template <typename Table>
inline fred* plaintextvariable(atom* token, const char* source, Table variables) {
  fred* value = plainvariable(token, source, variables);
  if (value == nullptr || value->format != kFredHand || value->texthand == nullptr) return nullptr;
  return value;
}
