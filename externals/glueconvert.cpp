// Document conversions through the glue: the handle's bytes handed over in place, what comes back
// (plain text, a document's bytes, or the path of a package) written into the same handle. 211
// without the glue; -4960, the handle as it was, when the glue converts nothing (so that a caller
// never takes the document for what it was to become).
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

// Every conversion takes bytes (a document, or the path of a file or package) and their length.
using conversion = GlueRef (*)(const uint8_t* bytes, uint32_t length);

std::string utf8of(GlueRef string) {
  return UTF16ToUTF8(
      std::u16string_view(reinterpret_cast<const char16_t*>(GlueStringUnits(string)), size_t(GlueStringLength(string))));
}

// What the glue gives of the handle's bytes, handed over in place; 211 without the glue.
OSErr callglue(Handle h, conversion CocoaGlueTable::*entry, ownedglue* result) {
  if (const SInt16 status = InitCocoaBundles()) return status;
  *result->out() = ((*gluetable()).*entry)(reinterpret_cast<const uint8_t*>(*h), uint32_t(GetHandleSize(h)));
  return result->get() != nullptr ? noErr : kNothingConverted;
}

// The text in Mac Roman with '?' for each character it cannot hold, CR line ends.
OSErr converttotext(Handle h, conversion CocoaGlueTable::*entry) {
  ownedglue text;
  if (const OSErr err = callglue(h, entry, &text)) return err;
  return sethandletext(h, withcrlineends(UTF8ToMacRomanLossy(utf8of(text.get())))) ? noErr : memFullErr;
}

// The document's bytes in place of the source's.
OSErr converttodata(Handle h, conversion CocoaGlueTable::*entry) {
  ownedglue data;
  if (const OSErr err = callglue(h, entry, &data)) return err;
  return PtrToXHand(GlueDataBytes(data.get()), h, Size(GlueDataLength(data.get())));
}

// The package's POSIX path, UTF-8, with the NUL that ends it kept in the handle.
OSErr converttopackage(Handle h, conversion CocoaGlueTable::*entry) {
  ownedglue path;
  if (const OSErr err = callglue(h, entry, &path)) return err;
  std::string bytes = utf8of(path.get());
  bytes += '\0';
  return sethandletext(h, bytes) ? noErr : memFullErr;
}

}  // namespace

OSErr convertwordtotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromworddata); }

OSErr convertwordtortf(Handle h) { return converttodata(h, &CocoaGlueTable::creatertfdatafromworddata); }

OSErr convertwordxmltortf(Handle h) { return converttodata(h, &CocoaGlueTable::creatertfdatafromwordxmldata); }

OSErr convertrtftoword(Handle h) { return converttodata(h, &CocoaGlueTable::createworddatafromrtfdata); }

OSErr convertrtftowordxml(Handle h) { return converttodata(h, &CocoaGlueTable::createwordxmlfromrtfdata); }

OSErr convertrtftowebarchive(Handle h) { return converttodata(h, &CocoaGlueTable::createwebarchivefromrtfdata); }

OSErr convertrtfdtoword(Handle h) { return converttodata(h, &CocoaGlueTable::createworddatafromrtfdpackage); }

OSErr convertrtfdtowordxml(Handle h) { return converttodata(h, &CocoaGlueTable::createwordxmlfromrtfdpackage); }

OSErr convertrtfdtowebarchive(Handle h) { return converttodata(h, &CocoaGlueTable::createwebarchivefromrtfdpackage); }

OSErr convertwordtortfd(Handle h) { return converttopackage(h, &CocoaGlueTable::creatertfdpackagefromworddata); }

OSErr convertwordxmltortfd(Handle h) { return converttopackage(h, &CocoaGlueTable::creatertfdpackagefromwordxml); }

OSErr convertwebarchivedatatortfd(Handle h) {
  return converttopackage(h, &CocoaGlueTable::creatertfdpackagefromwebarcdata);
}

OSErr convertwebarchivetortfd(Handle h) {
  if (const SInt16 status = InitCocoaBundles()) return status;
  if (const SInt32 err = hfs2posixutf(h)) return OSErr(err);
  return converttopackage(h, &CocoaGlueTable::creatertfdpackagefromwebarchive);
}

OSErr converthtmltotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromhtml); }

OSErr convertpdftotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfrompdfdata); }

OSErr convertwebarchivetotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromwebarchive); }

OSErr convertwordxmltotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromwordxmldata); }

OSErr TempRTFDPathNameHFS(Handle* out, UInt32 encoding) {
  *out = nullptr;
  if (const SInt16 status = InitCocoaBundles()) return status;
  ownedglue path(gluetable()->temprtfdpathname());
  if (path.get() == nullptr) return noErr;
  const std::string bytes = utf8of(path.get());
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
