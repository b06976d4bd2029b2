// Making a message's tokens and variables for one send.
#include "script/sendcall.h"

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/messagesend.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

constexpr short kErrMemory = 37;
constexpr Size kMessageTokenBytes = 384;

short tokensof(Handle text, Handle* tokens) {
  *tokens = text != nullptr ? NewHandle(kMessageTokenBytes) : nullptr;
  if (*tokens == nullptr) return kErrMemory;
  return atomize(text, *tokens, nullptr);
}

short sendtext(Handle text, Handle tokens, short made, const messagebuilder& builder) {
  short result = made;
  if (result == 0) {
    Handle vars = NewHandle(0);
    result = vars != nullptr ? builder(atoms(tokens), *text, vars) : kErrMemory;
    if (vars != nullptr) dumpvars(vars);
  }
  DisposeHandle(tokens);
  DisposeHandle(text);
  return result;
}

}  // namespace

short buildmess(ConstStr255Param message, Handle* text, Handle* tokens) {
  *tokens = nullptr;
  if (stringtonewstoph(message, text) != 0) return kErrMemory;
  return tokensof(*text, tokens);
}

short buildlongmess(Handle message, Handle* text, Handle* tokens) {
  *tokens = nullptr;
  if (handtonewstoph(message, text) != 0) return kErrMemory;
  return tokensof(*text, tokens);
}

short sendshort(ConstStr255Param message, const messagebuilder& builder) {
  Handle text = nullptr;
  Handle tokens = nullptr;
  const short made = buildmess(message, &text, &tokens);
  return sendtext(text, tokens, made, builder);
}

short sendlong(Handle message, const messagebuilder& builder) {
  Handle text = nullptr;
  Handle tokens = nullptr;
  const short made = buildlongmess(message, &text, &tokens);
  return sendtext(text, tokens, made, builder);
}

bool messagelocked(short lockkind) { return lockkind != kLockIgnored && mainglobals.lockmessages != 0; }
