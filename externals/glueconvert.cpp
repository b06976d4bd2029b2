// Document conversions through the glue: the handle's bytes handed over in place, the plain text
// that comes back written into the same handle. 211 without the glue; -4960, the handle as it
// was, when the glue converts nothing (so that a caller never takes the document for its text).
#include "externals/glueconvert.h"

#include "externals/gluetable.h"
#include "externals/gluetext.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/utf.h"
#include "system/crlineends.h"
#include "system/handletext.h"
#include "system/pathforms.h"
#include "system/textimportseams.h"

#include <string>

namespace {

using textconversion = GlueRef (*)(const uint8_t* bytes, uint32_t length);

// The text in Mac Roman with '?' for each character it cannot hold.
std::string lossymacroman(GlueRef text) {
  return UTF8ToMacRomanLossy(UTF16ToUTF8(
      std::u16string_view(reinterpret_cast<const char16_t*>(GlueStringUnits(text)), size_t(GlueStringLength(text)))));
}

OSErr converttotext(Handle h, textconversion CocoaGlueTable::*entry) {
  if (const SInt16 status = InitCocoaBundles()) return status;
  ownedglue text(((*gluetable()).*entry)(reinterpret_cast<const uint8_t*>(*h), uint32_t(GetHandleSize(h))));
  if (text.get() == nullptr) return kNothingConverted;
  const std::string bytes = withcrlineends(lossymacroman(text.get()));
  return sethandletext(h, bytes) ? noErr : memFullErr;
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
