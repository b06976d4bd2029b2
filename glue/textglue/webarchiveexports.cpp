// textglue's conversions of web archives (read and written by webarchivereader.cpp and
// webarchivewriter.cpp) to and from text, RTF and RTFD packages: only the archive's own
// resources are shown, nothing is fetched or read beside it.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"
#include "glue/textglue/documenttext.h"
#include "glue/textglue/htmldocument.h"
#include "glue/textglue/webarchive.h"

namespace {

// A web archive file larger than this is not read.
constexpr qint64 kLargestArchive = 512 << 20;

GlueRef webarchiveof(const QTextDocument& document) { return GlueDataOf(writewebarchive(document)); }

}  // namespace

extern "C" {

GlueRef CreateRawTextFromWebArchive(const uint8_t* bytes, uint32_t length) {
  return ConvertedBytes<htmldocument>(bytes, length, readwebarchive, DocumentTextOf);
}

GlueRef CreateRTFDPackageFromWebArcData(const uint8_t* bytes, uint32_t length) {
  return ConvertedBytes<htmldocument>(bytes, length, readwebarchive, NewRTFDPackage);
}

// A file that is no web archive gives no package, not an empty one.
GlueRef CreateRTFDPackageFromWebArchive(const uint8_t* path, uint32_t length) {
  if (path == nullptr || length == 0) return nullptr;
  const std::optional<QString> file = DecodedPath(path, length);
  const std::optional<QByteArray> archive = file ? FileBytes(*file, kLargestArchive) : std::nullopt;
  htmldocument document;
  return archive && readwebarchive(*archive, document) ? NewRTFDPackage(document) : nullptr;
}

GlueRef CreateWebArchiveFromRTFData(const uint8_t* bytes, uint32_t length) {
  return ConvertedBytes(bytes, length, readrtfintodocument, webarchiveof);
}

GlueRef CreateWebArchiveFromRTFDPackage(const uint8_t* path, uint32_t length) {
  return ConvertedPackage(path, length, webarchiveof);
}

}  // extern "C"
