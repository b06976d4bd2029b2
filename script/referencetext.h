// Reading an object reference that is held as text (`me`, `target`, the object of an error).
#pragma once

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/tokenizer.h"
#include "values/strings.h"

// Tokenizes a copy of the reference text (the tokens point into the text they were made from, so
// the caller's handle may change meanwhile) and hands the tokens and the copy's bytes to read.
// 11 when there is no text, 37 when no copy can be made, else the tokenizer's or read's result.
template <typename Reader>
short readreferencetext(Handle reftext, Reader read) {
  if (reftext == nullptr) return 11;
  Handle copy = nullptr;
  if (handtonewh(reftext, &copy) != 0) return 37;
  Handle tokens = nullptr;
  short err = tokenize(copy, &tokens);
  if (err == 0) err = read(atoms(tokens), *copy);
  DisposeHandle(tokens);
  DisposeHandle(copy);
  return err;
}
