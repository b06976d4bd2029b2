// The web archive reader.
//
// A web archive is a property list (binary "bplist00" or XML) whose root dictionary holds:
//   "WebMainResource"   the page: a dictionary of
//       "WebResourceData"              the page's bytes (data)
//       "WebResourceMIMEType"          "text/html", "text/plain", ...
//       "WebResourceTextEncodingName"  an IANA name such as "UTF-8" (optional)
//       "WebResourceURL"               the page's address, against which its references resolve
//       "WebResourceFrameName"         (not read)
//   "WebSubresources"   an array of dictionaries of the same keys: the pictures and style sheets
//                       the page names, each found by its URL
//   "WebSubframeArchives" (not read)
// Only the archive's own resources are shown: a reference to anything else stays empty.
#include "glue/textglue/webarchive.h"

#include "glue/textglue/htmldocument.h"

#include "platform/core/plist.h"

#include <QStringDecoder>
#include <QUrl>

#include <optional>
#include <string>
#include <string_view>

namespace {

struct webresource {
  QByteArray data;
  std::string mimetype, encoding;
  QUrl url;
};

std::string stringentry(const PlistValue& dict, std::string_view key) {
  const PlistValue* value = PlistLookup(dict, key);
  return value != nullptr && value->type == PlistType::string ? value->text : std::string();
}

// A resource dictionary with its data; none without.
std::optional<webresource> resourceof(const PlistValue& dict) {
  const PlistValue* data = PlistLookup(dict, "WebResourceData");
  if (data == nullptr || data->type != PlistType::data) return std::nullopt;
  return webresource{QByteArray(data->data.data(), qsizetype(data->data.size())), stringentry(dict, "WebResourceMIMEType"),
                     stringentry(dict, "WebResourceTextEncodingName"),
                     QUrl(QString::fromStdString(stringentry(dict, "WebResourceURL")))};
}

QString decoded(const webresource& resource) {
  QStringDecoder decode(resource.encoding.empty() ? "UTF-8" : resource.encoding.c_str());
  if (!decode.isValid()) decode = QStringDecoder(QStringConverter::Utf8);
  return decode.decode(resource.data);
}

// Style sheets as their text, everything else as its bytes (pictures are read from them).
void addsubresources(const PlistValue& root, const QUrl& base, QTextDocument& into) {
  const PlistValue* subresources = PlistLookup(root, "WebSubresources");
  if (subresources == nullptr || subresources->type != PlistType::array) return;
  for (const PlistValue& item : subresources->items) {
    const std::optional<webresource> resource = resourceof(item);
    if (!resource || resource->url.isEmpty()) continue;
    const QUrl url = base.resolved(resource->url);
    if (resource->mimetype == "text/css") {
      into.addResource(QTextDocument::StyleSheetResource, url, decoded(*resource));
    } else {
      into.addResource(QTextDocument::ImageResource, url, resource->data);
    }
  }
}

}  // namespace

bool readwebarchive(const QByteArray& bytes, QTextDocument& into) {
  const std::string_view archive(bytes.constData(), size_t(bytes.size()));
  PlistValue root;
  const bool read = IsBinaryPlist(archive) ? ParseBinaryPlist(archive, &root, nullptr) : ParsePlist(archive, &root, nullptr);
  const PlistValue* mainresource = read ? PlistLookup(root, "WebMainResource") : nullptr;
  const std::optional<webresource> page = mainresource != nullptr ? resourceof(*mainresource) : std::nullopt;
  if (!page) return false;
  into.setBaseUrl(page->url);
  if (page->mimetype == "text/plain") {
    QString text = decoded(*page);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    into.setPlainText(text);
    return true;
  }
  // The style sheets are read while the page is parsed, the pictures when it is laid out.
  addsubresources(root, page->url, into);
  into.setHtml(htmlsource(page->data, page->encoding));
  addsubresources(root, page->url, into);
  return true;
}
