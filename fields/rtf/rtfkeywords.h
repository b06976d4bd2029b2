// The RTF reader's control words: each word's kind, id and value, looked up case-sensitively.
//
// Kinds: 0 a character to insert (id: its Mac Roman code); 1 a destination; 2 a character or
// paragraph property; 3 a document property; 4 a picture property; 5 the document's character set
// (id: the text encoding); 6 a font family (id: the fallback family number); 7 a colour
// component; 8 a special word ("bin", "'", "*"); 9 a font's charset; 10 Unicode ("u" a character
// by its number, "uc" how many fallback characters follow one, "ansicpg" the document's code
// page). A forced entry always uses its value, whatever number follows the word.
#pragma once

#include "platform/core/mactypes.h"

#include <string_view>

struct RTFKeyword {
  SInt32 kind;
  SInt32 id;
  SInt32 value;
  bool forced;
};

// The word's description; null for a word the reader does not know.
const RTFKeyword* FindRTFKeyword(std::string_view word);
// How many words the reader knows.
std::size_t RTFKeywordCount();

// Ids of the Unicode words (kind 10).
enum : SInt32 { kUnicodeCharacter = 0, kUnicodeSkipCount = 1, kUnicodeCodePage = 2 };

// Ids of the destination words (kind 1).
enum : SInt32 {
  kDestinationPicture = 0,
  kDestinationSkipped = 1,
  kDestinationFontTable = 2,
  kDestinationColourTable = 3,
  kDestinationInfo = 4,
  kDestinationInfoProperty = 5,
  kDestinationPrintRecord = 6,
  kDestinationNeXTGraphic = 7,
  kDestinationField = 8,
  kDestinationFieldInstruction = 9,
  kDestinationFieldResult = 10,
};

// Bytes 0x80-0xFF of Windows Latin 1 and of NeXTSTEP Latin in Mac Roman.
UInt8 Windows1252ToMacRoman(UInt8 byte);
UInt8 NextStepLatinToMacRoman(UInt8 byte);
