// A text document that reads no resource by itself: it shows only the pictures and style sheets
// added to it, so that nothing named by a document's content is fetched or read from disk.
#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

class sealeddocument : public QTextDocument {
 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};
