// textglue's conversions of PDF and HTML documents to their plain text: PDF pages joined with
// nothing between them (pdftext.h); HTML through the toolkit's text document (htmldocument.h),
// with nothing fetched or read beside it.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"

#include "glue/textglue/htmldocument.h"
#include "glue/textglue/pdftext.h"

namespace {

QString htmltext(const QByteArray& html) {
  htmldocument document;
  document.sethtmlbytes(html);
  return document.toPlainText();
}

}  // namespace

extern "C" {

GlueRef CreateRawTextFromPDFData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  const std::optional<QString> text = pdfpagestext(WrappedBytes(bytes, length));
  return text ? GlueStringOfText(*text) : nullptr;
}

GlueRef CreateRawTextFromHTML(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  return GlueStringOfText(htmltext(WrappedBytes(bytes, length)));
}

}  // extern "C"
