// Text encodings and the converters between 8-bit text and Unicode, with the script information
// of encodings.
//
// An encoding value holds a base (low 16 bits), a variant (bits 16-25) and a format (bits 26-31).
// The 8-bit encodings known here are Mac Roman (0, any variant), the script encodings Japanese
// (1), traditional Chinese (2), Korean (3), Hebrew (5) and simplified Chinese (25), whose
// two-byte characters begin with a lead byte, and the symbol encodings 33 (symbol) and 34
// (dingbats); creating a converter for any other gives kTextUnsupportedEncodingErr. The Unicode
// side is base 0x100 in the 16-bit format (UTF-16, stored big-endian, two bytes a unit, as in
// every packed form) or, from 8-bit text only, UTF-8.
//
// Unicode to text first takes the longest run of units that one code of the target reads as (a
// character with its presentation hints); else it brings each character with its combining
// marks to composed form (NFC), so a decomposed letter meets its precomposed Mac Roman byte;
// U+2029 (paragraph separator) becomes 0x0D; a character the target cannot hold goes to the
// installed fallback routine and, when that declines it, becomes "?" with the status
// kTECUsedFallbacksStatus. Conversions keep no state between calls: every call converts whole
// characters.
//
// Offsets handed in are ascending source byte offsets; each one reached by the conversion comes
// back as the output byte offset where its character begins (an offset inside a character or a
// composed cluster gives the cluster's start). An offset equal to the source length is reached
// only when the whole source was converted.
#pragma once

#include "platform/core/mactypes.h"

using TextEncoding = UInt32;
using TextEncodingBase = UInt32;
using TextEncodingVariant = UInt32;
using TextEncodingFormat = UInt32;
using ByteCount = UInt32;
using ByteOffset = UInt32;
using ItemCount = UInt32;
using OptionBits = UInt32;
using ScriptCode = SInt16;
using LangCode = SInt16;
using RegionCode = SInt16;

enum : TextEncodingBase {
  kTextEncodingMacRoman = 0,
  kTextEncodingMacJapanese = 1,
  kTextEncodingMacChineseTrad = 2,
  kTextEncodingMacKorean = 3,
  kTextEncodingMacHebrew = 5,
  kTextEncodingMacChineseSimp = 25,
  kTextEncodingMacSymbol = 33,
  kTextEncodingMacDingbats = 34,
  kTextEncodingMacVT100 = 252,
  kTextEncodingUnicodeDefault = 0x100,
};
enum : TextEncodingFormat { kUnicode16BitFormat = 0, kUnicodeUTF8Format = 2 };
enum : TextEncodingVariant { kTextEncodingDefaultVariant = 0 };
constexpr SInt32 kUnicodeUseLatestMapping = -1;
constexpr SInt16 kTextScriptDontCare = -128;
constexpr SInt16 kTextLanguageDontCare = -128;
constexpr SInt16 kTextRegionDontCare = -128;

enum : OSStatus {
  kTextUnsupportedEncodingErr = -8738,
  kTextUndefinedElementErr = -8740,
  kTECBufferBelowMinimumSizeErr = -8750,
  kTECArrayFullErr = -8751,
  kTECPartialCharErr = -8753,
  kTECUnmappableElementErr = -8754,
  kTECUsedFallbacksStatus = -8783,
  kTECOutputBufferFullStatus = -8785,
};

// Control flags of the conversions.
enum : OptionBits {
  kUnicodeUseFallbacksMask = 0x1,
  kUnicodeKeepInfoMask = 0x2,
  kUnicodeLooseMappingsMask = 0x20,
  kUnicodeTextRunMask = 0x80,
};

struct UnicodeMapping {
  TextEncoding unicodeEncoding;
  TextEncoding otherEncoding;
  SInt32 mappingVersion;
};

struct TextEncodingRun {
  ByteOffset offset;
  TextEncoding textEncoding;
};

TextEncoding CreateTextEncoding(TextEncodingBase base, TextEncodingVariant variant, TextEncodingFormat format);
TextEncodingBase GetTextEncodingBase(TextEncoding encoding);
TextEncodingVariant GetTextEncodingVariant(TextEncoding encoding);
TextEncodingFormat GetTextEncodingFormat(TextEncoding encoding);

// ---- 8-bit text to Unicode ----

struct OpaqueTextToUnicodeInfo;
using TextToUnicodeInfo = OpaqueTextToUnicodeInfo*;

OSStatus CreateTextToUnicodeInfo(const UnicodeMapping* mapping, TextToUnicodeInfo* info);
OSStatus ChangeTextToUnicodeInfo(TextToUnicodeInfo info, const UnicodeMapping* mapping);
OSStatus DisposeTextToUnicodeInfo(TextToUnicodeInfo* info);
// A character the source encoding leaves undefined becomes U+FFFD (kTECUsedFallbacksStatus) with
// kUnicodeUseFallbacksMask, else ends the conversion with kTextUndefinedElementErr. A lead byte
// that ends the source ends the conversion before it with kTECPartialCharErr.
OSStatus ConvertFromTextToUnicode(TextToUnicodeInfo info, ByteCount sourceLength, const void* source,
                                  OptionBits controlFlags, ItemCount offsetCount, const ByteOffset* offsets,
                                  ItemCount* offsetOutCount, ByteOffset* offsetsOut, ByteCount outputRoom,
                                  ByteCount* sourceRead, ByteCount* outputLength, void* output);

// ---- Unicode to 8-bit text ----

// Called for a character the target cannot hold: source holds its UTF-16 units (big-endian);
// the routine reports what it read and wrote and returns 0, or an error to decline.
using UnicodeToTextFallbackProcPtr = OSStatus (*)(const UInt8* source, ByteCount sourceLength, ByteCount* sourceRead,
                                                  UInt8* dest, ByteCount destRoom, ByteCount* destWritten,
                                                  void* info, const UnicodeMapping* mapping);

struct OpaqueUnicodeToTextInfo;
using UnicodeToTextInfo = OpaqueUnicodeToTextInfo*;

OSStatus CreateUnicodeToTextInfo(const UnicodeMapping* mapping, UnicodeToTextInfo* info);
OSStatus ChangeUnicodeToTextInfo(UnicodeToTextInfo info, const UnicodeMapping* mapping);
OSStatus DisposeUnicodeToTextInfo(UnicodeToTextInfo* info);
OSStatus SetFallbackUnicodeToText(UnicodeToTextInfo info, UnicodeToTextFallbackProcPtr fallback,
                                  OptionBits controlFlags, void* fallbackInfo);
OSStatus ConvertFromUnicodeToText(UnicodeToTextInfo info, ByteCount sourceLength, const void* source,
                                  OptionBits controlFlags, ItemCount offsetCount, const ByteOffset* offsets,
                                  ItemCount* offsetOutCount, ByteOffset* offsetsOut, ByteCount outputRoom,
                                  ByteCount* sourceRead, ByteCount* outputLength, void* output);

// ---- Unicode to runs of several encodings ----

struct OpaqueUnicodeToTextRunInfo;
using UnicodeToTextRunInfo = OpaqueUnicodeToTextRunInfo*;

// No mappings (count 0): the system's own encodings, Mac Roman first, then 33 and 34; at most 8
// mappings otherwise. Each
// character stays in the current run's encoding when it can, else takes the first encoding that
// holds it; run offsets count from the start of this call's output.
OSStatus CreateUnicodeToTextRunInfo(ItemCount mappingCount, const UnicodeMapping* mappings,
                                    UnicodeToTextRunInfo* info);
OSStatus DisposeUnicodeToTextRunInfo(UnicodeToTextRunInfo* info);
OSStatus ConvertFromUnicodeToTextRun(UnicodeToTextRunInfo info, ByteCount sourceLength, const void* source,
                                     OptionBits controlFlags, ItemCount offsetCount, const ByteOffset* offsets,
                                     ItemCount* offsetOutCount, ByteOffset* offsetsOut, ByteCount outputRoom,
                                     ByteCount* sourceRead, ByteCount* outputLength, void* output,
                                     ItemCount runRoom, ItemCount* runCount, TextEncodingRun* runs);
// Whether one of the converter's encodings holds the character of the units (one unit or a
// surrogate pair, taken alone), as converting them without fallbacks would find; converts nothing.
bool UnicodeToTextRunInfoHolds(UnicodeToTextRunInfo info, const char16_t* units, ItemCount count);

// ---- script information ----

enum : SInt16 {
  smRoman = 0,
  smJapanese = 1,
  smTradChinese = 2,
  smKorean = 3,
  smHebrew = 5,
  smSimpChinese = 25,
  smUninterp = 32,
};
enum : SInt16 { smSysScript = 18, smRegionCode = 40 };

// Scripts 0 to 32 give the encoding of the same number; any other script: paramErr.
OSStatus UpgradeScriptInfoToTextEncoding(ScriptCode script, LangCode language, RegionCode region,
                                         ConstStr255Param fontName, TextEncoding* encoding);
// Bases 0 to 32 give their script and no font name; 33, 34 and 252 give the script and the font
// name of their symbol families; anything else: kTextUnsupportedEncodingErr.
OSStatus RevertTextEncodingToScriptInfo(TextEncoding encoding, ScriptCode* script, LangCode* language,
                                        Str255 fontName);
// The system script (Roman) and the system region (0) of this system.
SInt32 GetScriptManagerVariable(SInt16 selector);

// Word processors write a symbol font's byte b as the private character F000 + b: that byte's
// character in the symbol encoding (F0B7 the bullet). Any other character, or a control byte or
// one the encoding leaves undefined, is itself.
char32_t UnicodeOfSymbolPrivateCharacter(char32_t character);
