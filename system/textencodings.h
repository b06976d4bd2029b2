// The text encodings of incoming bytes: what a block of bytes is, and converting text in place
// between string encodings and between Unicode formats.
#pragma once

#include "platform/core/mactypes.h"

// String encodings sniffEncoding answers.
enum : UInt32 {
  kSniffedMacRoman = 0,
  kSniffedUTF8 = 0x08000100,
  kSniffedUTF16BE = 0x10000100,
  kSniffedUTF16LE = 0x14000100,
};

// The encoding of imported bytes; may change the handle (a signature removed, a
// Word or PDF document replaced by RTF).
UInt32 sniffEncoding(Handle text);
// Converts the handle's text in place between string encodings (Mac Roman 0, ASCII 0x0600, ISO
// Latin 1 0x0201, Windows Latin 1 0x0500, UTF-8, UTF-16 and UTF-32 in either order), line ends
// becoming CR and '?' standing for what the target cannot hold; -41 for bytes that do not decode
// (the handle as it was), or the Memory Manager's error.
OSErr cfconvertextencoding(Handle text, UInt32 source, UInt32 target);
// Converts the handle's text in place between Unicode formats (0 and 4 UTF-16 big-endian, 5
// little-endian, 2 UTF-8, 3 and 6 UTF-32 big-endian, 7 little-endian); 0 for a null handle,
// kTextUnsupportedEncodingErr for another format, kTECPartialCharErr for text that does not
// decode.
OSErr convertextencoding(Handle text, UInt32 sourceformat, UInt32 targetformat);
