// The web archive writer: a binary property list (the layout webarchivereader.cpp describes) of
// the document's HTML, UTF-8, as the main page at "file:///index.html", and one subresource a
// picture at its name resolved against that address, with its own MIME type.
#include "glue/textglue/webarchive.h"

#include "glue/textglue/documentpictures.h"

#include "platform/core/plist.h"

#include <QUrl>

#include <string>

namespace {

constexpr char kPageAddress[] = "file:///index.html";

PlistValue typed(PlistType type) {
  PlistValue value;
  value.type = type;
  return value;
}

PlistValue text(const std::string& text) {
  PlistValue value = typed(PlistType::string);
  value.text = text;
  return value;
}

PlistValue resource(const QByteArray& data, const std::string& mimetype, const std::string& url) {
  PlistValue bytes = typed(PlistType::data);
  bytes.data = data.toStdString();
  PlistValue dict = typed(PlistType::dict);
  dict.entries = {{"WebResourceData", bytes},
                  {"WebResourceMIMEType", text(mimetype)},
                  {"WebResourceURL", text(url)}};
  return dict;
}

}  // namespace

QByteArray writewebarchive(const QTextDocument& from) {
  PlistValue page = resource(from.toHtml().toUtf8(), "text/html", kPageAddress);
  page.entries.push_back({"WebResourceTextEncodingName", text("UTF-8")});
  page.entries.push_back({"WebResourceFrameName", text("")});
  PlistValue subresources = typed(PlistType::array);
  const QUrl base(QString::fromLatin1(kPageAddress));
  for (const QString& name : picturenames(from)) {
    if (const std::optional<documentpicture> picture = documentpictureof(from, name))
      subresources.items.push_back(
          resource(picture->bytes, picture->mimetype.toStdString(), base.resolved(QUrl(name)).toString().toStdString()));
  }
  PlistValue root = typed(PlistType::dict);
  root.entries = {{"WebMainResource", page}};
  if (!subresources.items.empty()) root.entries.push_back({"WebSubresources", subresources});
  const std::string archive = WriteBinaryPlist(root);
  return QByteArray(archive.data(), qsizetype(archive.size()));
}
