// The code pages of RTF text and their decoders.
#include "fields/rtf/rtfcodepages.h"

#include "platform/gui/bytecharsets.h"

#include <string>

namespace {

struct CharsetCodePage {
  SInt32 charset;
  long codePage;
};
// The Windows font charsets and their code pages (2 symbol, 77 Mac, 128 Shift-JIS ...). ANSI (0)
// and the default charset (1) are the document's code page: writers put 0 on every font.
constexpr CharsetCodePage kCharsets[] = {
    {2, kCodePageSymbol}, {77, kCodePageMacRoman}, {128, 932},  {129, 949},  {134, 936},  {136, 950},
    {161, 1253},          {162, 1254},             {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
    {204, 1251},          {222, 874},              {238, 1250}, {254, 437},  {255, 850},
};

struct CodePageName {
  long codePage;
  const char* name;
};
// The converters' names of the code pages that are not "windows-N".
constexpr CodePageName kNames[] = {{437, "IBM437"},     {850, "IBM850"}, {874, "windows-874"},
                                   {932, "Shift_JIS"},  {936, "GBK"},    {949, "windows-949"},
                                   {950, "Big5"},       {10000, "macintosh"}};

std::string ConverterName(long codePage) {
  for (const CodePageName& n : kNames)
    if (n.codePage == codePage) return n.name;
  return "windows-" + std::to_string(codePage);
}

}  // namespace

long CodePageOfCharset(SInt32 charset) {
  for (const CharsetCodePage& c : kCharsets)
    if (c.charset == charset) return c.codePage;
  return kCodePageNone;
}

RTFCodePages::RTFCodePages() = default;

RTFCodePages::~RTFCodePages() = default;

std::optional<char32_t> RTFCodePages::Decode(UInt8 byte, long codePage) {
  auto found = decoders_.find(codePage);
  if (found == decoders_.end())
    found = decoders_.emplace(codePage, std::make_unique<ByteDecoder>(ConverterName(codePage).c_str())).first;
  if (!found->second->valid()) return char32_t(0xFFFD);
  return found->second->Decode(byte);
}

bool RTFCodePages::Pending(long codePage) const {
  const auto found = decoders_.find(codePage);
  return found != decoders_.end() && found->second->open();
}
