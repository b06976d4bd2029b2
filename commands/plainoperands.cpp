// Operands read straight from the tokens.
#include "commands/plainoperands.h"

#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/evalservices.h"
#include "script/exprstack.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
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

// A constant as the evaluator reads it, its text copied into `scratch`; false where the evaluator
// would answer an error.
bool plainconstant(atom* token, StringPtr scratch, std::string_view* text) {
  fred value{};
  long used = 0;
  if (evalhooks.constant == nullptr || evalhooks.constant(token, &used, &value) != 0) {
    disposfred(&value);
    return false;
  }
  const std::string_view form = fredtextform(&value, scratch);
  if (form.data() != reinterpret_cast<const char*>(scratch + 1)) SetPascal(scratch, form);
  disposfred(&value);
  *text = PascalView(scratch);
  return used == 1;
}

}  // namespace

bool plainroom(Handle variables, long operands) {
  // Each operand after the first takes two more slots (its operator and itself).
  return variables != nullptr && mainglobals.exprdepth <= kExprSlots - 2 * operands && exprslots() != nullptr &&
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

bool plaintext(atom* token, const char* source, Handle variables, StringPtr scratch, std::string_view* text) {
  if (token->token == tkstring) return quoteview(token, source, text);  // unclosed: the full reading's 58
  if (intokenrange(token->token, constanttokens)) return plainconstant(token, scratch, text);
  const fred* value = variable(token, source, variables);
  if (value == nullptr || value->format > kFredInline) return false;
  *text = fredtextform(value, scratch);
  return value->format >= kFredHand || long(text->size()) < kFredInlineLimit;
}

fred* plaintextvariable(atom* token, const char* source, Handle variables) {
  fred* value = variable(token, source, variables);
  if (value == nullptr || value->format != kFredHand || value->texthand == nullptr) return nullptr;
  return value;
}
