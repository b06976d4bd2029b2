// Reading the parts of a Word XML document, its package opened once for all of them.
#include "glue/textglue/wordpackage.h"

#include <QXmlStreamReader>

#include <quazip/quazipfile.h>

namespace {

// For a zip this bounds each member; for a flat package, the contents of its parts together.
constexpr qint64 kLargestMember = 64 << 20;

// The members of a flat package, or nothing when the text is no flat package. An XML member is
// the text between its pkg:xmlData tags, sliced from the document as written.
std::optional<QHash<QString, QByteArray>> flatparts(const QByteArray& bytes) {
  // characterOffset() counts characters, not bytes, so the slices below are cut from decoded text.
  const QString text = QString::fromUtf8(bytes);
  QXmlStreamReader reader(text);
  if (!reader.readNextStartElement() || reader.namespaceUri() != wordml::kFlatPackageNamespace ||
      reader.name() != u"package")
    return std::nullopt;
  QHash<QString, QByteArray> parts;
  qint64 total = 0;
  while (reader.readNextStartElement()) {
    if (reader.namespaceUri() != wordml::kFlatPackageNamespace || reader.name() != u"part") {
      reader.skipCurrentElement();
      continue;
    }
    QString name = reader.attributes().value(wordml::kFlatPackageNamespace.toString(), QStringLiteral("name")).toString();
    if (name.startsWith(u'/')) name.remove(0, 1);
    while (reader.readNextStartElement()) {
      QByteArray content;
      if (reader.name() == u"binaryData") {
        content = QByteArray::fromBase64(reader.readElementText().toLatin1());
      } else if (reader.name() == u"xmlData") {
        const qint64 start = reader.characterOffset();
        const QString tag = reader.qualifiedName().toString();
        reader.skipCurrentElement();
        // For the tag pkg:xmlData, 11 characters, 14 are taken off. An empty-element tag has no
        // end tag, so end falls before start and the content stays empty.
        const qint64 end = reader.characterOffset() - (tag.size() + 3);  // before "</tag>"
        if (end >= start) content = QStringView(text).mid(start, end - start).toUtf8();
      } else {
        reader.skipCurrentElement();
        continue;
      }
      total += content.size();
      if (total > kLargestMember) return std::nullopt;
      parts.insert(name, content);
    }
  }
  // An error ends the loops just as the last element does; this check tells them apart.
  if (reader.hasError()) return std::nullopt;
  return parts;
}

}  // namespace

wordpackage::wordpackage(const QByteArray& bytes) : bytes_(bytes), zip_(&buffer_), zipped_(bytes.startsWith("PK")) {
  buffer_.setData(bytes_);
  // Bytes that start like a zip but do not open still count as zipped, so maindocument() returns
  // none instead of handing archive bytes to the XML reader.
  open_ = zipped_ && zip_.open(QuaZip::mdUnzip);
  if (zipped_) return;
  if (std::optional<QHash<QString, QByteArray>> parts = flatparts(bytes_)) {
    flat_ = true;
    parts_ = std::move(*parts);
  }
}

std::optional<QByteArray> wordpackage::maindocument() {
  if (!zipped()) return bytes_;
  return member(QStringLiteral("word/document.xml"));
}

std::optional<QByteArray> wordpackage::member(const QString& name) {
  if (flat_) {
    const auto found = parts_.constFind(name);
    return found == parts_.constEnd() ? std::nullopt : std::optional<QByteArray>(*found);
  }
  // A single file has no open archive and gets none here; readwordxml() then takes styles and
  // numbering from the document itself.
  if (!open_ || !zip_.setCurrentFile(name)) return std::nullopt;
  QuaZipFileInfo64 info;
  if (!zip_.getCurrentFileInfo(&info) || info.uncompressedSize > quint64(kLargestMember)) return std::nullopt;
  QuaZipFile file(&zip_);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // The size stated in the archive may be false, so one byte beyond the limit is asked for:
  // getting it means the member is too large.
  QByteArray content = file.read(kLargestMember + 1);
  const bool whole = content.size() <= kLargestMember && file.getZipError() == UNZ_OK;
  file.close();
  // The checksum is compared on closing, so a damaged member may show its error only now.
  if (!whole || file.getZipError() != UNZ_OK) return std::nullopt;
  return content;
}
