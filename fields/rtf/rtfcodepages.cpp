// The code pages of RTF text and their decoders.
#include "fields/rtf/rtfcodepages.h"

#include "platform/core/textencoding.h"
#include "platform/core/utf.h"
#include "platform/gui/bytecharsets.h"

#include <array>
#include <string>

namespace {

// Maps font charsets to code pages and turns the bytes of those pages into Unicode, one byte per
// call. Decode hands the Mac script pages to the system's text converters and the other pages to a
// ByteDecoder, made when its page is first met and then kept. Either way an unfinished character
// waits between calls, separately for each code page, and Pending tells whether one is waiting.
struct CharsetCodePage {
  SInt32 charset;
  long codePage;
};
// The Windows font charsets and their code pages (2 symbol, 77 Mac, 128 Shift-JIS ...). ANSI (0)
// and the default charset (1) are the document's code page: writers put 0 on every font.
constexpr CharsetCodePage kCharsets[] = {
    {2, kCodePageSymbol}, {77, kCodePageMacRoman}, {78, 10001},  {79, 10003},  {80, 10008},  {81, 10002},
    {83, 10005},          {128, 932},              {129, 949},   {134, 936},   {136, 950},   {161, 1253},
    {162, 1254},          {163, 1258},             {177, 1255},  {178, 1256},  {186, 1257},  {204, 1251},
    {222, 874},           {238, 1250},             {254, 437},   {255, 850},
};

struct MacScriptCodePage {
  SInt32 charset;
  long codePage;
  TextEncodingBase encoding;
};
// These charset and page pairs also stand in kCharsets and must agree with it: CodePageOfCharset
// answers from that table, while decoding finds the encoding by page number here.
constexpr MacScriptCodePage kMacScripts[] = {
    {78, 10001, kTextEncodingMacJapanese}, {79, 10003, kTextEncodingMacKorean},
    {80, 10008, kTextEncodingMacChineseSimp}, {81, 10002, kTextEncodingMacChineseTrad},
    {83, 10005, kTextEncodingMacHebrew},
};

const MacScriptCodePage* MacScriptOfCodePage(long codePage) {
  for (const MacScriptCodePage& script : kMacScripts)
    if (script.codePage == codePage) return &script;
  return nullptr;
}

// The first character of UTF-16 text stored big-endian; U+FFFD for none.
char32_t FirstCharacter(const UInt8* units, ByteCount length) {
  if (length < 2) return 0xFFFD;
  const char16_t first = char16_t(units[0] << 8 | units[1]);
  // Two surrogates make one character: the bytes D8 3D DE 00 give U+1F600. Units after the first
  // character are dropped.
  if (IsHighSurrogate(first) && length >= 4) {
    const char16_t second = char16_t(units[2] << 8 | units[3]);
    if (IsLowSurrogate(second)) return CodeOfSurrogates(first, second);
  }
  return first;
}

struct CodePageName {
  long codePage;
  const char* name;
};
// The converters' names of the code pages that are not "windows-N".
constexpr CodePageName kNames[] = {{437, "IBM437"},     {850, "IBM850"}, {874, "windows-874"},
                                   {932, "Shift_JIS"},  {936, "GBK"},    {949, "windows-949"},
                                   {950, "Big5"},       {10000, "macintosh"}};

// Pages outside the table get their name from the number: 1252 becomes "windows-1252", while 932
// is found as "Shift_JIS".
std::string ConverterName(long codePage) {
  for (const CodePageName& n : kNames)
    if (n.codePage == codePage) return n.name;
  return "windows-" + std::to_string(codePage);
}

}  // namespace

long CodePageOfCharset(SInt32 charset) {
  // By charset, as the reader asks for every character of text.
  static constexpr std::array<long, 256> kByCharset = [] {
    std::array<long, 256> pages{};  // kCodePageNone
    // Charset 128 puts 932 at index 128. The table is built at compile time, so a charset of 256
    // or more in kCharsets would fail to compile rather than write past the array.
    for (const CharsetCodePage& c : kCharsets) pages[size_t(c.charset)] = c.codePage;
    return pages;
  }();
  return charset >= 0 && charset < 256 ? kByCharset[size_t(charset)] : kCodePageNone;
}

SInt32 CharsetOfMacEncoding(UInt32 encodingBase) {
  for (const MacScriptCodePage& script : kMacScripts)
    if (script.encoding == encodingBase) return script.charset;
  return 0;
}

bool IsMacScriptCodePage(long codePage) { return MacScriptOfCodePage(codePage) != nullptr; }

RTFCodePages::RTFCodePages() = default;

RTFCodePages::~RTFCodePages() = default;

std::optional<char32_t> RTFCodePages::Decode(UInt8 byte, long codePage) {
  if (IsMacScriptCodePage(codePage)) return DecodeMacScript(byte, codePage);
  // A decoder stays in the map even when its page is unknown to the converters, so the failed
  // creation is not repeated for each byte.
  auto found = decoders_.find(codePage);
  if (found == decoders_.end())
    found = decoders_.emplace(codePage, std::make_unique<ByteDecoder>(ConverterName(codePage).c_str())).first;
  if (!found->second->valid()) return char32_t(0xFFFD);
  return found->second->Decode(byte);
}

std::optional<char32_t> RTFCodePages::DecodeMacScript(UInt8 byte, long codePage) {
  std::string& bytes = macScriptBytes_[codePage];
  bytes.push_back(char(byte));
  // The lookup cannot give null here, because Decode comes this way only after IsMacScriptCodePage
  // has found the page.
  const UnicodeMapping mapping{CreateTextEncoding(kTextEncodingUnicodeDefault, kTextEncodingDefaultVariant,
                                                  kUnicode16BitFormat),
                               MacScriptOfCodePage(codePage)->encoding,
                               kUnicodeUseLatestMapping};
  // The converter lives for this call only, so the open character's state is just the gathered
  // bytes, which are converted again from the first one each time.
  TextToUnicodeInfo info = nullptr;
  if (CreateTextToUnicodeInfo(&mapping, &info) != noErr) {
    bytes.clear();
    return char32_t(0xFFFD);
  }
  // A character is one or two bytes; its units with presentation hints fit in 16.
  UInt8 units[16];
  ByteCount read = 0, written = 0;
  const OSStatus status = ConvertFromTextToUnicode(info, ByteCount(bytes.size()), bytes.data(),
                                                   kUnicodeUseFallbacksMask, 0, nullptr, nullptr, nullptr,
                                                   sizeof units, &read, &written, units);
  DisposeTextToUnicodeInfo(&info);
  // A lone lead byte waits for its second: in Mac Japanese 0x82 gives no character yet, then 0x82
  // 0xA0 gives U+3042. The size test ends the wait at two bytes, so a bad sequence cannot pile up.
  if (status == kTECPartialCharErr && written == 0 && bytes.size() < 2) return std::nullopt;
  // Whatever the outcome, the character ends here and the next byte starts a new one. If nothing
  // was written, the result is U+FFFD.
  bytes.clear();
  return FirstCharacter(units, written);
}

bool RTFCodePages::Pending(long codePage) const {
  // An entry stays in the map after its character is complete, so it is the bytes in it, not its
  // presence, that show an open character.
  if (const auto open = macScriptBytes_.find(codePage); open != macScriptBytes_.end()) return !open->second.empty();
  const auto found = decoders_.find(codePage);
  return found != decoders_.end() && found->second->open();
}
