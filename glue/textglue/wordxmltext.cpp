// textglue's plain text of Word XML documents: a .docx package (a zip holding
// word/document.xml) or a single-file WordprocessingML document. The body's text runs (w:t) are
// read in order; w:tab gives a tab, w:br and w:cr a line end, each paragraph ends a line, and a
// table's cells are separated by tabs, its rows by line ends. Deleted text and field codes are
// not text. A package member larger than 64 MB is not read.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QXmlStreamReader>

#include <optional>

namespace {

constexpr qint64 kLargestDocument = 64 << 20;
constexpr QStringView kMainNamespace = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr QStringView kSingleFileNamespace = u"http://schemas.microsoft.com/office/word/2003/wordml";

// word/document.xml of a package; none when the bytes are no zip or lack it.
std::optional<QByteArray> packagedocument(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile("word/document.xml")) return std::nullopt;
  QuaZipFileInfo64 info;
  if (!zip.getCurrentFileInfo(&info) || info.uncompressedSize > quint64(kLargestDocument)) return std::nullopt;
  QuaZipFile member(&zip);
  if (!member.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray document = member.read(kLargestDocument + 1);
  if (document.size() > kLargestDocument || member.getZipError() != UNZ_OK) return std::nullopt;
  return document;
}

// The text being read, with the separators that wait for more text: what ends the document or a
// row ends nothing.
struct wordtextwriter {
  QString text;
  int newlines = 0;
  int tabs = 0;
  bool space = false;
  void append(QStringView more) {
    if (!text.isEmpty()) {
      text += QString(newlines, u'\n') + QString(tabs, u'\t');
      if (space && newlines == 0 && tabs == 0) text += u' ';
    }
    newlines = tabs = 0;
    space = false;
    text += more;
  }
};

// The text of WordprocessingML; none when it is not well formed or holds no Word body.
std::optional<QString> wordtext(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  wordtextwriter out;
  bool body = false, intext = false;
  int cells = 0;  // open table cells
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    const bool word = reader.namespaceUri() == kMainNamespace || reader.namespaceUri() == kSingleFileNamespace;
    const QStringView name = reader.name();
    if (token == QXmlStreamReader::StartElement && word) {
      if (name == u"body") body = true;
      if (name == u"t") intext = true;
      if (name == u"tab") out.append(u"\t");
      if (name == u"br" || name == u"cr") out.append(u"\n");
      if (name == u"tc") ++cells;
    } else if (token == QXmlStreamReader::EndElement && word) {
      if (name == u"t") intext = false;
      if (name == u"p" && cells > 0) out.space = true;
      if (name == u"p" && cells == 0) ++out.newlines;
      if (name == u"tc") {
        --cells;
        out.space = false;
        ++out.tabs;
      }
      if (name == u"tr") {
        out.tabs = 0;
        out.newlines = 1;
      }
    } else if (token == QXmlStreamReader::Characters && intext) {
      out.append(reader.text());
    }
  }
  if (reader.hasError() || !body) return std::nullopt;
  return out.text;
}

}  // namespace

extern "C" {

GlueRef CreateRawTextFromWordXMLData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  const QByteArray input = WrappedBytes(bytes, length);
  const std::optional<QByteArray> document = input.startsWith("PK") ? packagedocument(input) : input;
  const std::optional<QString> text = document ? wordtext(*document) : std::nullopt;
  return text ? GlueStringOfText(*text) : nullptr;
}

}  // extern "C"
