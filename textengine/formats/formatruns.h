// Run scraps: where a range's styles and rulers apply. `WEcf` and `WEpf` index the `WEst` and
// `WEru` lists written for the same range; `styl` and `STXT` are the system's TextEdit forms; the
// encoding run array says how text made from Unicode is to be read.
//
// `WEcf` / `WEpf` (big-endian, no header, entry count = size / 8), per entry:
//   0 4 i32 run offset from the start of the range (0 for the first entry; increasing)
//   4 4 u32 index of the run's record in the `WEst` (or `WEru`) list
//
// `styl`:
//   0 2       i16 run count (at most 32767; a range with more runs writes them all)
//   2 20*runs per run: 0 i32 start (relative, 0 for a run that began earlier), 4 i16 line
//             height, 6 i16 ascent, 8 i16 font family, 10 u8 face, 11 u8 0, 12 i16 size,
//             14 three u16 colour
//
// `STXT` (m = n rounded up to even, s = the `styl` size; m + s + 32 bytes in all):
//   0 4 chunk count 2      4 4 reserved 0     8 4 'ktxt'   12 4 'TEXT'   16 4 text length n
//   20 n the text, then a zero pad byte when n is odd
//   20+m 4 'ksty'   24+m 4 'styl'   28+m 4 s   32+m s the `styl` scrap of the range
//
// Encoding run array (memory only): {i32 offset from the start of the inserted text, u32 text
// encoding} entries.
#pragma once

#include "textengine/txtypes.h"

struct TXEncodingRun {
  SInt32 offset;
  UInt32 encoding;
};

OSErr _TXBuildCharFormatScrap(SInt32 start, SInt32 end, Handle output, TXHandle rec);
OSErr _TXBuildParaFormatScrap(SInt32 start, SInt32 end, Handle output, TXHandle rec);
// Lay the runs over text just inserted at [start, end). Entries whose index has no style or
// ruler, and entries whose offsets are out of order, are skipped.
OSErr _TXApplyCharacterFormatting(SInt32 start, SInt32 end, Handle runs, Handle styles, TXHandle rec);
OSErr _TXApplyParagraphFormatting(SInt32 start, SInt32 end, Handle runs, Handle rulers, TXHandle rec);

SInt32 _TXCalcTextEditStyleScrapSize(SInt32 start, SInt32 end, TXHandle rec);
void _TXFillTextEditStyleScrap(SInt32 start, SInt32 end, void* dest, TXHandle rec);
// kTXErrMalformedData for a scrap whose size does not fit its count.
OSErr _TXApplyTextEditStyleScrap(SInt32 start, SInt32 end, Handle styl, TXHandle rec);
OSErr _TXBuildSTXT(SInt32 start, SInt32 end, Handle output, TXHandle rec);
// Gives the runs of inserted text whose encoding differs from the font at start a font of their encoding.
OSErr _TXApplyEncodingScrap(SInt32 start, SInt32 end, Handle encodingRuns, TXHandle rec);
