// Test helpers for code that runs over script tokens: a tokenized text, and a value's text.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evalroutes.h"
#include "script/exprstack.h"
#include "script/keywords.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "values/fred.h"
#include "values/numberformat.h"

// A script text with its tokens, as the runner holds them. The keyword hash is built on first
// use, as start-up does.
struct tokenizedscript {
  Handle source = nullptr;
  Handle tokens = nullptr;
  explicit tokenizedscript(std::string_view words) {
    if (!mainglobals.keywordhash) hashtokens();
    PtrToHand(words.data(), &source, Size(words.size()));
    tokenize(source, &tokens);
  }
  ~tokenizedscript() {
    DisposeHandle(tokens);
    DisposeHandle(source);
  }
  tokenizedscript(const tokenizedscript&) = delete;
  tokenizedscript& operator=(const tokenizedscript&) = delete;
  atom* token(int i) { return atoms(tokens) + i; }
  const char* chars() { return *source; }
};

// The value's text as scripts see it, leaving the value as it was.
inline std::string valuetext(const fred& value) {
  fred copy = value;
  copy.fclass = kFredTemp;
  if (copy.format != kFredHand) copy.texthand = nullptr;
  formatfred(&copy, kFredHand);
  std::string text(fredaddr(&copy), size_t(getfredsize(&copy)));
  if (copy.texthand != value.texthand) DisposeHandle(copy.texthand);
  return text;
}

// The engine state that expressions and statements read, as start-up leaves it: the keyword hash,
// the number format, an empty slot stack, the standard delimiters, no services installed. 0, or
// the slot stack's error.
inline short resetevaluatorstate() {
  if (!mainglobals.keywordhash) hashtokens();
  initformat();
  mainglobals.itemdelimiter = ',';
  mainglobals.worddelimiter = ' ';
  mainglobals.linedelimiter = 13;
  mainglobals.intlcompare = 0;
  mainglobals.explicitvariables = 0;
  evalhooks = evalroutes{};
  return initexprstack();
}
