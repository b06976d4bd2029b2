// Document conversions through the glue: the handle's bytes handed over in place, the plain text
// that comes back written into the same handle. 211 without the glue; -4960, the handle as it
// was, when the glue converts nothing (so that a caller never takes the document for its text).
#include "externals/glueconvert.h"

#include "externals/gluetable.h"
#include "externals/gluetext.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/utf.h"
#include "system/pathforms.h"
#include "system/textimportseams.h"

#include <string>

namespace {

using textconversion = GlueRef (*)(const uint8_t* bytes, uint32_t length);

// The text in Mac Roman with '?' for each character it cannot hold.
std::string lossymacroman(GlueRef text) {
  std::string bytes;
  const uint16_t* units = GlueStringUnits(text);
  const int32_t count = GlueStringLength(text);
  bytes.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    char32_t code = units[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00);
    }
    const int byte = MacRomanFromUnicode(code);
    bytes.push_back(byte < 0 ? '?' : char(byte));
  }
  return bytes;
}

// CR LF pairs become one CR, then every remaining LF a CR.
std::string crlineends(const std::string& text) {
  std::string ended;
  ended.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ended.push_back(text[i] == '\n' ? '\r' : text[i]);
  }
  return ended;
}

OSErr converttotext(Handle h, textconversion CocoaGlueTable::*entry) {
  if (const SInt16 status = InitCocoaBundles()) return status;
  ownedglue text(((*gluetable()).*entry)(reinterpret_cast<const uint8_t*>(*h), uint32_t(GetHandleSize(h))));
  if (text.get() == nullptr) return kNothingConverted;
  const std::string bytes = crlineends(lossymacroman(text.get()));
  SetHandleSize(h, Size(bytes.size()));
  if (const OSErr err = MemError()) return err;
  std::copy(bytes.begin(), bytes.end(), *h);
  return noErr;
}

}  // namespace

OSErr converthtmltotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromhtml); }

OSErr convertpdftotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfrompdfdata); }

OSErr convertwebarchivetotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromwebarchive); }

OSErr convertwordxmltotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromwordxmldata); }

OSErr TempRTFDPathNameHFS(Handle* out, UInt32 encoding) {
  *out = nullptr;
  if (const SInt16 status = InitCocoaBundles()) return status;
  ownedglue path(gluetable()->temprtfdpathname());
  if (path.get() == nullptr) return noErr;
  const std::string bytes = UTF16ToUTF8(std::u16string_view(reinterpret_cast<const char16_t*>(GlueStringUnits(path.get())),
                                                           size_t(GlueStringLength(path.get()))));
  Handle h = nullptr;
  if (const OSErr err = PtrToHand(bytes.data(), &h, Size(bytes.size()))) return err;
  if (encoding == 0) {
    if (const SInt32 err = posixutf2hfs(h)) {
      DisposeHandle(h);
      return OSErr(err);
    }
  }
  *out = h;
  return noErr;
}
