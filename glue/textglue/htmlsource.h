// The text of an HTML page's bytes, ready for the toolkit's text document.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <string>

// Decoded in the encoding named (an IANA name) when it is known, else by the page's own byte
// order mark or meta charset, else as UTF-8. The text document takes only LF as a line end, so
// CR LF pairs and lone CRs become LF.
inline QString htmlsource(const QByteArray& html, const std::string& encodingname = {}) {
  QStringDecoder named(encodingname.c_str());
  QStringDecoder marked(QStringConverter::encodingForHtml(html).value_or(QStringConverter::Utf8));
  QString source = !encodingname.empty() && named.isValid() ? named.decode(html) : marked.decode(html);
  source.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return source;
}
