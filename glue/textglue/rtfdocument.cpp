// RTF and RTFD packages as text documents, over the program's RTF bridge: a document read becomes
// blocks and fragments with their formats, pictures the document's image resources; a document
// written is described paragraph by paragraph for the bridge, its pictures as PNG.
#include "glue/textglue/rtfdocument.h"

#include "fields/rtfbridge.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QUrl>

#include <dlfcn.h>

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace {

// The faces the toolkit's formats do not hold travel in a property of their own.
constexpr int kEngineFaceProperty = QTextFormat::UserProperty + 1;
// Both directions mask with this, so no other bit stored in the property can reach a span's face.
constexpr uint16_t kKeptFaces = kRichOutline | kRichShadow;
// 16 pixels make 12 points.
constexpr double kPointsPerPixel = 0.75;

// The toolkit's alignment of each kRich... alignment (natural sets none).
constexpr Qt::Alignment kAlignments[] = {Qt::Alignment(), Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
                                         Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignJustify};

// Each pointer takes its type from the declaration in rtfbridge.h, so a changed signature there
// shows up here when compiling. No entry may be called before complete() has said yes, since one
// that was not found stays null.
struct bridge {
  decltype(&rtfbridgeread) read = nullptr;
  decltype(&rtfbridgereadpackage) readpackage = nullptr;
  decltype(&rtfbridgerelease) release = nullptr;
  decltype(&rtfbridgewrite) write = nullptr;
  decltype(&rtfbridgewritepackage) writepackage = nullptr;
  bool complete() const { return read && readpackage && release && write && writepackage; }
};

// The name is only a string to dlsym and is not checked against the entry's type, so the two must
// be kept matching by hand. A name not found gives null.
template <class Entry>
void find(const char* name, Entry& entry) {
  entry = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, name));
}

// The program's bridge, looked up once; incomplete in a program without one.
const bridge& programbridge() {
  // The lookup runs on the first call only, so an entry missing then stays missing for the rest of
  // the run.
  static const bridge found = [] {
    bridge b;
    find("rtfbridgeread", b.read);
    find("rtfbridgereadpackage", b.readpackage);
    find("rtfbridgerelease", b.release);
    find("rtfbridgewrite", b.write);
    find("rtfbridgewritepackage", b.writepackage);
    return b;
  }();
  return found;
}

// ---- reading ----

QTextCharFormat charformatof(const RichSpan& span) {
  QTextCharFormat format;
  // An empty name or a zero size sets nothing, and the document's default font shows through.
  // spanof writes the same two values for a format that has no family or size.
  if (span.font != nullptr && span.font[0] != '\0') format.setFontFamilies(QStringList{QString::fromUtf8(span.font)});
  if (span.size != 0) format.setFontPointSize(span.size);
  format.setFontWeight((span.face & kRichBold) ? QFont::Bold : QFont::Normal);
  format.setFontItalic((span.face & kRichItalic) != 0);
  format.setFontUnderline((span.face & kRichUnderline) != 0);
  // The stretch is set only when a bit asks for it. With both bits set the later line wins and the
  // text is expanded; subscript wins over superscript below in the same way.
  if (span.face & kRichCondense) format.setFontStretch(QFont::Condensed);
  if (span.face & kRichExtend) format.setFontStretch(QFont::Expanded);
  format.setFontStrikeOut((span.face & kRichStrike) != 0);
  if (span.face & kRichSuperscript) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  if (span.face & kRichSubscript) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  if (span.face & kKeptFaces) format.setProperty(kEngineFaceProperty, int(span.face & kKeptFaces));
  // The engine's channels come from 8-bit colours, in the high byte.
  format.setForeground(QColor(span.red >> 8, span.green >> 8, span.blue >> 8));
  // A null link means plain text; spanof leaves it null unless the format is an anchor with an
  // address.
  if (span.link != nullptr) {
    format.setAnchor(true);
    format.setAnchorHref(QString::fromUtf8(span.link));
  }
  return format;
}

QTextBlockFormat blockformatof(const RichParagraph& paragraph) {
  QTextBlockFormat format;
  // The bounds keep the value a valid index into kAlignments. Natural, or a value past the table's
  // end, leaves the alignment unset.
  if (paragraph.alignment > kRichNatural && paragraph.alignment < int32_t(std::size(kAlignments)))
    format.setAlignment(kAlignments[paragraph.alignment]);
  // The measures are copied unscaled, and paragraphof copies them back the same way, so a round
  // trip keeps them.
  format.setLeftMargin(paragraph.leftindent);
  format.setRightMargin(paragraph.rightindent);
  format.setTextIndent(paragraph.firstindent);
  format.setTopMargin(paragraph.spacebefore);
  format.setBottomMargin(paragraph.spaceafter);
  return format;
}

// Puts one picture at the cursor. The bytes must decode as PNG; otherwise nothing is inserted and
// no number is used up.
void insertpicture(const RichSpan& span, const QTextCharFormat& around, QTextCursor& cursor, int* pictures) {
  QImage image;
  if (!image.loadFromData(span.picture, int(span.picturelength), "PNG")) return;
  // The count is raised first, so the names run kestravox-picture:1, :2 and so on. They must
  // differ within a document, because a second resource under the same name would replace the
  // first.
  const QUrl name(QStringLiteral("kestravox-picture:%1").arg(++*pictures));
  cursor.document()->addResource(QTextDocument::ImageResource, name, image);
  QTextImageFormat format;
  // The merge comes first so that the picture takes on the surrounding link and character format,
  // while the name and size set afterwards stay its own.
  format.merge(around);
  format.setName(name.toString());
  // A zero side means none was given, and the image's own pixel count stands in for it.
  format.setWidth(span.width != 0 ? span.width : image.width());
  format.setHeight(span.height != 0 ? span.height : image.height());
  cursor.insertImage(format);
}

void filldocument(const RichDocument& from, QTextDocument& into) {
  into.clear();
  QTextCursor cursor(&into);
  int pictures = 0;
  for (uint32_t index = 0; index < from.paragraphcount; ++index) {
    const RichParagraph& paragraph = from.paragraphs[index];
    // A cleared document still holds one empty block. The first paragraph takes that block over
    // and only the later ones insert their own, so three paragraphs give three blocks, not four.
    if (index == 0) cursor.setBlockFormat(blockformatof(paragraph));
    else cursor.insertBlock(blockformatof(paragraph));
    for (uint32_t n = 0; n < paragraph.spancount; ++n) {
      const RichSpan& span = paragraph.spans[n];
      const QTextCharFormat format = charformatof(span);
      if (span.picture != nullptr) {
        insertpicture(span, format, cursor, &pictures);
      } else {
        QString text = QString::fromUtf8(span.text, qsizetype(span.textlength));
        // insertText would start a new block at a newline; the line separator keeps the break
        // inside the paragraph. describeblock turns it back.
        text.replace(u'\n', QChar::LineSeparator);
        cursor.insertText(text, format);
      }
    }
  }
  // The margins count only together with a paper size; without one the page format is left alone.
  if (from.paperwidth > 0 && from.paperheight > 0) {
    into.setPageSize(QSizeF(from.paperwidth, from.paperheight));
    // The frame's present format is changed and set again, so its other properties survive.
    QTextFrameFormat page = into.rootFrame()->frameFormat();
    page.setLeftMargin(from.leftmargin);
    page.setTopMargin(from.topmargin);
    page.setRightMargin(from.rightmargin);
    page.setBottomMargin(from.bottommargin);
    into.rootFrame()->setFrameFormat(page);
  }
}

// Fills the document from what the bridge read; false when it read nothing.
bool takedocument(const RichDocument* read, QTextDocument& into) {
  // A null result returns before filldocument clears anything, so a failed read leaves the
  // document as it was.
  if (read == nullptr) return false;
  filldocument(*read, into);
  // The release must come after the filling, which reads the paragraphs, spans and pictures
  // straight from the bridge's storage.
  programbridge().release(read);
  return true;
}

// ---- writing ----

// A document described for the bridge, with the storage its descriptions point into.
struct described : RichDocument {
  // Growing this vector moves its elements, so describe takes its address only after the last
  // paragraph is in.
  std::vector<RichParagraph> paragraphlist;
  // Deques, because appending to them leaves earlier elements in place: the references
  // describeblock holds, and the pointers in finished spans, stay good while more is added.
  std::deque<std::vector<RichSpan>> spanlists;
  std::deque<QByteArray> bytes;

  // The pointer lasts as long as this object, provided the kept array is not changed afterwards.
  const char* keep(const QByteArray& text) { return bytes.emplace_back(text).constData(); }
};

// The size in whole points, halves rounded up: 10.5 gives 11. A format sized in pixels is
// converted, so 13 pixels are 9.75 points and give 10. Zero means that neither size is set.
uint16_t pointsize(const QTextCharFormat& format) {
  if (format.fontPointSize() > 0) return uint16_t(std::lround(format.fontPointSize()));
  const int pixels = format.intProperty(QTextFormat::FontPixelSize);
  return pixels > 0 ? uint16_t(std::lround(pixels * kPointsPerPixel)) : 0;
}

// The part of a span that text, list labels and pictures share: font, face, colour and link. The
// caller adds the text or the picture; until then the text is an empty string, not null.
RichSpan spanof(const QTextCharFormat& format, described& out) {
  RichSpan span{};
  span.text = "";
  span.font = out.keep(format.fontFamilies().toStringList().value(0).toUtf8());
  span.size = pointsize(format);
  // The face has a single bold bit, so DemiBold and anything heavier is written as bold and reads
  // back as Bold.
  if (format.fontWeight() >= QFont::DemiBold) span.face |= kRichBold;
  if (format.fontItalic()) span.face |= kRichItalic;
  if (format.fontUnderline()) span.face |= kRichUnderline;
  // A stretch of 0 is unset and 100 is normal, so neither sets a bit; 75 gives condensed and 125
  // expanded.
  if (format.fontStretch() > 0 && format.fontStretch() < QFont::Unstretched) span.face |= kRichCondense;
  if (format.fontStretch() > QFont::Unstretched) span.face |= kRichExtend;
  if (format.fontStrikeOut()) span.face |= kRichStrike;
  if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) span.face |= kRichSuperscript;
  if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) span.face |= kRichSubscript;
  span.face |= uint16_t(format.intProperty(kEngineFaceProperty) & kKeptFaces);
  if (format.foreground().style() != Qt::NoBrush) {
    const QColor colour = format.foreground().color();
    // 257 spreads 8 bits evenly over 16: 255 becomes 65535, and 128 becomes 32896, whose high byte
    // is 128 again when charformatof reads it.
    span.red = uint16_t(colour.red() * 257);
    span.green = uint16_t(colour.green() * 257);
    span.blue = uint16_t(colour.blue() * 257);
  }
  if (format.isAnchor() && !format.anchorHref().isEmpty()) span.link = out.keep(format.anchorHref().toUtf8());
  return span;
}

RichParagraph paragraphof(const QTextBlockFormat& format) {
  RichParagraph paragraph{};
  // Flags are tested one by one, not compared, because AlignAbsolute may stand beside left or
  // right.
  const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignHCenter) paragraph.alignment = kRichCentre;
  else if (horizontal & Qt::AlignJustify) paragraph.alignment = kRichJustified;
  else if (horizontal & (Qt::AlignRight | Qt::AlignTrailing)) paragraph.alignment = kRichRight;
  else if (horizontal & Qt::AlignLeft) paragraph.alignment = kRichLeft;
  paragraph.leftindent = format.leftMargin();
  paragraph.rightindent = format.rightMargin();
  paragraph.firstindent = format.textIndent();
  paragraph.spacebefore = format.topMargin();
  paragraph.spaceafter = format.bottomMargin();
  return paragraph;
}

// A resource may be held as an image (as insertpicture adds it), a pixmap or the encoded bytes of
// a file. Anything else gives a null image, which picturespan takes as failure.
QImage imageof(const QTextDocument& document, const QString& name) {
  const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
  if (resource.userType() == QMetaType::QImage) return resource.value<QImage>();
  if (resource.userType() == QMetaType::QPixmap) return resource.value<QPixmap>().toImage();
  if (resource.userType() == QMetaType::QByteArray) return QImage::fromData(resource.toByteArray());
  return {};
}

// A picture span of the image format; false when its image cannot be had.
bool picturespan(const QTextDocument& document, const QTextImageFormat& format, described& out, RichSpan* span) {
  const QImage image = imageof(document, format.name());
  if (image.isNull()) return false;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return false;
  // The bytes move into the description's storage only once the encoding has worked, and the span
  // points at that kept copy.
  const QByteArray& kept = out.bytes.emplace_back(png);
  // A side given alone keeps the picture's proportions.
  double width = format.width(), height = format.height();
  // With a 400 by 200 image, a width of 100 alone gives a height of 50. The max keeps the division
  // from meeting a zero.
  if (width <= 0 && height <= 0) width = image.width(), height = image.height();
  else if (width <= 0) width = height * image.width() / std::max(1, image.height());
  else if (height <= 0) height = width * image.height() / std::max(1, image.width());
  span->picture = reinterpret_cast<const uint8_t*>(kept.constData());
  span->picturelength = uint32_t(kept.size());
  // The clamp makes the value fit 16 bits and keeps it from being 0, which insertpicture would
  // read as no size given.
  span->width = uint16_t(std::clamp(std::lround(width), 1L, 32767L));
  span->height = uint16_t(std::clamp(std::lround(height), 1L, 32767L));
  return true;
}

void describeblock(const QTextDocument& document, const QTextBlock& block, described& out) {
  RichParagraph paragraph = paragraphof(block.blockFormat());
  std::vector<RichSpan>& spans = out.spanlists.emplace_back();
  // A list item's number or bullet is text of its own, as Word's list labels are read, and its
  // list's indent a part of its own.
  if (const QTextList* list = block.textList()) {
    // The indent counts steps: 2 steps at an indent width of 40 add 80 to the block's own margin.
    paragraph.leftindent += list->format().indent() * document.indentWidth();
    const int style = list->format().style();
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                        style == QTextListFormat::ListSquare;
    const QString label = bullet ? QStringLiteral("\u2022") : list->itemText(block);
    RichSpan span = spanof(block.charFormat(), out);
    // Lengths are in UTF-8 bytes, not characters: a bullet and its tab come to 4.
    const QByteArray& utf8 = out.bytes.emplace_back((label + u'\t').toUtf8());
    span.text = utf8.constData();
    span.textlength = uint32_t(utf8.size());
    spans.push_back(span);
  }
  for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!fragment.isValid()) continue;
    const QTextCharFormat format = fragment.charFormat();
    const RichSpan styled = spanof(format, out);
    if (format.isImageFormat()) {
      // Equal pictures side by side share one fragment, one character each, so the fragment's
      // length is the number of pictures. One whose image cannot be had is left out.
      for (int n = 0; n < fragment.length(); ++n)
        if (RichSpan picture = styled; picturespan(document, format.toImageFormat(), out, &picture))
          spans.push_back(picture);
      continue;
    }
    QString text = fragment.text();
    // Object replacement characters only mark the place of an embedded object and are no text to
    // write.
    text.replace(QChar::LineSeparator, u'\n').remove(QChar::ObjectReplacementCharacter);
    RichSpan span = styled;
    const QByteArray& utf8 = out.bytes.emplace_back(text.toUtf8());
    span.text = utf8.constData();
    span.textlength = uint32_t(utf8.size());
    spans.push_back(span);
  }
  // Taken after the last push_back, since a growing vector moves its spans. An empty block gives a
  // paragraph with no spans.
  paragraph.spans = spans.data();
  paragraph.spancount = uint32_t(spans.size());
  out.paragraphlist.push_back(paragraph);
}

// The result points into its own lists, so it is handed around by pointer and must outlive the
// bridge's use of it.
std::unique_ptr<described> describe(const QTextDocument& document) {
  auto out = std::make_unique<described>();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) describeblock(document, block, *out);
  out->paragraphs = out->paragraphlist.data();
  out->paragraphcount = uint32_t(out->paragraphlist.size());
  const QSizeF paper = document.pageSize();
  // Without a page size the paper stays zero, which filldocument reads as no page given.
  if (paper.width() > 0 && paper.height() > 0) {
    const QTextFrameFormat page = document.rootFrame()->frameFormat();
    out->paperwidth = paper.width();
    out->paperheight = paper.height();
    out->leftmargin = page.leftMargin();
    out->topmargin = page.topMargin();
    out->rightmargin = page.rightMargin();
    out->bottommargin = page.bottomMargin();
  }
  return out;
}

// The engine's reader takes any text; only what opens as RTF, after white space, is RTF here.
bool opensasrtf(const QByteArray& rtf) {
  qsizetype start = 0;
  while (start < rtf.size() && QChar::isSpace(uchar(rtf[start]))) ++start;
  // Text that is empty or all white space leaves an empty slice here and is refused.
  return QByteArrayView(rtf).sliced(start).startsWith("{\\rtf");
}

// The bridge's output callback: the context is the QByteArray to fill, and each call adds to its
// end, so the output may come in pieces.
void appendbytes(void* context, const uint8_t* bytes, uint32_t length) {
  static_cast<QByteArray*>(context)->append(reinterpret_cast<const char*>(bytes), qsizetype(length));
}

}  // namespace

bool readrtfintodocument(const QByteArray& rtf, QTextDocument& into) {
  const bridge& b = programbridge();
  if (!b.complete() || !opensasrtf(rtf)) return false;
  return takedocument(b.read(reinterpret_cast<const uint8_t*>(rtf.constData()), uint32_t(rtf.size())), into);
}

bool readrtfdintodocument(const QString& packagepath, QTextDocument& into) {
  const bridge& b = programbridge();
  const QByteArray path = packagepath.toUtf8();
  if (!b.complete() || path.isEmpty()) return false;
  return takedocument(b.readpackage(path.constData(), uint32_t(path.size())), into);
}

QByteArray writedocumentasrtf(const QTextDocument& from) {
  const bridge& b = programbridge();
  if (!b.complete()) return {};
  QByteArray rtf;
  // The description is a temporary that lives until the whole expression is done, so it covers the
  // write. A nonzero answer discards whatever was already appended.
  return b.write(describe(from).get(), appendbytes, &rtf) == 0 ? rtf : QByteArray();
}

bool writedocumentasrtfd(const QTextDocument& from, const QString& packagepath) {
  const bridge& b = programbridge();
  const QByteArray path = packagepath.toUtf8();
  if (!b.complete() || path.isEmpty()) return false;
  return b.writepackage(describe(from).get(), path.constData(), uint32_t(path.size())) == 0;
}
