// Texts of modes, flags, tokens and tools, written into length-prefixed string buffers of 256 bytes.
#pragma once

#include "platform/core/mactypes.h"

struct atom;

// 1 "bw", 2 "4", 4 "16", 8 "256", 16 "thousands", 32 "millions"; other depths leave dest alone.
void modetostring(short depth, StringPtr dest);
void booltostring(long flag, StringPtr dest);  // "true" / "false"
void fooltostring(long flag, StringPtr dest);  // "down" / "up"
// The token's cached name, else its bytes in the script text, cut to 255.
void atomtostring(const atom* token, const char* scripttext, StringPtr dest);
// The name of an authoring tool ("browse tool"); the empty string for numbers without one.
void lowtooltotext(short tool, StringPtr dest);
// 1 when the byte is of the tokenizer's letter class.
short isalphachar(unsigned char byte);
