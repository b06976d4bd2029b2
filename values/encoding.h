// Base64 encoding and decoding, URL (form) encoding and in-place URL decoding.
#pragma once

#include "platform/core/mactypes.h"

// Room an encoding of n bytes needs: 4 characters per started group of three, and a NUL.
constexpr long HTUU_encodedroom(long n) { return 4 * ((n + 2) / 3) + 1; }

// Encodes n bytes into out, NUL-ended, without line breaks; the characters written (not counting
// the NUL). Only whole groups that fit in `room` bytes (NUL included) are written.
long HTUU_encode(const unsigned char* in, long n, char* out, long room);
// Decodes the run of base64 characters at the start of the text (after spaces and tabs) into at
// most `room` bytes; the number of bytes decoded.
long HTUU_decode(const char* in, unsigned char* out, long room);

// Form-encodes the source's bytes into the destination's block, growing it to three bytes per
// source byte when it is smaller; the bytes written (never more than the block holds).
long URLEncode(Handle source, Handle dest);
// Decodes "+" and percent escapes in place.
void URLDecode(char* text);
