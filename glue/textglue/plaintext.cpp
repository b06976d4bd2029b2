// textglue's conversions of PDF and HTML documents to their plain text: PDF pages through
// poppler, joined with nothing between them; HTML through the toolkit's text document, decoded by
// its byte-order mark or meta charset (UTF-8 otherwise), with nothing fetched.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"
#include "glue/textglue/htmlsource.h"
#include "glue/textglue/sealeddocument.h"

#include <poppler-qt6.h>

#include <memory>
#include <mutex>

namespace {

QString htmltext(const QByteArray& html) {
  sealeddocument document;
  document.setHtml(htmlsource(html));
  return document.toPlainText();
}

// The PDF reader's complaints about damaged documents are not the engine's to print.
void quietpdfreader() {
  static std::once_flag once;
  std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant()); });
}

}  // namespace

extern "C" {

GlueRef CreateRawTextFromPDFData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  quietpdfreader();
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(WrappedBytes(bytes, length));
  if (document == nullptr || document->isLocked()) return nullptr;
  QString text;
  for (int index = 0; index < document->numPages(); ++index) {
    if (const std::unique_ptr<Poppler::Page> page = document->page(index)) text += page->text(QRectF());
  }
  return GlueStringOfText(text);
}

GlueRef CreateRawTextFromHTML(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  return GlueStringOfText(htmltext(WrappedBytes(bytes, length)));
}

}  // extern "C"
