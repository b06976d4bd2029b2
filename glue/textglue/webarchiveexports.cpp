// textglue's conversions of web archives (read by webarchivereader.cpp) to their text.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"
#include "glue/textglue/documenttext.h"
#include "glue/textglue/sealeddocument.h"
#include "glue/textglue/webarchive.h"

extern "C" {

GlueRef CreateRawTextFromWebArchive(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length == 0) return nullptr;
  sealeddocument document;
  return readwebarchive(WrappedBytes(bytes, length), document) ? GlueStringOfText(documenttext(document)) : nullptr;
}

}  // extern "C"
