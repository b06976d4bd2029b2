// textglue's conversions of Word XML documents (a .docx package or single-file WordprocessingML,
// read by wordxmlreader.cpp, written as a package by wordxmlwriter.cpp) to and from text, RTF
// and RTFD packages; the document's page size and margins go along.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"
#include "glue/textglue/documenttext.h"
#include "glue/textglue/wordxmlreader.h"
#include "glue/textglue/wordxmlwriter.h"

#include <QTextDocument>

namespace {

GlueRef wordxmlof(const QTextDocument& document) { return GlueDataOf(writewordxml(document)); }

}  // namespace

extern "C" {

GlueRef CreateRawTextFromWordXMLData(const uint8_t* bytes, uint32_t length) {
  return ConvertedBytes(bytes, length, readwordxml, DocumentTextOf);
}

GlueRef CreateRTFDataFromWordXMLData(const uint8_t* bytes, uint32_t length) {
  return ConvertedBytes(bytes, length, readwordxml, RTFDataOf);
}

GlueRef CreateRTFDPackageFromWordXML(const uint8_t* bytes, uint32_t length) {
  return ConvertedBytes(bytes, length, readwordxml, NewRTFDPackage);
}

GlueRef CreateWordXMLFromRTFData(const uint8_t* bytes, uint32_t length) {
  return ConvertedBytes(bytes, length, readrtfintodocument, wordxmlof);
}

GlueRef CreateWordXMLFromRTFDPackage(const uint8_t* path, uint32_t length) {
  return ConvertedPackage(path, length, wordxmlof);
}

}  // extern "C"
