// Fuzz entry of RTF read into text documents through textglue's frame, over the program's RTF
// bridge: any bytes as RTF to plain text and to HTML, and that HTML back to RTF. Each conversion
// gives nothing or a value of its kind, leaves its input bytes as they were and no handle of the
// engine behind; HTML made from RTF always converts back, and that RTF reads again as the same
// text.
#include <cstring>
#include <string_view>
#include <vector>

#include "glue/glueexports.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzglue.h"

namespace {

template <class Conversion>
Conversion exported(const char* name) {
  const auto found = reinterpret_cast<Conversion>(GlueLibrarySymbol(LoadGlueLibrary("textglue"), name));
  fuzzcheck(found != nullptr);
  return found;
}

bool sametext(GlueRef a, GlueRef b) {
  return GlueStringLength(a) == GlueStringLength(b) &&
         std::memcmp(GlueStringUnits(a), GlueStringUnits(b), std::size_t(GlueStringLength(a)) * 2) == 0;
}

}  // namespace

int fuzzrtfdocument(const std::uint8_t* data, std::size_t size) {
  fuzzglue();
  using conversion = decltype(&CreateHTMLFromRTFData);
  static const conversion totext = exported<conversion>("CreateRawTextFromRTFData");
  static const conversion tohtml = exported<conversion>("CreateHTMLFromRTFData");
  static const conversion tortf = exported<conversion>("CreateRTFDataFromHTML");
  // The reader's and writer's first use keeps what it makes for the run.
  static const bool warm = [] {
    constexpr std::string_view rtf = "{\\rtf1 {\\b warm} up}";
    GlueRef html = tohtml(reinterpret_cast<const uint8_t*>(rtf.data()), uint32_t(rtf.size()));
    GlueRelease(tortf(GlueDataBytes(html), uint32_t(GlueDataLength(html))));
    GlueRelease(html);
    return true;
  }();
  (void)warm;
  const handlebalance balance;
  const std::vector<std::uint8_t> before(data, data + size);
  GlueRef text = totext(data, uint32_t(size));
  fuzzcheck(text == nullptr || GlueKindOf(text) == kGlueString);
  GlueRef html = tohtml(data, uint32_t(size));
  fuzzcheck(html == nullptr || GlueKindOf(html) == kGlueData);
  fuzzcheck((text == nullptr) == (html == nullptr));
  fuzzcheck(size > 0 || text == nullptr);
  fuzzcheck(size == 0 || std::memcmp(before.data(), data, size) == 0);
  if (html != nullptr) {
    GlueRef rtf = tortf(GlueDataBytes(html), uint32_t(GlueDataLength(html)));
    fuzzcheck(rtf != nullptr && GlueKindOf(rtf) == kGlueData);
    GlueRef again = totext(GlueDataBytes(rtf), uint32_t(GlueDataLength(rtf)));
    fuzzcheck(again != nullptr);
    fuzzcheck(sametext(again, text));
    GlueRelease(again);
    GlueRelease(rtf);
  }
  GlueRelease(html);
  GlueRelease(text);
  return 0;
}
