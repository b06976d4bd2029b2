// The Word XML (.docx) writer.
//
// The package (a zip archive) holds:
//   [Content_Types].xml            the content type of each part: by extension for the
//                                  relationships, XML and pictures, and the main document's own
//   _rels/.rels                    the package's one relationship: its main document
//   word/document.xml              w:document/w:body: one w:p a paragraph (w:pPr/w:jc its
//                                  alignment when it is not left), one w:r a run of one character
//                                  format (w:rPr: w:rFonts, w:b, w:i, w:color, w:sz in half points,
//                                  w:u, in the schema's order) holding w:t text (spaces kept),
//                                  w:tab and w:br; a picture is a run's w:drawing, an inline
//                                  DrawingML picture whose a:blip r:embed names its relationship;
//                                  a table's rows are paragraphs of its cells separated by w:tab;
//                                  w:sectPr last with the page size and margins (twips) when the
//                                  document has a page size
//   word/_rels/document.xml.rels   one image relationship "rIdN" a picture
//   word/media/imageN.<format>     the pictures
#include "glue/textglue/wordxmlwriter.h"

#include "glue/textglue/documentpictures.h"
#include "glue/textglue/wordpackage.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QHash>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamWriter>

#include <map>
#include <vector>

namespace {

using namespace wordml;

constexpr char kRootRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "officeDocument\" Target=\"word/document.xml\"/></Relationships>";

// Text as XML can hold it: the controls other than tab, line feed and return, and the two
// non-characters, are left out.
QString xmltext(const QString& text) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    if ((unit >= 0x20 || unit == u'\t' || unit == u'\n' || unit == u'\r') && unit != 0xFFFE && unit != 0xFFFF) kept += c;
  }
  return kept;
}

struct packagedpicture {
  QString id;      // "rIdN"
  QString member;  // under word/
  documentpicture picture;
};

class documentwriter {
 public:
  explicit documentwriter(const QTextDocument& document) : document_(document), xml_(&documentxml_) {}

  QByteArray documentxml() {
    xml_.writeStartDocument(QStringLiteral("1.0"), true);
    xml_.writeNamespace(kMainNamespace.toString(), QStringLiteral("w"));
    xml_.writeNamespace(kRelationshipNamespace.toString(), QStringLiteral("r"));
    xml_.writeNamespace(kDrawingNamespace.toString(), QStringLiteral("wp"));
    xml_.writeNamespace(kGraphicNamespace.toString(), QStringLiteral("a"));
    xml_.writeNamespace(kPictureNamespace.toString(), QStringLiteral("pic"));
    word(u"document");
    word(u"body");
    frame(document_.rootFrame());
    section();
    xml_.writeEndDocument();
    return documentxml_;
  }

  const std::vector<packagedpicture>& pictures() const { return pictures_; }

 private:
  void word(QStringView name) { xml_.writeStartElement(kMainNamespace.toString(), name.toString()); }
  void emptyword(QStringView name) { xml_.writeEmptyElement(kMainNamespace.toString(), name.toString()); }
  void wordvalue(QStringView name, const QString& value) {
    emptyword(name);
    xml_.writeAttribute(kMainNamespace.toString(), QStringLiteral("val"), value);
  }

  void frame(const QTextFrame* frame) {
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
      if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
        tablerows(table);
      } else if (const QTextFrame* child = it.currentFrame()) {
        this->frame(child);
      } else {
        paragraph(it.currentBlock());
      }
    }
  }

  void paragraph(const QTextBlock& block) {
    word(u"p");
    paragraphproperties(block.blockFormat().alignment());
    runs(block);
    xml_.writeEndElement();
  }

  void paragraphproperties(Qt::Alignment alignment) {
    const QString jc = (alignment & Qt::AlignHCenter)   ? QStringLiteral("center")
                       : (alignment & Qt::AlignRight)   ? QStringLiteral("right")
                       : (alignment & Qt::AlignJustify) ? QStringLiteral("both")
                                                        : QString();
    if (jc.isEmpty()) return;
    word(u"pPr");
    wordvalue(u"jc", jc);
    xml_.writeEndElement();
  }

  void tablerows(const QTextTable* table) {
    for (int row = 0; row < table->rows(); ++row) {
      word(u"p");
      for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() != row || cell.column() != column) continue;  // covered by a spanning cell
        if (column > 0) textrun(QStringLiteral("\t"), QTextCharFormat());
        bool first = true;
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
          if (!it.currentBlock().isValid()) continue;
          if (!first) textrun(QStringLiteral(" "), QTextCharFormat());
          runs(it.currentBlock());
          first = false;
        }
      }
      xml_.writeEndElement();
    }
  }

  void runs(const QTextBlock& block) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      if (format.isImageFormat()) {
        for (qsizetype n = 0; n < fragment.length(); ++n) drawing(format.toImageFormat());
      } else {
        textrun(fragment.text(), format);
      }
    }
  }

  void runproperties(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    const bool bold = format.fontWeight() >= QFont::DemiBold, italic = format.fontItalic(),
               underline = format.fontUnderline(), coloured = format.foreground().style() != Qt::NoBrush,
               strike = format.fontStrikeOut();
    const QTextCharFormat::VerticalAlignment shift = format.verticalAlignment();
    const bool shifted = shift == QTextCharFormat::AlignSuperScript || shift == QTextCharFormat::AlignSubScript;
    const double size = format.fontPointSize();
    if (families.isEmpty() && !bold && !italic && !underline && !coloured && !strike && !shifted && size <= 0) return;
    word(u"rPr");
    if (!families.isEmpty()) {
      emptyword(u"rFonts");
      xml_.writeAttribute(kMainNamespace.toString(), QStringLiteral("ascii"), xmltext(families.first()));
      xml_.writeAttribute(kMainNamespace.toString(), QStringLiteral("hAnsi"), xmltext(families.first()));
    }
    if (bold) emptyword(u"b");
    if (italic) emptyword(u"i");
    if (strike) emptyword(u"strike");
    if (coloured) wordvalue(u"color", format.foreground().color().name().mid(1).toUpper());
    if (size > 0) wordvalue(u"sz", QString::number(qRound(size * 2)));
    if (underline) wordvalue(u"u", QStringLiteral("single"));
    if (shifted)
      wordvalue(u"vertAlign", shift == QTextCharFormat::AlignSuperScript ? QStringLiteral("superscript")
                                                                           : QStringLiteral("subscript"));
    xml_.writeEndElement();
  }

  // One run of the text: its tabs and line breaks as their own elements.
  void textrun(const QString& text, const QTextCharFormat& format) {
    word(u"r");
    runproperties(format);
    QString pending;
    const auto flush = [&] {
      if (pending.isEmpty()) return;
      word(u"t");
      xml_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
      xml_.writeCharacters(xmltext(pending));
      xml_.writeEndElement();
      pending.clear();
    };
    for (const QChar c : text) {
      if (c == u'\t' || c == QChar::LineSeparator || c == u'\n') {
        flush();
        emptyword(c == u'\t' ? u"tab" : u"br");
      } else if (c != QChar::ObjectReplacementCharacter && c != QChar::ParagraphSeparator) {
        pending += c;
      }
    }
    flush();
    xml_.writeEndElement();
  }

  const packagedpicture* packaged(const QString& name) {
    if (const auto known = ids_.find(name); known != ids_.end()) return &pictures_[known->second];
    std::optional<documentpicture> picture = documentpictureof(document_, name);
    if (!picture) return nullptr;
    const int number = int(pictures_.size()) + 1;
    pictures_.push_back(packagedpicture{QStringLiteral("rId%1").arg(number + 1),
                                        QStringLiteral("media/image%1.").arg(number) + QString::fromLatin1(picture->format),
                                        std::move(*picture)});
    ids_.emplace(name, pictures_.size() - 1);
    return &pictures_.back();
  }

  void drawing(const QTextImageFormat& format) {
    const packagedpicture* picture = packaged(format.name());
    if (picture == nullptr) return;
    const double width = format.width() > 0 ? format.width() : picture->picture.pixels.width();
    const double height = format.height() > 0 ? format.height() : picture->picture.pixels.height();
    const QString cx = QString::number(qRound64(width * kEmuPerPoint)), cy = QString::number(qRound64(height * kEmuPerPoint));
    const QString number = QString::number(++drawings_);
    word(u"r");
    word(u"drawing");
    xml_.writeStartElement(kDrawingNamespace.toString(), QStringLiteral("inline"));
    xml_.writeEmptyElement(kDrawingNamespace.toString(), QStringLiteral("extent"));
    xml_.writeAttribute(QStringLiteral("cx"), cx);
    xml_.writeAttribute(QStringLiteral("cy"), cy);
    xml_.writeEmptyElement(kDrawingNamespace.toString(), QStringLiteral("docPr"));
    xml_.writeAttribute(QStringLiteral("id"), number);
    xml_.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture ") + number);
    xml_.writeStartElement(kGraphicNamespace.toString(), QStringLiteral("graphic"));
    xml_.writeStartElement(kGraphicNamespace.toString(), QStringLiteral("graphicData"));
    xml_.writeAttribute(QStringLiteral("uri"), kPictureNamespace.toString());
    xml_.writeStartElement(kPictureNamespace.toString(), QStringLiteral("pic"));
    xml_.writeStartElement(kPictureNamespace.toString(), QStringLiteral("nvPicPr"));
    xml_.writeEmptyElement(kPictureNamespace.toString(), QStringLiteral("cNvPr"));
    xml_.writeAttribute(QStringLiteral("id"), number);
    xml_.writeAttribute(QStringLiteral("name"), xmltext(format.name()));
    xml_.writeEmptyElement(kPictureNamespace.toString(), QStringLiteral("cNvPicPr"));
    xml_.writeEndElement();  // nvPicPr
    xml_.writeStartElement(kPictureNamespace.toString(), QStringLiteral("blipFill"));
    xml_.writeEmptyElement(kGraphicNamespace.toString(), QStringLiteral("blip"));
    xml_.writeAttribute(kRelationshipNamespace.toString(), QStringLiteral("embed"), picture->id);
    xml_.writeStartElement(kGraphicNamespace.toString(), QStringLiteral("stretch"));
    xml_.writeEmptyElement(kGraphicNamespace.toString(), QStringLiteral("fillRect"));
    xml_.writeEndElement();  // stretch
    xml_.writeEndElement();  // blipFill
    xml_.writeStartElement(kPictureNamespace.toString(), QStringLiteral("spPr"));
    xml_.writeStartElement(kGraphicNamespace.toString(), QStringLiteral("xfrm"));
    xml_.writeEmptyElement(kGraphicNamespace.toString(), QStringLiteral("off"));
    xml_.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    xml_.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    xml_.writeEmptyElement(kGraphicNamespace.toString(), QStringLiteral("ext"));
    xml_.writeAttribute(QStringLiteral("cx"), cx);
    xml_.writeAttribute(QStringLiteral("cy"), cy);
    xml_.writeEndElement();  // xfrm
    xml_.writeStartElement(kGraphicNamespace.toString(), QStringLiteral("prstGeom"));
    xml_.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml_.writeEmptyElement(kGraphicNamespace.toString(), QStringLiteral("avLst"));
    xml_.writeEndElement();  // prstGeom
    xml_.writeEndElement();  // spPr
    xml_.writeEndElement();  // pic
    xml_.writeEndElement();  // graphicData
    xml_.writeEndElement();  // graphic
    xml_.writeEndElement();  // inline
    xml_.writeEndElement();  // drawing
    xml_.writeEndElement();  // r
  }

  void section() {
    const QSizeF page = document_.pageSize();
    if (!(page.width() > 0 && page.height() > 0 && page.width() < 1e6 && page.height() < 1e6)) return;
    const QTextFrameFormat frame = document_.rootFrame()->frameFormat();
    const auto twips = [](double points) { return QString::number(qRound(points * kTwipsPerPoint)); };
    word(u"sectPr");
    emptyword(u"pgSz");
    xml_.writeAttribute(kMainNamespace.toString(), QStringLiteral("w"), twips(page.width()));
    xml_.writeAttribute(kMainNamespace.toString(), QStringLiteral("h"), twips(page.height()));
    emptyword(u"pgMar");
    xml_.writeAttribute(kMainNamespace.toString(), QStringLiteral("top"), twips(frame.topMargin()));
    xml_.writeAttribute(kMainNamespace.toString(), QStringLiteral("right"), twips(frame.rightMargin()));
    xml_.writeAttribute(kMainNamespace.toString(), QStringLiteral("bottom"), twips(frame.bottomMargin()));
    xml_.writeAttribute(kMainNamespace.toString(), QStringLiteral("left"), twips(frame.leftMargin()));
    xml_.writeEndElement();
  }

  const QTextDocument& document_;
  QByteArray documentxml_;
  QXmlStreamWriter xml_;
  std::vector<packagedpicture> pictures_;
  std::map<QString, size_t> ids_;
  int drawings_ = 0;
};

QByteArray contenttypes(const std::vector<packagedpicture>& pictures) {
  QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  QHash<QByteArray, bool> formats;
  for (const packagedpicture& picture : pictures) {
    if (formats.contains(picture.picture.format)) continue;
    formats.insert(picture.picture.format, true);
    xml += "<Default Extension=\"" + picture.picture.format + "\" ContentType=\"" + picture.picture.mimetype.toLatin1() + "\"/>";
  }
  xml += "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
  return xml;
}

QByteArray documentrelationships(const std::vector<packagedpicture>& pictures) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.writeStartDocument(QStringLiteral("1.0"), true);
  xml.writeDefaultNamespace(kPackageRelationshipNamespace.toString());
  xml.writeStartElement(QStringLiteral("Relationships"));
  for (const packagedpicture& picture : pictures) {
    xml.writeEmptyElement(QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), picture.id);
    xml.writeAttribute(QStringLiteral("Type"), kImageRelationship.toString());
    xml.writeAttribute(QStringLiteral("Target"), picture.member);
  }
  xml.writeEndDocument();
  return out;
}

bool addmember(QuaZip& zip, const QString& name, const QByteArray& bytes) {
  QuaZipFile member(&zip);
  if (!member.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) return false;
  const bool written = member.write(bytes) == bytes.size();
  member.close();
  return written && member.getZipError() == ZIP_OK;
}

}  // namespace

QByteArray writewordxml(const QTextDocument& from) {
  documentwriter writer(from);
  const QByteArray document = writer.documentxml();
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdCreate)) return {};
  bool written = addmember(zip, QStringLiteral("[Content_Types].xml"), contenttypes(writer.pictures())) &&
                 addmember(zip, QStringLiteral("_rels/.rels"), kRootRelationships) &&
                 addmember(zip, QStringLiteral("word/document.xml"), document) &&
                 addmember(zip, QStringLiteral("word/_rels/document.xml.rels"), documentrelationships(writer.pictures()));
  for (const packagedpicture& picture : writer.pictures())
    written = written && addmember(zip, QStringLiteral("word/") + picture.member, picture.picture.bytes);
  zip.close();
  return written && zip.getZipError() == ZIP_OK ? buffer.data() : QByteArray();
}
