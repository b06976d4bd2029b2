// The text encodings of incoming bytes: what a block of bytes is (a Word or PDF document, RTF, a
// byte-order signature, UTF-16 or UTF-8 by their patterns), and converting text in place between
// string encodings (line ends becoming CR) and between Unicode formats.
#include <cstring>
#include <optional>
#include <string>

#include "externals/glueconvert.h"
#include "platform/core/memory.h"
#include "platform/core/textencoding.h"
#include "system/crlineends.h"
#include "system/handletext.h"
#include "system/textencodings.h"
#include "system/unicodeforms.h"
#include "values/textsniffers.h"

namespace {

constexpr OSErr kErrNotDecoded = -41;

// String encodings (the platform's numbers) of the forms read here.
std::optional<textform> stringform(UInt32 encoding) {
  switch (encoding) {
    case 0: return textform::macroman;
    case 0x0600: return textform::ascii;
    case 0x0201: return textform::isolatin1;
    case 0x0500: return textform::windowslatin1;
    case kSniffedUTF8: return textform::utf8;
    case 0x0100:  // UTF-16, kept big-endian as every packed form
    case kSniffedUTF16BE: return textform::utf16be;
    case kSniffedUTF16LE: return textform::utf16le;
    case 0x0C000100:
    case 0x18000100: return textform::utf32be;
    case 0x1C000100: return textform::utf32le;
    default: return std::nullopt;
  }
}

// The Unicode formats of the text encoding converter; UTF-7 and SCSU are not read here.
std::optional<textform> unicodeform(UInt32 format) {
  switch (format) {
    case 0:
    case 4: return textform::utf16be;
    case 5: return textform::utf16le;
    case 2: return textform::utf8;
    case 3:
    case 6: return textform::utf32be;
    case 7: return textform::utf32le;
    default: return std::nullopt;
  }
}

std::string_view bytesof(Handle h) { return {*h, std::size_t(GetHandleSize(h))}; }

bool startswith(std::string_view bytes, std::string_view signature, std::size_t least) {
  return bytes.size() >= least && bytes.substr(0, signature.size()) == signature;
}

void dropfront(Handle h, Size n) {
  const Size size = GetHandleSize(h);
  std::memmove(*h, *h + n, std::size_t(size - n));
  SetHandleSize(h, size - n);
}

// The handle takes the bytes; memFullErr (the handle as it was) on a shortage.
OSErr replacebytes(Handle h, const std::string& bytes) { return sethandletext(h, bytes) ? noErr : memFullErr; }

}  // namespace

UInt32 sniffEncoding(Handle text) {
  if (text == nullptr || *text == nullptr) return kSniffedMacRoman;
  // A document the glue could not convert goes on through the other tests, never as RTF.
  if (startswith(bytesof(text), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) && convertwordtortf(text) == noErr)
    return kSniffedMacRoman;
  if (startswith(bytesof(text), "%PDF-", 8) && convertpdftortf(text) == noErr) return kSniffedMacRoman;
  const std::string_view bytes = bytesof(text);
  if (startswith(bytes, "{\\rtf", 5)) return kSniffedMacRoman;
  if (startswith(bytes, "\xEF\xBB\xBF", 3)) {
    dropfront(text, 3);
    return kSniffedUTF8;
  }
  if (startswith(bytes, "\xFE\xFF", 2)) {
    dropfront(text, 2);
    return kSniffedUTF16BE;
  }
  if (startswith(bytes, "\xFF\xFE", 2)) {
    dropfront(text, 2);
    return kSniffedUTF16LE;
  }
  if (bytes.size() < 2) return kSniffedMacRoman;
  SInt32 order = 0;
  if (smells_like_utf16(text, &order)) return order == kUTF16BigEndianCode ? kSniffedUTF16BE : kSniffedUTF16LE;
  if (smells_like_utf8(text)) return kSniffedUTF8;
  return kSniffedMacRoman;
}

OSErr cfconvertextencoding(Handle text, UInt32 source, UInt32 target) {
  if (text == nullptr || *text == nullptr) return kErrNotDecoded;
  const std::optional<textform> from = stringform(source);
  const std::optional<textform> to = stringform(target);
  if (!from || !to) return kErrNotDecoded;
  const std::optional<std::u32string> decoded = decodetext(bytesof(text), *from);
  if (!decoded) return kErrNotDecoded;
  return replacebytes(text, encodetext(withcrlineends(*decoded), *to));
}

OSErr convertextencoding(Handle text, UInt32 sourceformat, UInt32 targetformat) {
  if (text == nullptr) return noErr;
  const std::optional<textform> from = unicodeform(sourceformat);
  const std::optional<textform> to = unicodeform(targetformat);
  if (!from || !to) return kTextUnsupportedEncodingErr;
  const std::optional<std::u32string> decoded = decodetext(bytesof(text), *from);
  if (!decoded) return kTECPartialCharErr;
  return replacebytes(text, encodetext(*decoded, *to));
}
