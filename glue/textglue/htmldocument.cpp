// HTML pages as text documents, their resources read from local files only.
#include "glue/textglue/htmldocument.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// A resource file larger than this is not read.
constexpr qint64 kLargestResource = 64 << 20;

}  // namespace

QString htmlsource(const QByteArray& html, const std::string& encodingname) {
  QStringDecoder named(encodingname.c_str());
  QStringDecoder marked(QStringConverter::encodingForHtml(html).value_or(QStringConverter::Utf8));
  QString source = !encodingname.empty() && named.isValid() ? named.decode(html) : marked.decode(html);
  source.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  // The toolkit strikes <s> through but not <strike> or <del>, which mark the same.
  static const QRegularExpression deleted(QStringLiteral("<(/?)(?:del|strike)(?=[\\s>])"),
                                          QRegularExpression::CaseInsensitiveOption);
  source.replace(deleted, QStringLiteral("<\\1s"));
  return source;
}

htmldocument::htmldocument(const QString& base) {
  if (base.isEmpty()) return;
  // A folder's references resolve inside it, a file's beside it.
  const QString absolute = QFileInfo(base).absoluteFilePath();
  base_ = QUrl::fromLocalFile(QFileInfo(absolute).isDir() && !absolute.endsWith(u'/') ? absolute + u'/' : absolute);
}

void htmldocument::sethtmlbytes(const QByteArray& html, const std::string& encodingname) {
  setHtml(htmlsource(html, encodingname));
}

QVariant htmldocument::loadResource(int type, const QUrl& name) {
  // A data URL carries its resource in itself.
  if (name.scheme().compare(u"data", Qt::CaseInsensitive) == 0) return QTextDocument::loadResource(type, name);
  if (base_.isEmpty()) return {};
  const QUrl resolved = base_.resolved(name);
  if (!resolved.isLocalFile()) return {};
  QFile file(resolved.toLocalFile());
  if (file.size() > kLargestResource || !file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}
