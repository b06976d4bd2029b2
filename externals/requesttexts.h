// The forms in which texts cross the callback interface, turned into the engine's and back.
#pragma once

#include "externals/sdk/kvexternal.h"
#include "platform/core/mactypes.h"

struct atom;
struct fred;

// The word as the pointer an external passed.
template <typename T>
T* argpointer(intptr_t word) {
  return reinterpret_cast<T*>(word);
}
inline intptr_t pointerword(const void* p) { return reinterpret_cast<intptr_t>(p); }
// A truth value as a word: all bits set for true.
inline intptr_t truthword(bool flag) { return flag ? -1 : 0; }

// A new handle of the value's text with one zero byte after it, the value released; null when
// memory is short.
Handle valuetozerohand(fred* value);
// A new handle of the string's characters, without terminator; null when memory is short.
Handle stringtohand(ConstStr255Param s);
// The request's first argument as a handle of its own: a Str255, or with the flag a text handle
// up to its zero byte; null when there is none or memory is short.
Handle requesttext(const kvx_xcmdblock* block, bool fromhandle);

// A text and its tokens, disposed together (once the call state is back).
struct tokenizedtext {
  Handle text = nullptr;
  Handle tokens = nullptr;
  tokenizedtext() = default;
  tokenizedtext(const tokenizedtext&) = delete;
  tokenizedtext& operator=(const tokenizedtext&) = delete;
  ~tokenizedtext();
  // Takes the handle over and tokenizes it; false when it is null or cannot be tokenized.
  bool make(Handle from);
  atom* atoms() const { return reinterpret_cast<atom*>(*tokens); }
  const char* chars() const { return *text; }
};
