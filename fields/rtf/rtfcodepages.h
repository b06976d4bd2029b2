// The code pages of RTF text: what a font's \fcharset and the document's \ansicpg name, and
// their bytes decoded into Unicode as they come.
#pragma once

#include "platform/core/mactypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class ByteDecoder;

// Code pages that are not Windows numbers of their own.
enum : long {
  kCodePageNone = 0,       // no code page: the document's character set decides
  kCodePageSymbol = -1,    // a symbol font's bytes: its own, as they stand
  kCodePageNextStep = -2,  // NeXTSTEP Latin (\next)
  kCodePageMacRoman = 10000,
};

// The code page of a font charset (\fcharsetN); kCodePageNone for ANSI, the default charset and
// numbers the reader does not know.
long CodePageOfCharset(SInt32 charset);

// The Mac font charset (78 Japanese, 79 Korean, 80 simplified Chinese, 81 traditional Chinese, 83
// Hebrew) whose bytes are those of a Mac script encoding; 0 for Mac Roman and any other encoding.
SInt32 CharsetOfMacEncoding(UInt32 encodingBase);
// Whether the code page is one of those Mac script encodings: their bytes are read by the text
// engine's own converters, so text the engine wrote reads back as it was.
bool IsMacScriptCodePage(long codePage);

// Decoders of the code pages met in one document, each keeping a character of several bytes open
// between calls.
class RTFCodePages {
 public:
  RTFCodePages();
  ~RTFCodePages();
  RTFCodePages(const RTFCodePages&) = delete;
  RTFCodePages& operator=(const RTFCodePages&) = delete;

  // The character the byte completes in the code page; none while a character is still open.
  // U+FFFD for a byte that does not decode or a code page the converters do not know.
  std::optional<char32_t> Decode(UInt8 byte, long codePage);
  // Whether a character of several bytes is open in the code page.
  bool Pending(long codePage) const;

 private:
  std::optional<char32_t> DecodeMacScript(UInt8 byte, long codePage);

  std::map<long, std::unique_ptr<ByteDecoder>> decoders_;
  // The bytes of a Mac script character still open, by code page.
  std::map<long, std::string> macScriptBytes_;
};
