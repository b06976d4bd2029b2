// Styled text as Unicode and back: a range as UTF-16 (`utxt`) or UTF-8 (`UTF8`) with its run
// scraps moved to Unicode offsets, and UTF-16 turned into 8-bit text run by run.
//
// UTF-16 is written big-endian, without a byte-order mark or terminator unless asked for, with
// the paragraph end 0x0D as U+2029 and the object character 0x01 as U+FFFC. UTF-8 keeps both
// bytes as they are. Run offsets given with Unicode text are byte offsets into it, counted from
// its start (a byte-order mark included).
#pragma once

#include "platform/core/textencoding.h"
#include "textengine/txtypes.h"

// Output options of TXGetTextRangeAsUnicode.
enum : UInt32 { getOptionByteOrder = 0x200, getOptionLittleEndian = 0x400 };

// The fallback control flags of the styled conversion.
extern OptionBits _txUnicodeToTextFallbackFlags;

// start or end -1: the selection's. -50 when end < start after pinning; -109 for no output.
OSErr TXGetTextRangeAsUnicode(SInt32 start, SInt32 end, Handle output, Handle charRuns, Handle paraRuns,
                              TextEncodingVariant variant, TextEncodingFormat format, UInt32 options,
                              TXHandle rec);
// Converts UTF-16 (byteLength bytes) to 8-bit text in the encodings of the styles the `WEcf`
// runs name (Mac Roman for an index with no style); both run arrays come back with offsets in
// the output.
OSErr _TXConvertStyledUnicode(const void* unicode, SInt32 byteLength, TextEncoding unicodeEncoding, Handle charRuns,
                              Handle paraRuns, Handle styles, Handle output);
// Converts UTF-16 to 8-bit text in whatever encodings hold it; encodingRuns gets TXEncodingRun entries.
OSErr _TXConvertUnicodeToMultiScriptText(const void* unicode, SInt32 unitCount, Handle output, Handle encodingRuns);

// Whether some of the big-endian UTF-16 is held only by an enabled script other than Roman.
// Another program's text comes both as Mac Roman (TEXT) and as Unicode (utxt); such characters
// went into its TEXT as question marks and reach a record only through the Unicode.
bool _TXHoldsOtherScriptText(Handle unicode);

// Append the conversion of one piece at *outputLength, turning the count source offsets into
// output offsets relative to the piece's output start.
OSErr _TXConvertTextToUnicode(const void* source, SInt32 sourceLength, TextToUnicodeInfo converter,
                              OptionBits controlFlags, Handle output, SInt32* outputLength, const SInt32* offsets,
                              SInt32* offsetsOut, SInt32 count);
OSErr _TXConvertUnicodeToText(const void* source, SInt32 sourceLength, UnicodeToTextInfo converter,
                              OptionBits controlFlags, Handle output, SInt32* outputLength, const SInt32* offsets,
                              SInt32* offsetsOut, SInt32 count);

// Writes 0x01 for U+FFFC; declines every other character.
OSStatus _TXUnicodeToTextFallbackProc(const UInt8* source, ByteCount sourceLength, ByteCount* sourceRead, UInt8* dest,
                                      ByteCount destRoom, ByteCount* destWritten, void* info,
                                      const UnicodeMapping* mapping);
// The engine's control characters in big-endian UTF-16 units: 0x000D to U+2029, 0x0001 to U+FFFC.
void _TXMapCCsMacToUnicode(SInt32 unitCount, void* units);
