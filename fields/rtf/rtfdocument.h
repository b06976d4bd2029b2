// Document settings the RTF writer and reader keep on a text record as 'Info' properties.
//
// Owner 'Info', in memory form (native byte order):
//   'Page'  the page record below (32 bytes)
//   'PRec'  the print record, opaque bytes
//   'Titl' 'Subj' 'Auth' 'Mngr' 'Cmpy' 'Ctgy' 'Keyw' 'Cmnt' 'Oper' 'Hlnk'  information texts
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

#include <array>
#include <string_view>

constexpr OSType kRTFInfoOwner = fourcc("Info");
constexpr OSType kRTFPageTag = fourcc("Page");
constexpr OSType kRTFPrintRecordTag = fourcc("PRec");
// The record's feature bit of the document's \notabind: no tab stop at a hanging indent.
constexpr SInt16 kFeatureNoTabIndent = 28;

struct RTFPageRecord {
  Fixed paperWidth;
  Fixed paperHeight;
  Fixed leftMargin;
  Fixed topMargin;
  Fixed rightMargin;
  Fixed bottomMargin;
  Fixed gutter;
  SInt32 firstPage;
};
static_assert(sizeof(RTFPageRecord) == 32);

// An information text: its tag, its RTF destination word, and whether the word is starred.
struct RTFInfoEntry {
  OSType tag;
  std::string_view word;
  bool starred;
};
inline constexpr std::array<RTFInfoEntry, 10> kRTFInfoEntries = {{
    {fourcc("Titl"), "title", false},
    {fourcc("Subj"), "subject", false},
    {fourcc("Auth"), "author", false},
    {fourcc("Mngr"), "manager", true},
    {fourcc("Cmpy"), "company", true},
    {fourcc("Ctgy"), "category", true},
    {fourcc("Keyw"), "keywords", false},
    {fourcc("Cmnt"), "doccomm", false},
    {fourcc("Oper"), "operator", false},
    {fourcc("Hlnk"), "hlinkbase", true},
}};

// Lengths in RTF are twips: twentieths of a point, rounded to the nearest.
constexpr SInt32 FixedToTwips(Fixed points) { return SInt32((SInt64(5) * points + 8192) >> 14); }
