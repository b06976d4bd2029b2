// Fuzz entry of the settings-file reader (preference domains): any text parsed; every entry's key
// is in the form lookups use, its value decodes, the entries written out read back to the same
// values, and any text written as a value reads back as itself.
#include <string>
#include <string_view>

#include "platform/core/asciitext.h"
#include "platform/core/inifile.h"
#include "platform/core/utf.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// A group named general in any case is written [%General] and comes back as "General".
bool ingeneralgroup(const std::string& key) {
  const std::size_t slash = key.find('/');
  return slash != std::string::npos && AsciiEqualIgnoringCase(std::string_view(key).substr(0, slash), "general");
}

bool samevalue(std::string_view written, std::string_view rewritten) {
  const IniValue a = readinivalue(written), b = readinivalue(rewritten);
  return a.kind == b.kind && a.content == b.content;
}

}  // namespace

int fuzzinifile(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = textof({data, size});
  IniEntries entries;
  parseinifile(text, &entries);
  for (const auto& [key, written] : entries) fuzzcheck(!key.empty() && normalinikey(key) == key);
  IniEntries back;
  fuzzcheck(parseinifile(writeinifile(entries), &back));
  for (const auto& [key, written] : entries) {
    if (ingeneralgroup(key)) continue;
    auto found = back.find(key);
    fuzzcheck(found != back.end() && samevalue(written, found->second));
  }
  for (const auto& [key, written] : back) fuzzcheck(ingeneralgroup(key) || entries.count(key) == 1);
  const IniValue asText = readinivalue(inivaluetext(text));
  fuzzcheck(asText.kind == IniValueKind::text && asText.content == ReplaceBadUTF8(text));
  return 0;
}
