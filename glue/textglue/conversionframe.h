// What every document conversion of textglue shares: the input bytes wrapped in place (never
// copied, never freed) and the results made glue values.
#pragma once

#include <QByteArray>
#include <QString>

#include "glue/glueabi.h"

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
