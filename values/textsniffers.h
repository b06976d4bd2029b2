// Tests and conversions of bytes that came from outside the engine (dropped text, files read into
// fields): is it UTF-8, does it look like UTF-16 and in which byte order, UTF-16 byte swaps, and
// any property list to its XML text. Each takes the handle's whole logical size as the text.
#pragma once

#include "platform/core/mactypes.h"

// Byte orders smells_like_utf16 answers.
enum : SInt32 { kUTF16BigEndianCode = 4, kUTF16LittleEndianCode = 5 };

// 1 when the whole text is well-formed UTF-8 (overlong forms, encoded surrogates and values past
// U+10FFFF are not), else 0; an empty text and a sequence cut off by the text's end give 0.
int smells_like_utf8(Handle text);

// 1 when the zero bytes of the text fall on one parity, as in UTF-16 of mostly Latin text, with
// *order set to kUTF16BigEndianCode (zeros at even offsets) or kUTF16LittleEndianCode (odd); a
// single stray zero of the other parity is forgiven after a byte above 16 or after a character
// below U+0011. Else 0 and *order untouched. Odd-length texts and texts under 2 bytes give 0.
int smells_like_utf16(Handle text, SInt32* order);

// In-place byte swaps of 16-bit units; an odd last byte stays as it is.
void endianswapUTF16LittleToHost(Handle text);  // nothing on this little-endian host
void endianswapUTF16BigToHost(Handle text);
void endianswapUTF16(Handle text);  // always swaps

// Replaces a binary or XML property list in the handle by its XML text; 0, with *length (when
// given) the new byte count; -1852 when the bytes are not a property list; or the memory error of
// resizing. The handle keeps its contents on every failure.
OSErr convertbinaryplist(Handle h, long* length);
