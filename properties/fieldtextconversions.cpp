// Field text from HTML, Word, Word XML, web archive and PDF documents through the glue's
// conversions and the RTF reader.
#include "properties/fieldtextconversions.h"

#include "exchange/export/exportfiles.h"
#include "externals/glueconvert.h"
#include "fields/rtf/rtfentries.h"
#include "fields/rtf/rtfpackage.h"
#include "fields/typedcontent.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "properties/rtfproperty.h"
#include "system/handletext.h"
#include "textengine/txrecord.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr short kErrNoMemory = 37, kErrNotRTF = 191;
constexpr std::string_view kPDFSignature = "%PDF-";

struct ownedhandle {
  Handle h = nullptr;
  ~ownedhandle() {
    if (h != nullptr) DisposeHandle(h);
  }
};

// The package's text in place of the record's whole text, line feeds made returns; the package removed.
short readpackage(const std::string& folder, TXHandle rec) {
  FSSpec item{};
  SInt16 fork = 0;
  SInt32 result = kErrNotRTF;
  if (openexportfork(folder + "/" + std::string(kPackageTextName), fsRdPermission, &item, &fork)) {
    result = emptyrecord(rec);
    if (result == 0) result = RTFReadFileIntoNewRecord(rec, fork, &item);
    FSCloseFork(fork);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (result == memFullErr || result == -117) return kErrNoMemory;
  if (result != 0) return kErrNotRTF;
  linefeedstoreturns(rec);
  return 0;
}

// The documents that come by way of a temporary package, and their conversions.
struct packageconversion {
  SInt16 code;
  OSErr (*convert)(Handle document);
};
constexpr packageconversion kPackageConversions[] = {{kContentHTML, converthtmltortfd},
                                                     {kContentDoc, convertwordtortfd},
                                                     {kContentDocx, convertwordxmltortfd},
                                                     {kContentWebArchive, convertwebarchivedatatortfd}};

OSErr (*packageconversionof(SInt16 code))(Handle) {
  for (const packageconversion& each : kPackageConversions)
    if (each.code == code) return each.convert;
  return nullptr;
}

}  // namespace

bool convertedcontent(SInt16 code) { return code == kContentPDF || packageconversionof(code) != nullptr; }

short readconvertedcontent(const std::string& bytes, SInt16 code, TXHandle rec) {
  ownedhandle document{newhandlewith(bytes)};
  if (document.h == nullptr) return kErrNoMemory;
  if (const auto convert = packageconversionof(code)) {
    if (convert(document.h) == noErr) return readpackage(withoutnuls(handletext(document.h)), rec);
  } else if (bytes.size() > 7 && bytes.starts_with(kPDFSignature)) {
    // A PDF's bytes are no text to show: one the glue cannot read is not read.
    if (const OSErr err = convertpdftortf(document.h)) return err == memFullErr ? kErrNoMemory : kErrNotRTF;
  }
  return readrtf(document.h, rec);
}
