// textglue's conversions of PDF, HTML and web archive documents to their plain text: PDF pages
// joined with nothing between them (pdftext.h); HTML through the toolkit's text document
// (htmldocument.h), with nothing fetched or read beside it.
//
// A web archive is a property list (binary "bplist00" or XML) whose root dictionary holds the
// page under "WebMainResource": a dictionary of "WebResourceData" (the page's bytes),
// "WebResourceMIMEType" and "WebResourceTextEncodingName" (an IANA name such as "UTF-8"), and
// "WebResourceURL"; its "WebSubresources" (pictures, style sheets) give no text.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"

#include "glue/textglue/htmldocument.h"
#include "glue/textglue/pdftext.h"
#include "platform/core/plist.h"

#include <QStringDecoder>

#include <string>

namespace {

QString htmltext(const QByteArray& html, const std::string& encodingname = {}) {
  htmldocument document;
  document.sethtmlbytes(html, encodingname);
  return document.toPlainText();
}

std::string stringentry(const PlistValue& dict, std::string_view key) {
  const PlistValue* value = PlistLookup(dict, key);
  return value != nullptr && value->type == PlistType::string ? value->text : std::string();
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
