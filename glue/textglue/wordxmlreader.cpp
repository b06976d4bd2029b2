// The WordprocessingML reader.
//
// What is read of the main document (the 2006 main namespace "w", or the single-file 2003 one
// with the same names), in document order under w:body:
//   w:p                 a paragraph; its w:pPr holds w:pStyle (a paragraph style, as w:rStyle
//                       below), w:jc, w:ind and w:spacing (wordparagraphs.h)
//   w:r                 a run; its w:rPr holds w:rStyle (a character style of word/styles.xml, or
//                       of the single file's w:styles, under the run's own properties), w:b, w:i (on unless w:val is 0, false or off),
//                       w:u (on unless w:val is none), w:strike and w:dstrike (as w:b), w:vertAlign
//                       (superscript, subscript), w:position (raised: superscript, lowered:
//                       subscript), w:sz (w:val in half points), w:color (w:val
//                       RRGGBB, or auto), w:rFonts (w:ascii, else w:hAnsi, the family)
//   w:t                 text of the run; w:delText and w:instrText are not text
//   w:numPr             in w:pPr: w:ilvl and w:numId, the paragraph's list, whose label
//                       (wordnumbering.h) and a tab open the paragraph
//   w:tab, w:br, w:cr   in a run: a tab, a line break (w:tab in w:pPr/w:tabs is a tab stop)
//   w:sym               in a run: w:char (hex) in the font w:font; a symbol font's character
//                       (F000-F0FF) is that byte's character in the symbol encoding
//   w:tbl/w:tr/w:tc     a table: each row one paragraph, its cells separated by tabs, the
//                       paragraphs of a cell by blanks
//   w:drawing           a picture: wp:extent cx, cy (EMU, 12700 a point) and a:blip r:embed, the
//                       id of a relationship in word/_rels/document.xml.rels whose Target (relative
//                       to word/) names the package member; external targets are not read
//   w:pict              a picture in VML: v:imagedata r:id as above, or in the single-file form
//                       its src naming a w:binData (base64) of the same w:name read before it
//   w:sectPr            w:pgSz w:w, w:h and w:pgMar w:top, w:left, w:bottom, w:right, in twips
// Everything else is passed over. Bytes that are not well-formed XML, or hold no w:body, are no
// Word XML document.
#include "glue/textglue/wordxmlreader.h"

#include "glue/textglue/documentpictures.h"
#include "glue/textglue/wordnumbering.h"
#include "glue/textglue/wordpackage.h"
#include "glue/textglue/wordparagraphs.h"
#include "platform/core/textencoding.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTextCursor>
#include <QTextFrame>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

using namespace wordml;

// Pictures of more bytes than this, all told, are left out: a small package can unpack to far more.
constexpr qsizetype kLargestPictures = 256 << 20;
// Lengths beyond this many points (some 35 metres) are no page's or picture's.
constexpr double kLongestLength = 1e5;

// A length in points when it is one, else none (0).
double length(QStringView value, double perpoint) {
  const double points = value.toDouble() / perpoint;
  return points > 0 && points < kLongestLength ? points : 0;
}

bool isword(QStringView uri) { return uri == kMainNamespace || uri == kSingleFileNamespace; }

QStringView attribute(const QXmlStreamAttributes& attributes, const char* name) {
  return attributes.value(QLatin1StringView(name));
}
QStringView attribute(const QXmlStreamAttributes& attributes, QStringView uri, const char* name) {
  return attributes.value(uri.toString(), QLatin1StringView(name));
}

// Relationship ids to package members, from the main document's relationships.
QHash<QString, QString> relationships(wordpackage& package) {
  QHash<QString, QString> members;
  const std::optional<QByteArray> rels = package.member(QStringLiteral("word/_rels/document.xml.rels"));
  if (!rels) return members;
  QXmlStreamReader reader(*rels);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.namespaceUri() != kPackageRelationshipNamespace ||
        reader.name() != u"Relationship")
      continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attribute(attributes, "TargetMode") == u"External") continue;
    const QString target = attribute(attributes, "Target").toString();
    const QString member = QDir::cleanPath(target.startsWith(u'/') ? target.mid(1) : QStringLiteral("word/") + target);
    if (!member.startsWith(u"../")) members.insert(attribute(attributes, "Id").toString(), member);
  }
  return members;
}

// The styles a document's runs and paragraphs name, by their ids.
struct wordstyles {
  QHash<QString, QTextCharFormat> characters;
  QHash<QString, QTextBlockFormat> paragraphs;
};

class wordreader {
 public:
  wordreader(wordpackage& package, QTextDocument& into, wordstyles styles, wordnumbering numbering)
      : package_(package),
        document_(into),
        cursor_(&into),
        rels_(relationships(package)),
        styles_(std::move(styles)),
        numbering_(std::move(numbering)) {}

  bool read(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
      const QXmlStreamReader::TokenType token = reader.readNext();
      if (token == QXmlStreamReader::StartElement) {
        start(reader);
        path_.push_back(reader.qualifiedName().toString());
      } else if (token == QXmlStreamReader::EndElement) {
        if (!path_.empty()) path_.pop_back();
        end(reader);
      } else if (token == QXmlStreamReader::Characters) {
        if (intext_ && runs_ > 0) place(reader.text().toString());
        if (bindata_) bindatatext_ += reader.text();
      }
    }
    return !reader.hasError() && sawbody_;
  }

 private:
  // The direct parent of the element being started, unqualified.
  QStringView parent() const {
    if (path_.empty()) return {};
    const QStringView name = path_.back();
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
  }

  void start(const QXmlStreamReader& reader) {
    const QStringView uri = reader.namespaceUri(), name = reader.name();
    const QXmlStreamAttributes attributes = reader.attributes();
    if (uri == kDrawingNamespace && name == u"extent") {
      extent_ = QSizeF(length(attribute(attributes, "cx"), kEmuPerPoint), length(attribute(attributes, "cy"), kEmuPerPoint));
    } else if (name == u"blip") {
      picture(rels_.value(attribute(attributes, kRelationshipNamespace, "embed").toString()));
    } else if (uri == kVmlNamespace && name == u"imagedata") {
      const QString src = attribute(attributes, "src").toString();
      if (binaries_.contains(src)) {
        insertpicture(src.mid(src.lastIndexOf(u'/') + 1), binaries_.value(src));
      } else {
        picture(rels_.value(attribute(attributes, kRelationshipNamespace, "id").toString()));
      }
    }
    if (!isword(uri)) return;
    const QStringView value = attribute(attributes, uri, "val");
    if (name == u"body") body_ = sawbody_ = true;
    if (!body_) return;
    if (name == u"p") {
      paragraph_ = QTextBlockFormat();
      placed_ = false;
      label_.clear();
      listid_.clear();
      listlevel_ = 0;
    } else if (name == u"ilvl" && parent() == u"numPr") {
      listlevel_ = value.toInt();
    } else if (name == u"numId" && parent() == u"numPr") {
      listid_ = value.toString();
    } else if (name == u"pStyle" && parent() == u"pPr") {
      // A paragraph style first, the paragraph's own properties over it.
      paragraph_.merge(styles_.paragraphs.value(value.toString()));
    } else if (parent() == u"pPr") {
      applyparagraphproperty(paragraph_, attributes, uri, name);
    } else if (name == u"r") {
      ++runs_;
      formats_.push_back(QTextCharFormat());
    } else if (name == u"t") {
      intext_ = true;
    } else if (name == u"tc") {
      ++cells_;
    } else if (name == u"binData") {
      bindata_ = true;
      bindataname_ = attribute(attributes, uri, "name").toString();
      bindatatext_.clear();
    } else if (name == u"pgSz" && parent() == u"sectPr") {
      const double width = length(attribute(attributes, uri, "w"), kTwipsPerPoint);
      const double height = length(attribute(attributes, uri, "h"), kTwipsPerPoint);
      if (width > 0 && height > 0) document_.setPageSize(QSizeF(width, height));
    } else if (name == u"pgMar" && parent() == u"sectPr") {
      QTextFrameFormat frame = document_.rootFrame()->frameFormat();
      frame.setTopMargin(length(attribute(attributes, uri, "top"), kTwipsPerPoint));
      frame.setLeftMargin(length(attribute(attributes, uri, "left"), kTwipsPerPoint));
      frame.setBottomMargin(length(attribute(attributes, uri, "bottom"), kTwipsPerPoint));
      frame.setRightMargin(length(attribute(attributes, uri, "right"), kTwipsPerPoint));
      document_.rootFrame()->setFrameFormat(frame);
    } else if (runs_ > 0 && parent() == u"r") {
      if (name == u"tab") place(QStringLiteral("\t"));
      if (name == u"br" || name == u"cr") place(QString(QChar::LineSeparator));
      if (name == u"sym") symbol(attribute(attributes, uri, "font"), attribute(attributes, uri, "char"));
    } else if (runs_ > 0 && parent() == u"rPr") {
      runproperty(attributes, uri, name, value);
    }
  }

  void runproperty(const QXmlStreamAttributes& attributes, QStringView uri, QStringView name, QStringView value) {
    QTextCharFormat& format = formats_.back();
    // A character style first, the run's own properties over it.
    if (name == u"rStyle") format.merge(styles_.characters.value(value.toString()));
    else applyrunproperty(format, attributes, uri, name, value);
  }

 public:
  static void applyrunproperty(QTextCharFormat& format, const QXmlStreamAttributes& attributes, QStringView uri,
                               QStringView name, QStringView value) {
    if (name == u"b") format.setFontWeight(toggled(value) ? QFont::Bold : QFont::Normal);
    if (name == u"i") format.setFontItalic(toggled(value));
    if (name == u"u") format.setFontUnderline(value != u"none");
    if (name == u"strike" || name == u"dstrike") format.setFontStrikeOut(toggled(value));
    if (name == u"vertAlign") {
      format.setVerticalAlignment(value == u"superscript" ? QTextCharFormat::AlignSuperScript
                                  : value == u"subscript" ? QTextCharFormat::AlignSubScript
                                                          : QTextCharFormat::AlignNormal);
    }
    // A raised or lowered position (half points) is super- or subscript.
    if (name == u"position" && value.toInt() != 0)
      format.setVerticalAlignment(value.toInt() > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    if (name == u"sz" && value.toInt() > 0) format.setFontPointSize(value.toInt() / 2.0);
    if (name == u"color" && value.size() == 6) {
      const QColor colour(u'#' + value.toString());
      if (colour.isValid()) format.setForeground(colour);
    }
    if (name == u"rFonts") {
      QStringView family = attribute(attributes, uri, "ascii");
      if (family.isEmpty()) family = attribute(attributes, uri, "hAnsi");
      if (!family.isEmpty()) format.setFontFamilies({family.toString()});
    }
  }

  static bool toggled(QStringView value) { return value != u"0" && value != u"false" && value != u"off"; }

 private:
  void end(const QXmlStreamReader& reader) {
    if (!isword(reader.namespaceUri()) || !body_) return;
    const QStringView name = reader.name();
    if (name == u"t") intext_ = false;
    if (name == u"numPr" && !listid_.isEmpty()) {
      label_ = numbering_.next(listid_, listlevel_);
      // The level's indents, under the paragraph's own that follow.
      paragraph_.merge(numbering_.paragraph(listid_, listlevel_));
    }
    if (name == u"r" && runs_ > 0) {
      --runs_;
      formats_.pop_back();
    }
    if (name == u"p" && cells_ > 0) space_ = true;
    if (name == u"p" && cells_ == 0) ++newlines_;
    if (name == u"tc" && cells_ > 0) {
      --cells_;
      space_ = false;
      ++tabs_;
    }
    if (name == u"tr") {
      tabs_ = 0;
      newlines_ = 1;
    }
    if (name == u"binData" && bindata_) {
      bindata_ = false;
      binaries_.insert(bindataname_, QByteArray::fromBase64(bindatatext_.toLatin1()));
    }
    if (name == u"body") body_ = false;
  }

  // The separators waiting for more content go first: what ends the document or a row ends
  // nothing.
  void separate() {
    if (started_) {
      for (int line = 0; line < newlines_; ++line) cursor_.insertBlock(QTextBlockFormat());
      const bool blank = space_ && newlines_ == 0 && tabs_ == 0;
      if (tabs_ > 0 || blank) cursor_.insertText(blank ? QStringLiteral(" ") : QString(tabs_, u'\t'), QTextCharFormat());
    }
    if (!placed_ && cursor_.atBlockStart()) cursor_.setBlockFormat(paragraph_);
    if (!placed_ && !label_.isEmpty()) cursor_.insertText(label_ + u'\t', QTextCharFormat());
    newlines_ = tabs_ = 0;
    space_ = false;
    started_ = placed_ = true;
  }

  void place(const QString& text) {
    separate();
    cursor_.insertText(text, formats_.empty() ? QTextCharFormat() : formats_.back());
  }

  // Word writes a symbol font's byte b as the private character F000 + b: the byte's character
  // goes in, in that font.
  void symbol(QStringView font, QStringView code) {
    bool ok = false;
    const uint character = code.toUInt(&ok, 16);
    if (!ok || character == 0 || character > 0x10FFFF) return;
    QTextCharFormat format = formats_.empty() ? QTextCharFormat() : formats_.back();
    if (!font.isEmpty()) format.setFontFamilies({font.toString()});
    const char32_t shown = UnicodeOfSymbolPrivateCharacter(character);
    separate();
    cursor_.insertText(QString::fromUcs4(&shown, 1), format);
  }

  // A package member shown as a picture named by its path under word/; each member is read once.
  void picture(const QString& member) {
    if (member.isEmpty() || !body_) return;
    const QString name = member.startsWith(u"word/") ? member.mid(5) : member;
    if (pictures_.contains(name)) return insertpicture(name, {});
    if (const std::optional<QByteArray> bytes = package_.member(member)) insertpicture(name, *bytes);
  }

  // Bytes that are a picture added as the resource of the name (none: the one already there).
  void insertpicture(const QString& name, const QByteArray& bytes) {
    if (!body_ || name.isEmpty()) return;
    if (!bytes.isEmpty()) {
      if (picturebytes_ + bytes.size() > kLargestPictures || !ispicture(bytes)) return;
      picturebytes_ += bytes.size();
      document_.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
      pictures_.insert(name);
    } else if (!pictures_.contains(name)) {
      return;
    }
    separate();
    QTextImageFormat format;
    format.setName(name);
    if (extent_.isValid() && !extent_.isEmpty()) {
      format.setWidth(extent_.width());
      format.setHeight(extent_.height());
    }
    cursor_.insertImage(format);
    extent_ = QSizeF();
  }

  wordpackage& package_;
  QTextDocument& document_;
  QTextCursor cursor_;
  const QHash<QString, QString> rels_;
  const wordstyles styles_;
  wordnumbering numbering_;
  QString label_, listid_;  // the paragraph's list label, its list
  int listlevel_ = 0;
  QHash<QString, QByteArray> binaries_;  // single-file pictures by their w:name
  // The pictures added so far. The document is never asked: asked for a name it does not hold,
  // it reads a file of that name (a member named "file:/..." would be read off the disk).
  QSet<QString> pictures_;
  std::vector<QString> path_;            // the open elements, qualified
  std::vector<QTextCharFormat> formats_; // one a run open
  QTextBlockFormat paragraph_;
  QSizeF extent_;
  QString bindataname_, bindatatext_;
  bool body_ = false, sawbody_ = false, intext_ = false, bindata_ = false, started_ = false, placed_ = false, space_ = false;
  int runs_ = 0, cells_ = 0, newlines_ = 0, tabs_ = 0;
  qsizetype picturebytes_ = 0;
};

// Each style's formats over those of the style it is based on: the chain of bases, nearest last,
// cut at a loop or ten steps.
template <class Format>
QHash<QString, Format> resolved(const QHash<QString, Format>& own, const QHash<QString, QString>& bases) {
  QHash<QString, Format> styles;
  for (auto it = own.cbegin(); it != own.cend(); ++it) {
    std::vector<QString> chain{it.key()};
    while (chain.size() < 10 && bases.contains(chain.back()) && own.contains(bases.value(chain.back())) &&
           std::find(chain.begin(), chain.end(), bases.value(chain.back())) == chain.end())
      chain.push_back(bases.value(chain.back()));
    Format format;
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) format.merge(own.value(*step));
    styles.insert(it.key(), format);
  }
  return styles;
}

// The character and paragraph styles (w:style of w:type character or paragraph) of a styles part,
// or of a single file that holds its w:styles.
wordstyles readstyles(const QByteArray& xml) {
  QHash<QString, QTextCharFormat> characters;
  QHash<QString, QTextBlockFormat> paragraphs;
  QHash<QString, QString> bases;
  QXmlStreamReader reader(xml);
  QString style, kind, properties;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (!isword(reader.namespaceUri())) continue;
    const QStringView name = reader.name(), uri = reader.namespaceUri();
    if (token == QXmlStreamReader::EndElement) {
      if (name == u"style") style.clear();
      if (name == properties) properties.clear();
      if (name == u"body") break;
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (name == u"style") {
      kind = attribute(attributes, uri, "type").toString();
      style = kind == u"character" || kind == u"paragraph" ? attribute(attributes, uri, "styleId").toString() : QString();
      if (kind == u"character" && !style.isEmpty()) characters.insert(style, QTextCharFormat());
      if (kind == u"paragraph" && !style.isEmpty()) paragraphs.insert(style, QTextBlockFormat());
    } else if (style.isEmpty()) {
      continue;
    } else if (name == u"basedOn") {
      bases.insert(style, attribute(attributes, uri, "val").toString());
    } else if ((name == u"rPr" && kind == u"character") || (name == u"pPr" && kind == u"paragraph")) {
      properties = name.toString();
    } else if (properties == u"rPr") {
      wordreader::applyrunproperty(characters[style], attributes, uri, name, attribute(attributes, uri, "val"));
    } else if (properties == u"pPr") {
      applyparagraphproperty(paragraphs[style], attributes, uri, name);
    }
  }
  return {resolved(characters, bases), resolved(paragraphs, bases)};
}

}  // namespace

bool readwordxml(const QByteArray& bytes, QTextDocument& into) {
  wordpackage package(bytes);
  const std::optional<QByteArray> document = package.maindocument();
  if (!document) return false;
  const std::optional<QByteArray> styles = package.member(QStringLiteral("word/styles.xml"));
  const std::optional<QByteArray> numbering = package.member(QStringLiteral("word/numbering.xml"));
  return wordreader(package, into, readstyles(styles ? *styles : *document),
                    wordnumbering(numbering ? *numbering : *document))
      .read(*document);
}
