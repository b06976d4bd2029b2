// Tagged text attributes: every character and paragraph attribute named by a four-char tag with a
// value of a known size, read at an offset, set over a range with undo, and matched over a range.
//
// Values are passed in memory as the engine holds them: 16.16 numbers and tags are 4 bytes,
// Booleans 1 byte (0 false, anything else true), colours three u16, `tets` the 12 bytes of a
// style from its font through its colour, `lang` a locale string (no terminator when set; read
// back with one).
#pragma once

#include "platform/core/locale.h"
#include "textengine/txtypes.h"

#include <array>

enum : OSErr {
  kTXErrBadTagValue = -9466,
  kTXErrReadOnlyAttribute = -9470,
  kTXErrBadAttributeSize = -9471,
  kTXErrDuplicateAttribute = -9472,
};

enum class TXAttributeKind : UInt8 { character, paragraph };

struct TXAttributeEntry {
  OSType tag;         // 0 ends the table
  UInt32 size;        // 0: any size
  TXAttributeKind kind;
  Boolean matchable;  // TXMatchAttributes compares its values
};

// Every attribute in its fixed order, ended by a zero tag.
inline constexpr std::array<TXAttributeEntry, 60> _txAttributeTable = [] {
  constexpr auto C = TXAttributeKind::character, P = TXAttributeKind::paragraph;
  return std::array<TXAttributeEntry, 60>{{
    {fourcc("font"), 2, C, true},   {fourcc("ptsz"), 4, C, true},   {fourcc("plan"), 1, C, true},
    {fourcc("bold"), 1, C, true},   {fourcc("ital"), 1, C, true},   {fourcc("undl"), 1, C, true},
    {fourcc("outl"), 1, C, true},   {fourcc("shad"), 1, C, true},   {fourcc("cond"), 1, C, true},
    {fourcc("pexp"), 1, C, true},   {fourcc("colr"), 6, C, true},   {fourcc("pbcl"), 6, C, true},
    {fourcc("pptm"), 2, C, true},   {fourcc("xshf"), 4, C, true},   {fourcc("strk"), 1, C, true},
    {fourcc("dstr"), 1, C, true},   {fourcc("smcp"), 1, C, true},   {fourcc("alcp"), 1, C, true},
    {fourcc("lowc"), 1, C, true},   {fourcc("hidn"), 1, C, true},   {fourcc("embo"), 1, C, true},
    {fourcc("engr"), 1, C, true},   {fourcc("unds"), 4, C, true},   {fourcc("pjst"), 4, P, true},
    {fourcc("LDIR"), 4, P, true},   {fourcc("ledg"), 4, P, true},   {fourcc("lein"), 4, P, true},
    {fourcc("riin"), 4, P, true},   {fourcc("fidt"), 4, P, true},   {fourcc("spbe"), 4, P, true},
    {fourcc("spaf"), 4, P, true},   {fourcc("tabs"), 164, P, false}, {fourcc("BBRD"), 4, P, true},
    {fourcc("ffnt"), 2, C, false},  {fourcc("+siz"), 4, C, false},  {fourcc("+shf"), 4, C, false},
    {fourcc("ptxe"), 4, C, false},  {fourcc("spsc"), 1, C, true},   {fourcc("sbsc"), 1, C, true},
    {fourcc("qdst"), 1, C, false},  {fourcc("tets"), 12, C, false}, {fourcc("rdir"), 1, C, false},
    {fourcc("+led"), 4, P, false},  {fourcc("+lei"), 4, P, false},  {fourcc("+rii"), 4, P, false},
    {fourcc("+fid"), 4, P, false},  {fourcc("+spb"), 4, P, false},  {fourcc("+spa"), 4, P, false},
    {fourcc("lang"), 0, C, false},  {fourcc("pusr"), 4, P, true},   {fourcc("keep"), 1, P, false},
    {fourcc("kepn"), 1, P, false},  {fourcc("pbrb"), 1, P, false},  {fourcc("wido"), 1, P, false},
    {fourcc("wdov"), 1, P, false},  {fourcc("!ln#"), 1, P, false},  {fourcc("!hyp"), 1, P, false},
    {fourcc("grup"), 1, C, true},   {fourcc("cset"), 4, C, false},  {0, 0, C, false},
  }};
}();
static_assert(_txAttributeTable[58].tag == fourcc("cset") && _txAttributeTable[59].tag == 0);

// The table's size for the tag; 0 for a tag not in the table.
UInt32 _TXGetAttributeSize(OSType tag);

// offset -1: at selStart; -2: at selStart, character attributes from the typing style when the
// selection is empty. Stops at the first bad attribute; those before it are written.
OSErr TXGetAttributes(SInt32 offset, UInt32 count, const OSType tags[], void* const values[], const UInt32 sizes[],
                      TXHandle rec);
OSErr TXGetOneAttribute(SInt32 offset, OSType tag, void* value, SInt32 size, TXHandle rec);
// -1 as either end stands for the selection's. Every check comes before any change; the change
// is one undo action. Applies to read-only records too (the RTF reader and the ruler set through it).
OSErr TXSetAttributes(SInt32 rangeStart, SInt32 rangeEnd, UInt32 count, const OSType tags[],
                      const void* const values[], const UInt32 sizes[], TXHandle rec);
OSErr TXSetOneAttribute(SInt32 rangeStart, SInt32 rangeEnd, OSType tag, const void* value, UInt32 size,
                        TXHandle rec);
// results[j] becomes 1 when candidate j (valueSize bytes each) occurs in the range; *continuous
// (may be null) whether the attribute has one value over it.
OSErr TXMatchAttributes(SInt32 rangeStart, SInt32 rangeEnd, OSType tag, UInt32 valueSize, UInt32 count,
                        const void* candidates, Boolean* results, Boolean* continuous, TXHandle rec);

// *locale is cleared first; size 32 or more: kTXErrBadAttributeSize; an empty string: no locale.
OSErr _TXSetLanguage(const char* string, UInt32 size, LocaleRef* locale);
// The locale's string with its terminator; kTXErrBadAttributeSize for a buffer that cannot hold it.
OSErr _TXGetLanguage(LocaleRef locale, char* buffer, UInt32 bufferSize);
