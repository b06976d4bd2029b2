// Operands read straight from the tokens.
#include "commands/plainoperands.h"

#include "script/atom.h"
#include "script/exprstack.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/stackcheck.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

constexpr long kStackWanted = 32768;  // as the evaluator asks before reading an operand

fred* variable(atom* token, const char* source, Handle variables) {
  if (token->token != tkvariable || variables == nullptr) return nullptr;
  return variablevalue(token, source, variables);
}

}  // namespace

bool plainroom(Handle variables) {
  return variables != nullptr && mainglobals.exprdepth <= kExprSlots - 2 && exprslots() != nullptr &&
         nostack(kStackWanted) == 0;
}

bool plainnumber(atom* token, const char* source, Handle variables, double* number) {
  if (token->token == tknumber && token->link == 0) {
    *number = token->number;
    return true;
  }
  const fred* value = plainnumbervariable(token, source, variables);
  if (value == nullptr) return false;
  *number = numberheld(value);
  return true;
}

double numberheld(const fred* value) { return value->format == kFredDouble ? value->real : value->number; }

fred* plainnumbervariable(atom* token, const char* source, Handle variables) {
  fred* value = variable(token, source, variables);
  return value != nullptr && (value->format == kFredDouble || value->format == kFredLong) ? value : nullptr;
}

bool plaintext(atom* token, const char* source, Handle variables, std::string_view* text) {
  if (token->token == tkstring) return quoteview(token, source, text);  // unclosed: the full reading's 58
  const fred* value = variable(token, source, variables);
  if (value == nullptr || (value->format != kFredInline && value->format != kFredHand)) return false;
  *text = fredtextview(value);
  return true;
}

fred* plaintextvariable(atom* token, const char* source, Handle variables) {
  fred* value = variable(token, source, variables);
  if (value == nullptr || value->format != kFredHand || value->texthand == nullptr) return nullptr;
  return value;
}
