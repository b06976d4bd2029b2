// Length-prefixed strings and text handles: copies, appends and conversions between them.
//
// A length-prefixed string is a length byte and up to 255 bytes; no operation here ever makes
// one longer. Handle text is the bare bytes. Operations that make a new handle set their
// out-argument to null first and leave it null on failure; every allocation goes through the
// memory guard, and a shortage gives 37.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/mactypes.h"
#include "script/atom.h"

// The two end bytes of a stop-ended text: CR and NUL, as the tokenizer expects.
inline constexpr std::array<char, 2> stop = {13, 0};

// Length-prefixed strings.
void stringtostring(ConstStr255Param source, StringPtr dest);
void pstrcpy(StringPtr dest, ConstStr255Param source);
// Appends as much of the source as fits in 255 bytes.
void appendstring(ConstStr255Param source, StringPtr dest);
void pstrcat(StringPtr dest, ConstStr255Param source);
void longtostring(SInt32 number, StringPtr dest);
// "true" 1 or "false" 0 in any case; 15 (flag unchanged) for any other text.
short stringtobool(ConstStr255Param s, SInt16* flag);
short myequalstring(ConstStr255Param a, ConstStr255Param b);
// Moves the rectangle so that its centre is (h, v), keeping its size.
void loctorect(short h, short v, Rect* r);

// Handles and strings.
short handtostring(Handle h, StringPtr dest);
// Appends the handle's text; a text that does not fit keeps its head and tail around "...".
void appendtruncatehandtostring(Handle h, StringPtr dest);
short stringtohand(ConstStr255Param s, Handle h);
short stringandhand(ConstStr255Param s, Handle h);
short appendstringtohand(ConstStr255Param s, Handle h);
short appendcharhand(Handle h, char byte);
short appendstop(Handle h);
short stringtonewh(ConstStr255Param s, Handle* out);
short stringtonewstoph(ConstStr255Param s, Handle* out);
short handtonewstoph(Handle h, Handle* out);
short handtonewh(Handle h, Handle* out);
short ptrtonewh(const void* bytes, Size count, Handle* out);
// The destination becomes a copy of the source (a null source empties it); 37 keeps its size.
short handtohand(Handle source, Handle dest);
void stripnullterminator(Handle h);
// The token's text: its cached name, else its bytes in the script text.
short atomtonewh(const atom* token, const char* scripttext, Handle* out);
// The bytes of a quoted literal between its quotes, in the script text; false when the closing
// quote is missing. Inline: every plain put of a literal reads one.
inline bool quoteview(const atom* token, const char* scripttext, std::string_view* inner) {
  const SInt32 length = token->length;
  if (length < 2 || scripttext[token->offset + length - 1] != '"') return false;
  *inner = {scripttext + token->offset + 1, size_t(length - 2)};
  return true;
}
// A quoted literal without its quotes; 58 when the closing quote is missing.
short quotetonewh(const atom* token, const char* scripttext, Handle* out);
