// textglue's conversions of binary Word documents, through the office suite (officeconvert.cpp)
// and its RTF: nothing is converted without it.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"
#include "glue/textglue/officeconvert.h"

#include <QTextDocument>

namespace {

// The suite ends the last paragraph with a line end, which is no part of the text.
QString withoutlastlineend(QString text) {
  if (text.endsWith(u'\n')) text.chop(1);
  if (text.endsWith(u'\r')) text.chop(1);
  return text;
}

}  // namespace

extern "C" {

GlueRef CreateRawTextFromWordData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  const std::optional<QByteArray> text = officeconvert(WrappedBytes(bytes, length), officeconversion::wordtotext);
  return text ? GlueStringOfText(withoutlastlineend(QString::fromUtf8(*text))) : nullptr;
}

GlueRef CreateRTFDataFromWordData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  const std::optional<QByteArray> rtf = officeconvert(WrappedBytes(bytes, length), officeconversion::wordtortf);
  return rtf ? GlueDataOf(*rtf) : nullptr;
}

GlueRef CreateRTFDPackageFromWordData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  const std::optional<QByteArray> rtf = officeconvert(WrappedBytes(bytes, length), officeconversion::wordtortf);
  QTextDocument document;
  return rtf && readrtfintodocument(*rtf, document) ? NewRTFDPackage(document) : nullptr;
}

GlueRef CreateWordDataFromRTFDPackage(const uint8_t* path, uint32_t length) {
  if (path == nullptr || length == 0) return nullptr;
  const std::optional<QString> package = DecodedPath(path, length);
  QTextDocument document;
  if (!package || !readrtfdintodocument(*package, document)) return nullptr;
  const std::optional<QByteArray> word = officeconvert(writedocumentasrtf(document), officeconversion::rtftoword);
  return word ? GlueDataOf(*word) : nullptr;
}

GlueRef CreateWordDataFromRTFData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  const std::optional<QByteArray> word = officeconvert(WrappedBytes(bytes, length), officeconversion::rtftoword);
  return word ? GlueDataOf(*word) : nullptr;
}

}  // extern "C"
