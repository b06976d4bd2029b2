// textglue's conversions of PDF, HTML and web archive documents to their plain text: PDF pages
// through poppler, joined with nothing between them; HTML through the toolkit's text document,
// decoded by its byte-order mark or meta charset (UTF-8 otherwise), with nothing fetched.
//
// A web archive is a property list (binary "bplist00" or XML) whose root dictionary holds the
// page under "WebMainResource": a dictionary of "WebResourceData" (the page's bytes),
// "WebResourceMIMEType" and "WebResourceTextEncodingName" (an IANA name such as "UTF-8"), and
// "WebResourceURL"; its "WebSubresources" (pictures, style sheets) give no text.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"

#include "platform/core/plist.h"

#include <poppler-qt6.h>

#include <QStringDecoder>
#include <QTextDocument>

#include <memory>
#include <mutex>
#include <string>

namespace {

// A text document that resolves no resource: pictures and style sheets are not read for text.
class textonlydocument : public QTextDocument {
 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

// The text of an HTML page: in its encoding when named, else by its own marks, else UTF-8.
QString htmltext(const QByteArray& html, const std::string& encodingname = {}) {
  QStringDecoder named(encodingname.c_str());
  QStringDecoder marked(QStringConverter::encodingForHtml(html).value_or(QStringConverter::Utf8));
  QString source = !encodingname.empty() && named.isValid() ? named.decode(html) : marked.decode(html);
  // The text document reads only LF as a line end: CR LF pairs and lone CRs count as one.
  source.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  textonlydocument document;
  document.setHtml(source);
  return document.toPlainText();
}

// The PDF reader's complaints about damaged documents are not the engine's to print.
void quietpdfreader() {
  static std::once_flag once;
  std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant()); });
}

std::string stringentry(const PlistValue& dict, std::string_view key) {
  const PlistValue* value = PlistLookup(dict, key);
  return value != nullptr && value->type == PlistType::string ? value->text : std::string();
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

GlueRef CreateRawTextFromWebArchive(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  const std::string_view archive(reinterpret_cast<const char*>(bytes), length);
  PlistValue root;
  const bool read = IsBinaryPlist(archive) ? ParseBinaryPlist(archive, &root, nullptr) : ParsePlist(archive, &root, nullptr);
  const PlistValue* page = read ? PlistLookup(root, "WebMainResource") : nullptr;
  const PlistValue* data = page != nullptr ? PlistLookup(*page, "WebResourceData") : nullptr;
  if (data == nullptr || data->type != PlistType::data) return nullptr;
  const QByteArray content = QByteArray::fromRawData(data->data.data(), qsizetype(data->data.size()));
  const std::string encoding = stringentry(*page, "WebResourceTextEncodingName");
  if (stringentry(*page, "WebResourceMIMEType") == "text/plain") {
    QStringDecoder decode(encoding.empty() ? "UTF-8" : encoding.c_str());
    return decode.isValid() ? GlueStringOfText(decode.decode(content)) : nullptr;
  }
  return GlueStringOfText(htmltext(content, encoding));
}

}  // extern "C"
