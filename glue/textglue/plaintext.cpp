// textglue's conversions of PDF and HTML documents to their plain text: PDF pages through
// poppler, joined with nothing between them; HTML through the toolkit's text document, decoded
// by its byte-order mark or meta charset (UTF-8 otherwise), with nothing fetched.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"

#include <poppler-qt6.h>

#include <QStringDecoder>
#include <QTextDocument>

#include <memory>

namespace {

// A text document that resolves no resource: pictures and style sheets are not read for text.
class textonlydocument : public QTextDocument {
 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

}  // namespace

extern "C" {

GlueRef CreateRawTextFromPDFData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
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
  const QByteArray html = WrappedBytes(bytes, length);
  QStringDecoder decode(QStringConverter::encodingForHtml(html).value_or(QStringConverter::Utf8));
  // The text document reads only LF as a line end: CR LF pairs and lone CRs count as one.
  QString source = decode.decode(html);
  source.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  textonlydocument document;
  document.setHtml(source);
  return GlueStringOfText(document.toPlainText());
}

}  // extern "C"
