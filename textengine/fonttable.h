// The FISH font table that travels with styled text, and renumbering fonts by name.
//
// A FISH table maps the font family numbers of the writing system to names, so that a reading
// system can map them back to its own numbers. Big-endian; offsets from the table's start:
//   0  4        the characters "FISH"
//   4  4        format version: bytes 01 01 80 00 (readers take any table whose byte 4 is 1)
//   8  4        i32 number of entries
//   12 4        reserved, 0
//   16 16*count entries:
//        0  i16 family number on the writing system
//        2  i16 family number on the reading system (written equal to the first; set by the reader)
//        4  u32 text encoding of the font on the writing system (low byte: script code fallback)
//        8  u32 reserved, 0
//        12 u32 offset of the font's name from the table's start
//   then the names in entry order: a length byte and the characters, in the smallest multiple of
//   4 bytes that holds them, zero-filled.
// One entry per distinct family used by the styles of the range, in unique-style order.
//
// The text style scrap `styl` is only renumbered here: an i16 element count, then 20-byte
// elements whose i16 at element offset 8 is the font family.
#pragma once

#include "textengine/txtypes.h"

OSErr TXBuildFontTable(Handle table, TXFontIDToNameProcPtr fontNameRoutine, TXHandle rec);
OSErr _TXBuildFontTableForRange(SInt32 start, SInt32 end, Handle table, TXFontIDToNameProcPtr fontNameRoutine,
                                TXHandle rec);
// Fills in this system's family numbers. nilHandleErr for no table, kTXErrMalformedData for a
// table whose header, entries or names do not fit its size, kTXErrUnsupportedVersion for a
// version other than 1.
OSErr TXUpdateFontTable(Handle table, TXFontNameToIDProcPtr fontNumberRoutine, Boolean* changed);
// Renumbers the scrap's fonts by the table, entry by entry in table order.
OSErr TXUpdateStyleScrap(Handle table, Handle styleScrap);

// The family of a name among the families of the script first, when the script is enabled, so
// that text of a script keeps a family of that script; else among all families, 0 (the system
// font) for a name no installed font has.
void _TXFontFamilyOfName(ConstStr255Param name, ScriptCode script, SInt16* family);
// The family of a name in a script, the script's application font for a name no installed font
// has; the routine, when given, has the last word.
OSErr _TXMapFontName(ConstStr255Param name, SInt16 oldFamily, ScriptCode script,
                     TXFontNameToIDProcPtr fontNumberRoutine, SInt16* family);
OSErr _TXFontFamilyToQDFontName(TXFontIDToNameProcPtr fontNameRoutine, SInt16 family, Str255 name);
// _TXMapFontName in the script of the encoding.
OSErr _TXQDFontNameToFontFamily(ConstStr255Param name, SInt16 oldFamily, UInt32 encoding,
                                TXFontNameToIDProcPtr fontNumberRoutine, SInt16* family);
