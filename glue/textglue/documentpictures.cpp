// The pictures of a text document, as files.
#include "glue/textglue/documentpictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QUrl>

#include <array>

namespace {

struct pictureformat {
  const char* format;
  const char* mimetype;
};
// Spelled as QImageReader::format() reports them, because documentpictureof compares the names
// exactly.
constexpr std::array<pictureformat, 4> kKeptFormats{{{"png", "image/png"}, {"jpeg", "image/jpeg"},
                                                     {"gif", "image/gif"}, {"bmp", "image/bmp"}}};

// Tells the format from the content alone, as a buffer has no file name to hint at it; empty when
// no image reader recognises the bytes.
QByteArray formatof(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return reader.canRead() ? reader.format() : QByteArray();
}

}  // namespace

QStringList picturenames(const QTextDocument& document) {
  QStringList names;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      // A repeated picture keeps the place of its first use: a, b, a gives a, b.
      if (format.isImageFormat() && !names.contains(format.toImageFormat().name()))
        names.append(format.toImageFormat().name());
    }
  }
  return names;
}

// Recognising the format is enough here: the pixels are not decoded, so a truncated file can still
// pass.
bool ispicture(const QByteArray& bytes) { return !formatof(bytes).isEmpty(); }

std::optional<documentpicture> documentpictureof(const QTextDocument& document, const QString& name) {
  const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
  QImage image;
  if (resource.userType() == QMetaType::QByteArray) {
    const QByteArray bytes = resource.toByteArray();
    const QByteArray format = formatof(bytes);
    for (const pictureformat& kept : kKeptFormats) {
      // The full decode proves that more than the header is readable and gives the pixel size; the
      // original bytes are then returned without re-encoding.
      if (format == kept.format && image.loadFromData(bytes))
        return documentpicture{bytes, format, QString::fromLatin1(kept.mimetype), image.size()};
    }
    // Bytes in another readable format, such as TIFF where its plugin is installed, are decoded
    // here and leave as PNG below.
    image.loadFromData(bytes);
  } else if (resource.userType() == QMetaType::QImage) {
    image = resource.value<QImage>();
  } else if (resource.userType() == QMetaType::QPixmap) {
    image = resource.value<QPixmap>().toImage();
  }
  // Still null when the resource is missing, of another type or undecodable.
  if (image.isNull()) return std::nullopt;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return documentpicture{png, "png", QStringLiteral("image/png"), image.size()};
}
