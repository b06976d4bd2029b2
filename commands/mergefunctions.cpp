// Text functions: replace, merge and errorText.
#include "commands/mergefunctions.h"

#include <cstring>
#include <string>
#include <string_view>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/paramtext.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/stackcheck.h"
#include "values/strings.h"

namespace {

constexpr short kScriptErrorTexts = 1002;
// Stack a nested template needs before it may expand another level.
constexpr SInt64 kTemplateStack = 32768;

// The value's text; 37 when it cannot be made text.
short textof(fred* f, std::string* out) {
  if (const short err = formatfred(f, kFredHand)) return err;
  *out = std::string(fredtextview(f));
  return 0;
}

short textvalue(std::string_view text, fred* value) {
  return adopttexthand(guardedptrtohand(text.data(), Size(text.size())), value);
}

// The text between the brackets as one expression: its value's text when it evaluates and uses
// every token.
bool evaluatetemplate(std::string_view inner, hier* h, Handle vars, std::string* out) {
  Handle source = guardedptrtohand(inner.data(), Size(inner.size()));
  if (source == nullptr) return false;
  Handle tokens = nullptr;
  bool ok = false;
  if (tokenize(source, &tokens) == 0) {
    fred value{};
    long used = 0;
    if (expression(h, atoms(tokens), *source, vars, &used, &value) == 0) {
      const SInt16 next = atoms(tokens)[used].token;
      ok = (next == tkendofline || next == tkendoftext) && textof(&value, out) == 0;
      disposfred(&value);
    }
  }
  DisposeHandle(tokens);
  DisposeHandle(source);
  return ok;
}

// Expands the template at text[pos] ("[["), inner templates first; the position after what it
// produced. The NUL that ends the text stops an unclosed template, left as written.
size_t mungehandle(std::string& text, size_t pos, hier* h, Handle vars) {
  size_t at = pos + 2;
  while (text[at] != '\0') {
    if (text[at] == '`') {
      text[at++] = '"';
    } else if (text[at] == '[' && text[at + 1] == '[') {
      // Nesting deep enough to exhaust the stack leaves the rest as written.
      if (nostack(kTemplateStack)) return text.size() - 1;
      at = mungehandle(text, at, h, vars);
    } else if (text[at] == ']' && text[at + 1] == ']') {
      std::string result;
      if (evaluatetemplate(std::string_view(text).substr(pos + 2, at - pos - 2), h, vars, &result)) {
        text.replace(pos, at + 2 - pos, result);
        return pos + result.size();
      }
      text[pos + 1] = '?';
      text[at] = '?';
      return at + 2;
    } else {
      ++at;
    }
  }
  return at;
}

// The whole text merged; the text ends in CR NUL.
void mergetext(std::string& text, hier* h, Handle vars) {
  size_t at = 0;
  while (text[at] != '\0') {
    if (text[at] == '`') {
      text[at++] = '"';
    } else if (text[at] == '[' && text[at + 1] == '[') {
      at = mungehandle(text, at, h, vars);
    } else {
      ++at;
    }
  }
}

}  // namespace

std::string fillparamtexts(ConstStr255Param entry) {
  std::string text;
  const std::string_view chars(reinterpret_cast<const char*>(entry + 1), entry[0]);
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] != '^') {
      text += chars[i];
      continue;
    }
    if (i + 1 >= chars.size()) break;
    const char which = chars[++i];
    if (which >= '0' && which <= '3') {
      Str255 param;
      GetParamText(short(which - '0'), param);
      text.append(reinterpret_cast<const char*>(param + 1), param[0]);
    }
  }
  return text;
}

short funreplace(hier* h, atom* t, const char* source, Handle vars, long* used, fred* value) {
  fred args[5];
  int count = 0;
  if (const short err = argumentlist(h, t, source, vars, used, args, 3, 5, &count)) return err;
  SInt32 start = 0;
  SInt32 limit = -1;
  short err = 0;
  if (count > 3) err = fredtolong(&args[3], &start);
  if (err == 0 && count > 4) err = fredtolong(&args[4], &limit);
  std::string text;
  std::string find;
  std::string with;
  if (err == 0) err = textof(&args[0], &text);
  if (err == 0) err = textof(&args[1], &find);
  if (err == 0) err = textof(&args[2], &with);
  releasearguments(args, count);
  if (err != 0) return err;
  if (find.empty()) return textvalue(text, value);
  size_t at = start < 0 ? 0 : size_t(start);
  if (!text.empty() && at > text.size() - 1) at = text.size() - 1;
  // Built in one pass: replacing in place would move the whole tail at every match.
  std::string result(text, 0, at);
  size_t copied = at;
  while ((at = text.find(find, at)) != std::string::npos) {
    result.append(text, copied, at - copied).append(with);
    at += find.size();
    copied = at;
    if (--limit == 0) break;
  }
  result.append(text, copied, std::string::npos);
  return textvalue(result, value);
}

short merge(hier* h, atom* t, const char* source, Handle vars, fred* value) {
  (void)t;
  (void)source;
  std::string text;
  if (const short err = textof(value, &text)) return err;
  text.append(stop.data(), stop.size());
  disposfred(value);
  *value = fred{};
  mergetext(text, h, vars);
  text.resize(text.size() - stop.size());
  return textvalue(text, value);
}

short funerrortext(hier* h, atom* t, const char* source, Handle vars, long* used, fred* value) {
  fred operand{};
  if (const short err = operandform(h, t, source, vars, used, &operand, true)) return err;
  SInt32 number = 0;
  const short err = fredtolong(&operand, &number);
  disposfred(&operand);
  if (err != 0) return err;
  Str255 entry;
  GetIndString(entry, kScriptErrorTexts, short(number & 0xFFFF));
  return textvalue(fillparamtexts(entry), value);
}
