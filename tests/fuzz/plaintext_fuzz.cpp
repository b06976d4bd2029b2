// Fuzz entry of the plain-text conversions: any bytes as a PDF document, as HTML, as a web archive
// and as Word XML (a .docx package or WordprocessingML) through textglue's frame; each gives
// nothing or a string, and leaves its input bytes as they were.
#include <cstring>
#include <vector>

#include "glue/glueexports.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzglue.h"

int fuzzplaintext(const std::uint8_t* data, std::size_t size) {
  fuzzglue();
  const std::vector<std::uint8_t> before(data, data + size);
  for (const char* name : {"CreateRawTextFromPDFData", "CreateRawTextFromHTML", "CreateRawTextFromWebArchive",
                           "CreateRawTextFromWordXMLData"}) {
    const auto convert = reinterpret_cast<decltype(&CreateRawTextFromPDFData)>(
        GlueLibrarySymbol(LoadGlueLibrary("textglue"), name));
    fuzzcheck(convert != nullptr);
    GlueRef text = convert(data, uint32_t(size));
    fuzzcheck(text == nullptr || GlueKindOf(text) == kGlueString);
    fuzzcheck(size > 0 || text == nullptr);
    GlueRelease(text);
    fuzzcheck(size == 0 || std::memcmp(before.data(), data, size) == 0);
  }
  return 0;
}
