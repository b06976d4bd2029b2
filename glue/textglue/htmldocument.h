// HTML pages as text documents: decoded in the encoding they name (by byte-order mark or meta
// charset, UTF-8 otherwise), with pictures and style sheets from data URLs and from local files
// against a base folder or file only; nothing is fetched, and without a base no file is read.
#pragma once

#include <QTextDocument>
#include <QUrl>

#include <string>

// The page's text: in the encoding named when it is one, else by the page's own marks, else
// UTF-8; CR LF pairs and lone CRs become LF, the only line end the text document reads.
QString htmlsource(const QByteArray& html, const std::string& encodingname = {});

class htmldocument : public QTextDocument {
 public:
  // base: the POSIX path of the folder or file that relative references resolve against.
  explicit htmldocument(const QString& base = {});
  void sethtmlbytes(const QByteArray& html, const std::string& encodingname = {});

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QUrl base_;
};
