// The engine's roads to the glue's document conversions, each over one handle whose bytes are
// handed over in place: a document becomes its plain text (Mac Roman, '?' for what it cannot
// hold, CR line ends), another document's bytes, or the POSIX path of a new temporary RTFD package
// (UTF-8 and one NUL, which the handle keeps). Paths cross as UTF-8 both ways. 211 without the
// glue; -4960, the handle as it was, when the glue converts nothing (so that a caller never takes
// the document for its conversion); else the Memory Manager's error.
#pragma once

#include "platform/core/mactypes.h"

#include <string>

enum : OSErr { kNothingConverted = -4960 };

// A Word or a PDF document's RTF in place of the document; -4960 (the handle unchanged) when the
// glue converts nothing.
OSErr convertwordtortf(Handle h);
OSErr convertpdftortf(Handle h);
// A document's plain text in place of the document.
OSErr convertrtftotext(Handle h);
OSErr convertwordtotext(Handle h);
OSErr converthtmltotext(Handle h);
OSErr convertpdftotext(Handle h);
OSErr convertwordxmltotext(Handle h);
OSErr convertwebarchivetotext(Handle h);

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

// RTF in the handle replaced by HTML (pictures inline); the handle's UTF-8 POSIX path of an RTFD
// package replaced by its HTML.
OSErr convertrtftohtml(Handle h);
OSErr convertrtfdtohtml(Handle h);
// HTML replaced by the path of a package made of it: without a base nothing beside the page is
// read; with one (a UTF-8 POSIX path of a folder or file, unchanged) local pictures and style
// sheets are.
OSErr converthtmltortfd(Handle h);
OSErr converthtmlandbasetortfd(Handle html, Handle base);
// The HFS path of a PDF file replaced by the path of a package of its text (the handle keeps the
// path's POSIX form when nothing is converted).
OSErr convertpdftortfd(Handle h);
// *h replaced by a new handle of the RTF of its HTML, pictures inline; the old one disposed.
OSErr converthtmltortf(Handle* h);
// Fills the document conversions of field text export.
void installdocumentconversionhooks();

// Another program's HTML on the clipboard as its plain text (Mac Roman, returns); false when the
// glue is not there or converts nothing. The clipboard takes it for the page's `TEXT` form.
bool htmlclipboardtext(const std::string& html, std::string* text);
