// The token record of a tokenized script text.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/memory.h"

// One token of a script text, in text order; a tokenized text is a handle of these records ending
// with token 1. The text itself is not copied: a token is read through its offset and length in
// the text it was made from (or its cached name), which must stay unchanged while the tokens live.
struct atom {
  SInt16 token;
  // Bytes of the text the token covers. 32 bits: a quoted literal or a word may pass 32767 bytes.
  SInt32 length;
  // -1 when unused. Handler names, try/catch and switch/case chain through it; a number token keeps
  // 0 once its cached number is valid; a variable token (7) keeps the variable's name key; the name
  // token of a call by a word of no vocabulary, its kept handler's token index (script/sendmes.cpp);
  // a built-in command statement's first token, its tokens to the next line (script/blockcrawl.h).
  SInt32 link;
  SInt32 offset;        // of the first byte, from the start of the text
  unsigned char* name;  // length-prefixed text standing for the token's bytes, or null
  union {
    double number;      // the converted value of a number token
    // A variable token: the change count of the table its entry was last found in, or the
    // table's layout stamp (values/variables.h); 0: none. Change counts never repeat across
    // handles, so the count names one table in one state. The name token of a call by a word of
    // no vocabulary: the change count of the tokens its kept handler was found in
    // (script/sendmes.cpp). A command statement's first token: the generation of its plan
    // (script/statementplan.h).
    UInt64 slottable;
  };
  // Tokens from this one to the end of its line, plus one; 0 until the line's end was looked for.
  // The line a token belongs to never changes while the tokens live.
  UInt16 toeol = 0;
  // The name token of a call by a word of no vocabulary: the kind of call its kept handler was
  // found for, with a function call's argument count (script/sendmes.cpp). A command statement's
  // first token: 1 when an end repeat line follows its line (script/blockcrawl.h).
  SInt16 sitecall = 0;
  // A variable token: the index of its entry in the table of `slottable`. The name token of a
  // function call: the call's tokens through its closing parenthesis, 0 until counted (a variable
  // token is never a call's name, and a name becoming a variable leaves the count unread). A put
  // statement's first token: the shape its first run found (commands/valuecommands.cpp).
  UInt32 slot = 0;
};
static_assert(sizeof(atom) == 40, "the slot fits in the record's padding");

inline Size atomcount(Handle tokens) { return tokens ? GetHandleSize(tokens) / Size(sizeof(atom)) : 0; }
inline atom* atoms(Handle tokens) { return reinterpret_cast<atom*>(*tokens); }
