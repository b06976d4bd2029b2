// textglue's conversions of Word XML documents (a .docx package or single-file WordprocessingML,
// read by wordxmlreader.cpp, written as a package by wordxmlwriter.cpp) to and from text, RTF
// and RTFD packages; the document's page size and margins go along.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"
#include "glue/textglue/documenttext.h"
#include "glue/textglue/wordxmlreader.h"
#include "glue/textglue/wordxmlwriter.h"

#include <QTextDocument>

extern "C" {

GlueRef CreateRawTextFromWordXMLData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  QTextDocument document;
  return readwordxml(WrappedBytes(bytes, length), document) ? GlueStringOfText(documenttext(document)) : nullptr;
}

GlueRef CreateRTFDataFromWordXMLData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  QTextDocument document;
  return readwordxml(WrappedBytes(bytes, length), document) ? GlueDataOf(writedocumentasrtf(document)) : nullptr;
}

GlueRef CreateRTFDPackageFromWordXML(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  QTextDocument document;
  return readwordxml(WrappedBytes(bytes, length), document) ? NewRTFDPackage(document) : nullptr;
}

GlueRef CreateWordXMLFromRTFData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  QTextDocument document;
  return readrtfintodocument(WrappedBytes(bytes, length), document) ? GlueDataOf(writewordxml(document)) : nullptr;
}

GlueRef CreateWordXMLFromRTFDPackage(const uint8_t* path, uint32_t length) {
  if (path == nullptr || length == 0) return nullptr;
  const std::optional<QString> package = DecodedPath(path, length);
  QTextDocument document;
  return package && readrtfdintodocument(*package, document) ? GlueDataOf(writewordxml(document)) : nullptr;
}

}  // extern "C"
