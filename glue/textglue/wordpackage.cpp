// Reading the parts of a Word XML document, its package opened once for all of them.
#include "glue/textglue/wordpackage.h"

#include <quazip/quazipfile.h>

namespace {

constexpr qint64 kLargestMember = 64 << 20;

}  // namespace

wordpackage::wordpackage(const QByteArray& bytes) : bytes_(bytes), zip_(&buffer_), zipped_(bytes.startsWith("PK")) {
  buffer_.setData(bytes_);
  open_ = zipped_ && zip_.open(QuaZip::mdUnzip);
}

std::optional<QByteArray> wordpackage::maindocument() {
  if (!zipped_) return bytes_;
  return member(QStringLiteral("word/document.xml"));
}

std::optional<QByteArray> wordpackage::member(const QString& name) {
  if (!open_ || !zip_.setCurrentFile(name)) return std::nullopt;
  QuaZipFileInfo64 info;
  if (!zip_.getCurrentFileInfo(&info) || info.uncompressedSize > quint64(kLargestMember)) return std::nullopt;
  QuaZipFile file(&zip_);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray content = file.read(kLargestMember + 1);
  const bool whole = content.size() <= kLargestMember && file.getZipError() == UNZ_OK;
  file.close();
  if (!whole || file.getZipError() != UNZ_OK) return std::nullopt;
  return content;
}
