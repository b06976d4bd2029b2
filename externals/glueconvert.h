// The engine's roads to the glue's document conversions: a handle holding a document becomes its
// plain text (Mac Roman, '?' for what it cannot hold, CR line ends), another document's bytes, or
// the POSIX path of an RTFD package the glue wrote (UTF-8, the ending NUL kept in the handle). Each
// answers 0, 211 without the glue, -4960 (the handle as it was) when the glue converts nothing, or
// the Memory Manager's error. The conversions of dropped files are declared with them
// (system/textimportseams.h).
#pragma once

#include "platform/core/mactypes.h"

enum : OSErr { kNothingConverted = -4960 };

// RTF in place of a Word XML document; a Word, Word XML or web archive document in place of RTF.
OSErr convertwordxmltortf(Handle h);
OSErr convertrtftoword(Handle h);
OSErr convertrtftowordxml(Handle h);
OSErr convertrtftowebarchive(Handle h);
// The handle holds the POSIX path (UTF-8) of an RTFD package, replaced by the document made of it.
OSErr convertrtfdtoword(Handle h);
OSErr convertrtfdtowordxml(Handle h);
OSErr convertrtfdtowebarchive(Handle h);
// The path of an RTFD package written of the Word, Word XML or web archive document.
OSErr convertwordtortfd(Handle h);
OSErr convertwordxmltortfd(Handle h);
OSErr convertwebarchivedatatortfd(Handle h);
// The same for the web archive file the handle names by its HFS path; when nothing is converted
// the handle keeps the path in its POSIX form (UTF-8).
OSErr convertwebarchivetortfd(Handle h);

// A new handle in *out (null first) holding the path of a fresh temporary RTFD package, without a
// terminator: in HFS form for the encoding 0 (Mac Roman), else as POSIX text in UTF-8. 0 (with
// *out null when the glue gives no path), 211 without the glue, or the error of the allocation or
// the path's conversion.
OSErr TempRTFDPathNameHFS(Handle* out, UInt32 encoding);
