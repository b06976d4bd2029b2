// textglue's conversions of Word XML documents (a .docx package or single-file WordprocessingML,
// read by wordxmlreader.cpp) to their text.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"
#include "glue/textglue/documenttext.h"
#include "glue/textglue/wordxmlreader.h"

#include <QTextDocument>

extern "C" {

GlueRef CreateRawTextFromWordXMLData(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  QTextDocument document;
  return readwordxml(WrappedBytes(bytes, length), document) ? GlueStringOfText(documenttext(document)) : nullptr;
}

}  // extern "C"
