// Field text written to files: plain text, UTF-16, UTF-8, RTF, RTFD packages, and through the
// document conversions Word, Word XML, HTML and web archives.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

// File types: 'TEXT' (also 'WDBN', 'OXML', 'OSIS', written as plain text), 'utxt', 'UTF8', 'RTF ',
// 'RTFD', 'W8BN' (Word), 'DOCX' (Word XML), 'HTML', 'weba' (web archive).
//
// Writes [start, end) of the record (the whole text for RTF and RTFD) to the file name in the
// folder; the footer (valid RTF, or null) closes RTF documents. Bit 2 of flags asks UTF-16 in
// little-endian order. An existing file is replaced only by a whole new one: a failed write or
// conversion leaves it as it was. 0, 13 (the file cannot be written), 37 memory, 182 a type
// outside the list, 186 an RTFD package that is no folder, -1852 a conversion not available, or
// the error of the RTF writer or the conversion.
short FSWESave(SInt32 start, SInt32 end, SInt16 volume, SInt32 folderid, ConstStr255Param name, OSType type,
               SInt16 flags, TXHandle rec, const char* footer);
// The record's whole text to the file the path names (flags 0); a bare name goes to the program's
// own folder. 186 for a path that names no folder, else as FSWESave.
short wewritefiletopath(TXHandle rec, Handle path, OSType type, const char* footer);
