// What dropped files need of the text encodings and the document conversions, declared here with
// the signatures their code gives them and defined by it; the program's stand-ins (kvwithout)
// know no encoding but Mac Roman and convert nothing.
#pragma once

#include "platform/core/mactypes.h"

// The encoding of imported bytes (0 Mac Roman); may change the handle (a signature removed, a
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
