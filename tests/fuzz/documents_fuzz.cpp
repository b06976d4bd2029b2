// Fuzz entry of textglue's document readers: any bytes as Word XML (a .docx package or single-file
// WordprocessingML, and as the main document of a package of their own) and as a web archive. A
// document that reads is written again, and what is written reads back (a Word document with the
// same text).
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QTextDocument>

#include "glue/textglue/htmldocument.h"
#include "glue/textglue/webarchive.h"
#include "glue/textglue/wordxmlreader.h"
#include "glue/textglue/wordxmlwriter.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/guiapplication.h"

namespace {

// The bytes as word/document.xml of a package.
QByteArray packaged(const QByteArray& document) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  {
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    QuaZipFile member(&zip);
    member.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("word/document.xml")));
    member.write(document);
    member.close();
    zip.close();
  }
  return buffer.data();
}

void wordxmlroundtrip(const QByteArray& bytes) {
  QTextDocument document;
  if (!readwordxml(bytes, document)) return;
  QTextDocument back;
  fuzzcheck(readwordxml(writewordxml(document), back));
  fuzzcheck(back.toPlainText() == document.toPlainText());
}

}  // namespace

int fuzzdocuments(const std::uint8_t* data, std::size_t size) {
  StartGuiApplication();
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  wordxmlroundtrip(bytes);
  if (!bytes.startsWith("PK")) wordxmlroundtrip(packaged(bytes));
  htmldocument archive;
  if (readwebarchive(bytes, archive)) {
    htmldocument back;
    fuzzcheck(readwebarchive(writewebarchive(archive), back));
  }
  return 0;
}
