// textglue's conversions between RTF, RTFD packages, HTML, PDF and plain text, over text
// documents: RTF and packages through the program's RTF reader and writer (rtfdocument.h), HTML
// through the toolkit (htmldocument.h), PDF text through poppler (pdftext.h). HTML written from
// RTF carries its pictures inline as PNG data URLs.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"
#include "glue/textglue/htmldocument.h"
#include "glue/textglue/pdftext.h"
#include "glue/textglue/rtfdocument.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <optional>

namespace {

// A PDF file larger than this is not read.
constexpr qint64 kLargestPDF = 512 << 20;

// The document's text put into a view of its own as one silent replacement: the view's watchers
// see none of it.
void replacesilently(QTextDocument& view, const QTextDocument& with) {
  const bool blocked = view.blockSignals(true);
  view.clear();
  QTextCursor(&view).insertFragment(QTextDocumentFragment(&with));
  view.blockSignals(blocked);
}

// Every picture of the document named by a data URL of its PNG bytes.
void inlinepictures(QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      if (image.isNull() || !image.save(&buffer, "PNG")) continue;
      format.setName(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

// The page's paper and margins are not the HTML writer's: it gets the plain document frame.
GlueRef htmlof(QTextDocument& document) {
  inlinepictures(document);
  QTextFrameFormat frame = document.rootFrame()->frameFormat();
  frame.setMargin(document.documentMargin());
  document.rootFrame()->setFrameFormat(frame);
  return GlueDataOf(document.toHtml().toUtf8());
}

GlueRef rtfof(const QTextDocument& document) {
  const QByteArray rtf = writedocumentasrtf(document);
  return rtf.isEmpty() ? nullptr : GlueDataOf(rtf);
}

}  // namespace

extern "C" {

GlueRef CreateRawTextFromRTFData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  QTextDocument read;
  if (!readrtfintodocument(WrappedBytes(bytes, length), read)) return nullptr;
  QTextDocument view;
  replacesilently(view, read);
  // The plain string has a line end where the document separates paragraphs or lines.
  QString text = view.toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return GlueStringOfText(text);
}

GlueRef CreateHTMLFromRTFData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  QTextDocument document;
  return readrtfintodocument(WrappedBytes(bytes, length), document) ? htmlof(document) : nullptr;
}

GlueRef CreateHTMLFromRTFDPackage(const uint8_t* path, uint32_t length) {
  if (path == nullptr || length == 0) return nullptr;
  const std::optional<QString> package = DecodedPath(path, length);
  QTextDocument document;
  return package && readrtfdintodocument(*package, document) ? htmlof(document) : nullptr;
}

GlueRef CreateRTFDataFromHTML(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  htmldocument document;
  document.sethtmlbytes(WrappedBytes(bytes, length));
  return rtfof(document);
}

GlueRef CreateRTFDPackageFromHTML(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  htmldocument document;
  document.sethtmlbytes(WrappedBytes(bytes, length));
  return NewRTFDPackage(document);
}

GlueRef CreateRTFDPackageFromHTMLAndBase(const uint8_t* bytes, uint32_t length, const uint8_t* base,
                                         uint32_t baselength) {
  if (bytes == nullptr || length == 0) return nullptr;
  const std::optional<QString> basepath = DecodedPath(base, baselength);
  if (!basepath) return nullptr;
  htmldocument document(*basepath);
  document.sethtmlbytes(WrappedBytes(bytes, length));
  return NewRTFDPackage(document);
}

GlueRef CreateRTFDataFromPDFData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  const std::optional<QString> text = pdfpagestext(WrappedBytes(bytes, length));
  if (!text) return nullptr;
  QTextDocument document;
  document.setPlainText(*text);
  return rtfof(document);
}

GlueRef CreateRTFDPackageFromPDF(const uint8_t* path, uint32_t length) {
  if (path == nullptr || length == 0) return nullptr;
  const std::optional<QString> file = DecodedPath(path, length);
  const std::optional<QByteArray> pdf = file ? FileBytes(*file, kLargestPDF) : std::nullopt;
  const std::optional<QString> text = pdf ? pdfpagestext(*pdf) : std::nullopt;
  if (!text) return nullptr;
  QTextDocument document;
  document.setPlainText(*text);
  return NewRTFDPackage(document);
}

}  // extern "C"
