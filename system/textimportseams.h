// What dropped files need of the text encodings and the document conversions, declared here with
// the signatures their code gives them and defined by it; the program's stand-ins (kvwithout)
// know the byte-order signatures and the UTF-16 and UTF-8 patterns, and convert nothing.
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
// Converts the handle's text in place between string encodings, line ends becoming CR.
OSErr cfconvertextencoding(Handle text, UInt32 source, UInt32 target);
// A document's plain text in place of the document.
OSErr convertrtftotext(Handle h);
OSErr convertwordtotext(Handle h);
OSErr converthtmltotext(Handle h);
OSErr convertpdftotext(Handle h);
OSErr convertwordxmltotext(Handle h);
OSErr convertwebarchivetotext(Handle h);
