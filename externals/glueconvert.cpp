// Document conversions through the glue: the handle's bytes handed over in place, the text, data
// or package path that comes back written into the same handle.
#include "externals/glueconvert.h"

#include "exchange/export/documentroutes.h"
#include "externals/gluetable.h"
#include "externals/gluetext.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/utf.h"
#include "system/crlineends.h"
#include "system/handletext.h"
#include "system/pathforms.h"

#include <string>

namespace {

using conversion = GlueRef (*)(const uint8_t* bytes, uint32_t length);

// Points straight into the handle's block, so it holds only until the handle is resized or
// disposed. The uses here pass it directly to a glue call and don't keep it.
const uint8_t* bytesof(Handle h) { return reinterpret_cast<const uint8_t*>(*h); }
uint32_t lengthof(Handle h) { return uint32_t(GetHandleSize(h)); }

// The glue's string is UTF-16 and its length counts 16-bit units, not bytes.
std::string utf8of(GlueRef text) {
  return UTF16ToUTF8(
      std::u16string_view(reinterpret_cast<const char16_t*>(GlueStringUnits(text)), size_t(GlueStringLength(text))));
}

// The glue's result for the handle's bytes; 0, or the status of the glue's loading.
OSErr converted(Handle h, conversion CocoaGlueTable::*entry, ownedglue* result) {
  // The glue has to be loaded before gluetable() is used. A non-zero status goes back unchanged,
  // with the handle untouched.
  if (const SInt16 status = InitCocoaBundles()) return status;
  *result->out() = ((*gluetable()).*entry)(bytesof(h), lengthof(h));
  // Returned even when the glue gave null, so each caller must test the result before reading from
  // it.
  return noErr;
}

// The glue's string goes from UTF-16 through UTF-8 to Mac Roman, then gets CR line ends and
// replaces the handle's bytes. The entry is a pointer to a member of the glue table, which lets
// one routine serve all six text conversions.
OSErr converttotext(Handle h, conversion CocoaGlueTable::*entry) {
  ownedglue text;
  if (const OSErr err = converted(h, entry, &text)) return err;
  // Tested before anything is written, so the handle still holds the source document when nothing
  // was converted.
  if (text.get() == nullptr) return kNothingConverted;
  return sethandletext(h, withcrlineends(UTF8ToMacRomanLossy(utf8of(text.get())))) ? noErr : memFullErr;
}

// The bytes are written as they come, with no change of encoding or line ends, unlike in
// converttotext. The view points into the glue's data, so data must outlive the write.
OSErr writedata(Handle h, const ownedglue& data) {
  if (data.get() == nullptr) return kNothingConverted;
  const std::string_view bytes(reinterpret_cast<const char*>(GlueDataBytes(data.get())), size_t(GlueDataLength(data.get())));
  return sethandletext(h, bytes) ? noErr : memFullErr;
}

OSErr converttodata(Handle h, conversion CocoaGlueTable::*entry) {
  ownedglue data;
  if (const OSErr err = converted(h, entry, &data)) return err;
  return writedata(h, data);
}

// The package path into the handle, UTF-8 with its NUL.
OSErr writepath(Handle h, const ownedglue& path) {
  if (path.get() == nullptr) return kNothingConverted;
  // The NUL counts in the handle's size: "/tmp/a.rtfd" has 11 bytes and makes a handle of 12.
  std::string bytes = utf8of(path.get());
  bytes.push_back('\0');
  return sethandletext(h, bytes) ? noErr : memFullErr;
}

OSErr converttopackage(Handle h, conversion CocoaGlueTable::*entry) {
  ownedglue path;
  if (const OSErr err = converted(h, entry, &path)) return err;
  return writepath(h, path);
}

}  // namespace

OSErr converthtmltotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromhtml); }

bool htmlclipboardtext(const std::string& html, std::string* text) {
  const Handle h = newhandlewith(html);
  if (h == nullptr) return false;
  // The temporary handle is both input and output: it goes in with the HTML and comes back with
  // the plain text. *text is assigned only on success, and the handle is disposed either way.
  const bool converted = converthtmltotext(h) == noErr;
  if (converted) *text = handletext(h);
  DisposeHandle(h);
  return converted;
}

OSErr convertpdftotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfrompdfdata); }

OSErr convertwebarchivetotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromwebarchive); }

OSErr convertwordxmltotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromwordxmldata); }

OSErr convertrtftotext(Handle h) { return converttotext(h, &CocoaGlueTable::createrawtextfromrtfdata); }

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

// Takes the web archive's own bytes; convertwebarchivetortfd takes the path of a file instead.
OSErr convertwebarchivedatatortfd(Handle h) {
  return converttopackage(h, &CocoaGlueTable::creatertfdpackagefromwebarcdata);
}

OSErr convertrtftohtml(Handle h) { return converttodata(h, &CocoaGlueTable::createhtmlfromrtfdata); }

OSErr convertrtfdtohtml(Handle h) { return converttodata(h, &CocoaGlueTable::createhtmlfromrtfdpackage); }

OSErr convertpdftortf(Handle h) { return converttodata(h, &CocoaGlueTable::creatertfdatafrompdfdata); }

OSErr converthtmltortfd(Handle h) { return converttopackage(h, &CocoaGlueTable::creatertfdpackagefromhtml); }

OSErr convertpdftortfd(Handle h) {
  // Loading comes first, though converted checks it again: without the glue the handle must keep
  // its HFS path, and the next step rewrites it in place.
  if (const SInt16 status = InitCocoaBundles()) return status;
  // The glue reads the file by its POSIX path. From here on the handle no longer holds the HFS
  // path, whatever the conversion then gives.
  if (const SInt32 err = hfs2posixutf(h)) return OSErr(err);
  return converttopackage(h, &CocoaGlueTable::creatertfdpackagefrompdf);
}

// The same order as in convertpdftortfd: load, rewrite the path in place, convert.
OSErr convertwebarchivetortfd(Handle h) {
  if (const SInt16 status = InitCocoaBundles()) return status;
  if (const SInt32 err = hfs2posixutf(h)) return OSErr(err);
  return converttopackage(h, &CocoaGlueTable::creatertfdpackagefromwebarchive);
}

OSErr converthtmlandbasetortfd(Handle html, Handle base) {
  if (const SInt16 status = InitCocoaBundles()) return status;
  // This entry takes two byte ranges and so doesn't fit the conversion type, which is why the call
  // bypasses converted and loads the glue itself. The result goes into html; base is only read.
  ownedglue path(gluetable()->creatertfdpackagefromhtmlandbase(bytesof(html), lengthof(html), bytesof(base), lengthof(base)));
  return writepath(html, path);
}

// Unlike the other conversions this one replaces the handle itself, so any other copy the caller
// keeps of the old handle is stale after success.
OSErr converthtmltortf(Handle* h) {
  ownedglue data;
  if (const OSErr err = converted(*h, &CocoaGlueTable::creatertfdatafromhtml, &data)) return err;
  if (data.get() == nullptr) return kNothingConverted;
  Handle rtf = nullptr;
  if (const OSErr err = PtrToHand(GlueDataBytes(data.get()), &rtf, Size(GlueDataLength(data.get())))) return err;
  // The old handle goes only once the new one exists, so on every error *h is still the caller's
  // HTML.
  DisposeHandle(*h);
  *h = rtf;
  return noErr;
}

OSErr TempRTFDPathNameHFS(Handle* out, UInt32 encoding) {
  *out = nullptr;
  if (const SInt16 status = InitCocoaBundles()) return status;
  ownedglue path(gluetable()->temprtfdpathname());
  // No path counts as success with *out null, so a caller must test the handle as well as the
  // error.
  if (path.get() == nullptr) return noErr;
  const std::string bytes = utf8of(path.get());
  Handle h = nullptr;
  // Copies exactly the path's bytes with no NUL, unlike writepath.
  if (const OSErr err = PtrToHand(bytes.data(), &h, Size(bytes.size()))) return err;
  // posixutf2hfs rewrites the handle in place. If it fails the handle is disposed here, because
  // *out has not been set and the caller could not release it.
  if (encoding == 0) {
    if (const SInt32 err = posixutf2hfs(h)) {
      DisposeHandle(h);
      return OSErr(err);
    }
  }
  *out = h;
  return noErr;
}

// Field text export reaches these five conversions through documenthooks, so this has to run
// before the first export that needs one. Running it again only assigns the same functions.
void installdocumentconversionhooks() {
  documenthooks.convertrtftoword = convertrtftoword;
  documenthooks.convertrtftowordxml = convertrtftowordxml;
  documenthooks.convertrtfdtohtml = convertrtfdtohtml;
  documenthooks.convertrtfdtowebarchive = convertrtfdtowebarchive;
  documenthooks.TempRTFDPathNameHFS = TempRTFDPathNameHFS;
}
