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

// What the suite makes of the bytes, as data.
GlueRef officedata(const QByteArray& bytes, officeconversion conversion) {
  const std::optional<QByteArray> converted = officeconvert(bytes, conversion);
  return converted ? GlueDataOf(*converted) : nullptr;
}

bool readword(const QByteArray& word, QTextDocument& into) {
  const std::optional<QByteArray> rtf = officeconvert(word, officeconversion::wordtortf);
  return rtf && readrtfintodocument(*rtf, into);
}

GlueRef worddataof(const QTextDocument& document) {
  return officedata(writedocumentasrtf(document), officeconversion::rtftoword);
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
  return officedata(WrappedBytes(bytes, length), officeconversion::wordtortf);
}

GlueRef CreateWordDataFromRTFData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  return officedata(WrappedBytes(bytes, length), officeconversion::rtftoword);
}

GlueRef CreateRTFDPackageFromWordData(const uint8_t* bytes, uint32_t length) {
  return ConvertedBytes(bytes, length, readword, NewRTFDPackage);
}

GlueRef CreateWordDataFromRTFDPackage(const uint8_t* path, uint32_t length) {
  return ConvertedPackage(path, length, worddataof);
}

}  // extern "C"
