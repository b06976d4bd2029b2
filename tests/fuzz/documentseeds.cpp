// The seeds of the documents entry, written by textglue's Word XML and web archive writers.
#include "tests/fuzz/documentseeds.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include "glue/textglue/webarchive.h"
#include "glue/textglue/wordxmlwriter.h"

// Builds one small document in memory and writes it as .docx, then unzips that package, so the
// second seed is the very XML held inside the first.
std::vector<std::pair<std::string, std::string>> documentseeds() {
  QTextDocument document;
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // The image format below carries just the name x.png, so this resource must be registered under
  // the same name for the pixels to be found.
  document.addResource(QTextDocument::ImageResource, QUrl("x.png"), picture);
  QTextCursor cursor(&document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setFontPointSize(14);
  cursor.insertText("Hi", bold);
  // The explicit plain format stops the bold 14 point style carrying on; the separator breaks the
  // line within the paragraph.
  cursor.insertText(" there\tnext" + QString(QChar::LineSeparator) + "line", QTextCharFormat());
  cursor.insertBlock();
  QTextImageFormat image;
  image.setName("x.png");
  cursor.insertImage(image);
  const QByteArray docx = writewordxml(document);
  QBuffer buffer;
  buffer.setData(docx);
  QuaZip zip(&buffer);
  zip.open(QuaZip::mdUnzip);
  // Selects the entry that the QuaZipFile on this archive then opens.
  zip.setCurrentFile("word/document.xml");
  QuaZipFile main(&zip);
  main.open(QIODevice::ReadOnly);
  return {{"docx", docx.toStdString()}, {"wordml", main.readAll().toStdString()},
          {"webarchive", writewebarchive(document).toStdString()}};
}
