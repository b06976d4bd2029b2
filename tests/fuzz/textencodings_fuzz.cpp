// Fuzz entry of the text encodings of incoming bytes: the first byte chooses a source and a target
// encoding, the rest is the text. Sniffing answers a known encoding and leaves a handle it may
// only shorten by a signature or replace by the RTF of a Word or PDF document; a string conversion that fails leaves the bytes as they were, one
// that succeeds leaves no line feed; a conversion between Unicode formats read back gives the
// bytes it started from.
#include <array>
#include <string>

#include "platform/core/memory.h"
#include "system/textencodings.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr std::array<UInt32, 11> kStringEncodings = {0,          0x0600,     0x0201,     0x0500,
                                                     0x08000100, 0x0100,     0x10000100, 0x14000100,
                                                     0x0C000100, 0x18000100, 0x1C000100};
constexpr std::array<UInt32, 8> kUnicodeFormats = {0, 1, 2, 3, 4, 5, 6, 7};

std::string_view viewof(Handle h) { return {*h, std::size_t(GetHandleSize(h))}; }

}  // namespace

int fuzztextencodings(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  handlebalance balance;
  const std::uint8_t choice = data[0];
  const std::string_view bytes = textof({data + 1, size - 1});

  Handle sniffed = handleof(bytes);
  const UInt32 encoding = sniffEncoding(sniffed);
  fuzzcheck(encoding == kSniffedMacRoman || encoding == kSniffedUTF8 || encoding == kSniffedUTF16BE ||
            encoding == kSniffedUTF16LE);
  const std::string_view left = viewof(sniffed);
  fuzzcheck(left.starts_with("{\\rtf") || (left.size() <= bytes.size() && bytes.substr(bytes.size() - left.size()) == left));
  DisposeHandle(sniffed);

  Handle text = handleof(bytes);
  const UInt32 source = kStringEncodings[choice % kStringEncodings.size()];
  const UInt32 target = kStringEncodings[(choice / kStringEncodings.size()) % kStringEncodings.size()];
  if (cfconvertextencoding(text, source, target) != noErr) fuzzcheck(viewof(text) == bytes);
  else if (target == 0) fuzzcheck(viewof(text).find('\n') == std::string_view::npos);
  DisposeHandle(text);

  Handle forms = handleof(bytes);
  const UInt32 from = kUnicodeFormats[choice % kUnicodeFormats.size()];
  const UInt32 to = kUnicodeFormats[(choice / kUnicodeFormats.size()) % kUnicodeFormats.size()];
  if (convertextencoding(forms, from, to) == noErr) {
    fuzzcheck(convertextencoding(forms, to, from) == noErr);
    // UTF-16 formats 0 and 4 are the same bytes, as are UTF-32's 3 and 6.
    fuzzcheck(viewof(forms) == bytes);
  }
  DisposeHandle(forms);
  return 0;
}
