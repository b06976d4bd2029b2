// Glue values and the engine's Mac Roman text.
#include "externals/gluetext.h"

#include "platform/core/macroman.h"
#include "values/systemstrings.h"

// Carries text between the engine's Mac Roman bytes and glue strings, with UTF-16 as the middle
// form in both directions. Lengths exchanged with the glue count 16-bit units, not bytes.
GlueRef gluestringofmacroman(std::string_view text) {
  const std::u16string units = MacRomanToUTF16(text);
  return GlueStringCreate(reinterpret_cast<const uint16_t*>(units.data()), int32_t(units.size()));
}

short fredtogluestring(fred* value, ownedglue* out) {
  std::u16string units;
  if (const short err = fredtonewcfstring(value, &units)) return err;
  *out->out() = GlueStringCreate(reinterpret_cast<const uint16_t*>(units.data()), int32_t(units.size()));
  return 0;
}

bool macromanofglue(GlueRef string, std::string* out) {
  out->clear();
  const uint16_t* units = GlueStringUnits(string);
  if (units == nullptr) return false;
  return UTF16ToMacRoman(std::u16string_view(reinterpret_cast<const char16_t*>(units), size_t(GlueStringLength(string))), out);
}

std::string gluelistlines(GlueRef list) {
  std::string lines;
  bool first = true;
  for (int32_t i = 0; i < GlueArrayCount(list); ++i) {
    std::string item;
    if (!macromanofglue(GlueArrayAt(list, i), &item)) continue;
    if (item.size() > 255) item.resize(255);
    // Keyed to a flag rather than to lines being empty, so an empty first string still keeps its
    // line: "" and "b" give a return followed by b.
    if (!first) lines.push_back('\r');
    lines += item;
    first = false;
  }
  return lines;
}
