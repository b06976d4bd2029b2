// Fuzz entry of the script encodings' converters: the first byte chooses Japanese, traditional
// Chinese, Korean, Hebrew or simplified Chinese, the rest is text in it. Reading it to UTF-16
// stops only at a lead byte cut off by the end, consuming whole characters; what it reads writes
// back, with fallbacks, and reads again to the same units wherever it was read without them.
#include <array>
#include <string>

#include "platform/core/scriptcharacters.h"
#include "platform/core/textencoding.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

UnicodeMapping mappingOf(TextEncoding encoding) {
  return UnicodeMapping{CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicode16BitFormat), encoding,
                        kUnicodeUseLatestMapping};
}

// Reads text to UTF-16 with fallbacks; the status, how much was read and the units.
OSStatus decode(TextEncoding encoding, std::string_view text, ByteCount* read, std::string* out) {
  TextToUnicodeInfo info = nullptr;
  const UnicodeMapping m = mappingOf(encoding);
  fuzzcheck(CreateTextToUnicodeInfo(&m, &info) == noErr);
  out->assign(12 * text.size() + 16, '\0');
  ByteCount written = 0;
  const OSStatus status = ConvertFromTextToUnicode(info, ByteCount(text.size()), text.data(), kUnicodeUseFallbacksMask,
                                                   0, nullptr, nullptr, nullptr, ByteCount(out->size()), read,
                                                   &written, out->data());
  DisposeTextToUnicodeInfo(&info);
  out->resize(written);
  return status;
}

}  // namespace

int fuzzscriptencodings(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const TextEncoding encoding = kScriptTables[data[0] % kScriptTables.size()].base;
  const std::string_view text = textof({data + 1, size - 1});
  ByteCount read = 0;
  std::string unicode;
  const OSStatus status = decode(encoding, text, &read, &unicode);
  fuzzcheck(status == noErr || status == kTECUsedFallbacksStatus || status == kTECPartialCharErr);
  fuzzcheck(status == kTECPartialCharErr ? read + 1 == text.size() : read == text.size());
  fuzzcheck(unicode.size() % 2 == 0);

  UnicodeToTextInfo back = nullptr;
  const UnicodeMapping m = mappingOf(encoding);
  fuzzcheck(CreateUnicodeToTextInfo(&m, &back) == noErr);
  std::string bytes(unicode.size() + 16, '\0');
  ByteCount used = 0, written = 0;
  const OSStatus encoded = ConvertFromUnicodeToText(back, ByteCount(unicode.size()), unicode.data(),
                                                    kUnicodeUseFallbacksMask, 0, nullptr, nullptr, nullptr,
                                                    ByteCount(bytes.size()), &used, &written, bytes.data());
  DisposeUnicodeToTextInfo(&back);
  fuzzcheck(encoded == noErr || encoded == kTECUsedFallbacksStatus);
  fuzzcheck(used == unicode.size());
  bytes.resize(written);
  std::string again;
  ByteCount readAgain = 0;
  const OSStatus second = decode(encoding, bytes, &readAgain, &again);
  fuzzcheck(second == noErr || second == kTECUsedFallbacksStatus);
  // Two-byte text without fallbacks comes back unit for unit (no combining marks to reorder).
  if (status == noErr && encoded == noErr && encoding != kTextEncodingMacHebrew) fuzzcheck(again == unicode);
  return 0;
}
