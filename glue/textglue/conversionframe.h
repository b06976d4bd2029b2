// What every document conversion of textglue shares: the input bytes wrapped in place (never
// copied, never freed), paths decoded, and the results made glue values.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QTextDocument>

#include <optional>

#include "glue/glueabi.h"
#include "glue/glueexports.h"
#include "glue/textglue/rtfdocument.h"

// The bytes for the length of the call; empty for a null pointer.
inline QByteArray WrappedBytes(const uint8_t* bytes, uint32_t length) {
  return bytes != nullptr ? QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(length))
                          : QByteArray();
}

// A new data value of the bytes; 0 for none.
inline GlueRef GlueDataOf(const QByteArray& bytes) {
  return bytes.isEmpty() ? nullptr : GlueDataCreate(reinterpret_cast<const uint8_t*>(bytes.constData()), int32_t(bytes.size()));
}

inline GlueRef GlueStringOfText(const QString& text) {
  return GlueStringCreate(reinterpret_cast<const uint16_t*>(text.utf16()), int32_t(text.size()));
}

// A path given as UTF-8 bytes, a path result's closing NUL allowed; none when they are no UTF-8.
inline std::optional<QString> DecodedPath(const uint8_t* bytes, uint32_t length) {
  while (bytes != nullptr && length > 0 && bytes[length - 1] == 0) --length;
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString path = utf8.decode(WrappedBytes(bytes, length));
  if (utf8.hasError() || path.isEmpty()) return std::nullopt;
  return path;
}

// The whole file; none when it cannot be read or is larger than `largest` bytes.
inline std::optional<QByteArray> FileBytes(const QString& path, qint64 largest) {
  QFile file(path);
  if (file.size() > largest || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// The document written as a new temporary RTFD package: its path, or 0 when it cannot be written
// (nothing is left behind then).
inline GlueRef NewRTFDPackage(const QTextDocument& document) {
  GlueRef path = TempRTFDPathName();
  if (path == nullptr) return nullptr;
  const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(GlueStringUnits(path)), GlueStringLength(path));
  if (writedocumentasrtfd(document, name)) return path;
  GlueRelease(path);
  return nullptr;
}

// The frame of a conversion of bytes: 0 for none; else the document that `read` fills (a fresh
// Document), made into the result by `make`, or 0 when it cannot be read.
template <class Document = QTextDocument, class Read, class Make>
GlueRef ConvertedBytes(const uint8_t* bytes, uint32_t length, Read read, Make make) {
  if (bytes == nullptr || length == 0) return nullptr;
  Document document;
  return read(WrappedBytes(bytes, length), document) ? make(document) : nullptr;
}

// The frame of a conversion of an RTFD package named by its UTF-8 path.
template <class Make>
GlueRef ConvertedPackage(const uint8_t* path, uint32_t length, Make make) {
  if (path == nullptr || length == 0) return nullptr;
  const std::optional<QString> package = DecodedPath(path, length);
  QTextDocument document;
  return package && readrtfdintodocument(*package, document) ? make(document) : nullptr;
}

inline GlueRef RTFDataOf(const QTextDocument& document) { return GlueDataOf(writedocumentasrtf(document)); }
