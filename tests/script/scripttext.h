// Test helpers: tokenize a text and read its tokens back as plain records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/keywords.h"
#include "script/tokenizer.h"
#include "shell/globals.h"

// The keyword hash is built once per test program, as start-up does.
inline void ensurekeywordhash() {
  if (!mainglobals.keywordhash) hashtokens();
}

// A handle holding the bytes; the caller disposes it.
inline Handle texthandle(std::string_view bytes) {
  Handle h = NewHandle(Size(bytes.size()));
  if (!bytes.empty()) BlockMove(bytes.data(), *h, Size(bytes.size()));
  return h;
}

inline std::vector<atom> tokensof(Handle tokens) {
  return std::vector<atom>(atoms(tokens), atoms(tokens) + atomcount(tokens));
}

// The records of a text tokenized without a compiled-script record.
inline std::vector<atom> tokenizetext(std::string_view text) {
  ensurekeywordhash();
  Handle h = texthandle(text);
  Handle tokens = nullptr;
  const short result = tokenize(h, &tokens);
  std::vector<atom> out = result == 0 ? tokensof(tokens) : std::vector<atom>{};
  DisposeHandle(tokens);
  DisposeHandle(h);
  return out;
}

inline std::vector<SInt16> tokennumbers(const std::vector<atom>& records) {
  std::vector<SInt16> numbers;
  for (const atom& a : records) numbers.push_back(a.token);
  return numbers;
}

inline std::vector<SInt16> tokennumbers(std::string_view text) { return tokennumbers(tokenizetext(text)); }

inline std::string pstring(const unsigned char* s) { return std::string(reinterpret_cast<const char*>(s) + 1, s[0]); }
