// Operands read straight from the tokens.
#include "commands/plainoperands.h"

#include "platform/core/pstring.h"
#include "script/evalroutes.h"
#include "script/evaluator.h"
#include "values/conversions.h"
#include "values/fredtext.h"
#include "values/strings.h"

namespace {

// The text of a value made for an operand, copied into `scratch`; the value is disposed.
std::string_view scratchtext(fred* value, StringPtr scratch) {
  const std::string_view form = fredtextform(value, scratch);
  if (form.data() != reinterpret_cast<const char*>(scratch + 1)) SetPascal(scratch, form);
  disposfred(value);
  return PascalView(scratch);
}

}  // namespace

bool plaindigitsheld(const fred* value, double* number) {
  if (value->format < kFredHand) return false;
  // The full reading reads a text's first 255 bytes: a longer one is left to it.
  const std::string_view text = fredtextview(value);
  return text.size() <= 255 && plaindigits(text, number);
}

bool plainconstant(atom* token, StringPtr scratch, std::string_view* text) {
  if (evalhooks.constanttext != nullptr && evalhooks.constanttext(token, text)) return true;
  fred value{};
  long used = 0;
  if (evalhooks.constant == nullptr || evalhooks.constant(token, &used, &value) != 0) {
    disposfred(&value);
    return false;
  }
  *text = scratchtext(&value, scratch);
  return used == 1;
}

bool plainoperation(hier* context, atom* token, const char* source, Handle variables, StringPtr scratch,
                    std::string_view* text) {
  fred value{};
  long used = 0;
  if (factor(context, token, source, variables, &used, &value) != 0) {
    disposfred(&value);
    return false;
  }
  *text = scratchtext(&value, scratch);
  return used == kPlainOperationTokens && long(text->size()) < kFredInlineLimit;
}

