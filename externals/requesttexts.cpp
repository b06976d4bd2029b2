// The forms in which texts cross the callback interface.
#include "externals/requesttexts.h"

#include "externals/xcall.h"
#include "platform/core/memory.h"
#include "script/tokenizer.h"
#include "values/fred.h"
#include "values/strings.h"

// The result passes to the caller, or null if copying, formatting or the closing zero byte fails.
// The value is disposed of on each of these paths.
Handle valuetozerohand(fred* value) {
  Handle text = nullptr;
  if (copyfred(value) == 0 && formatfred(value, kFredHand) == 0) {
    // A value with no text handle counts as empty text, so the result is a single zero byte.
    text = value->texthand != nullptr ? value->texthand : NewHandle(0);
    // Detached first, so that disposfred cannot reach the handle being returned.
    value->texthand = nullptr;
  }
  disposfred(value);
  if (text != nullptr && appendcharhand(text, 0) != 0) {
    DisposeHandle(text);
    return nullptr;
  }
  return text;
}

Handle stringtohand(ConstStr255Param s) {
  Handle h = nullptr;
  return PtrToHand(s + 1, &h, s[0]) == noErr ? h : nullptr;
}

Handle requesttext(const kvx_xcmdblock* block, bool fromhandle) {
  const intptr_t word = block->inArgs[0];
  if (word == 0) return nullptr;
  if (fromhandle) return makezerohand(argpointer<char*>(word));
  return stringtohand(argpointer<const unsigned char>(word));
}

tokenizedtext::~tokenizedtext() {
  if (tokens != nullptr) DisposeHandle(tokens);
  if (text != nullptr) DisposeHandle(text);
}

bool tokenizedtext::make(Handle from) {
  // Ownership is taken before the tokenizing, so the destructor frees the text even when this
  // returns false.
  text = from;
  return text != nullptr && tokenize(text, &tokens) == 0 && tokens != nullptr;
}
