// Fuzz entry of the property-list reader: any text parsed; damage leaves the root alone with a
// reason, a parsed list keeps its nesting bound and one value per dict key.
#include <set>
#include <string>

#include "platform/core/plist.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

void checkvalue(const PlistValue& value, int depth) {
  fuzzcheck(depth <= kPlistMaxDepth);
  if (value.type == PlistType::dict) {
    std::set<std::string> keys;
    for (const PlistEntry& e : value.entries) {
      fuzzcheck(keys.insert(e.key).second);
      fuzzcheck(PlistLookup(value, e.key) == &e.value);
      checkvalue(e.value, depth + 1);
    }
  } else {
    fuzzcheck(value.entries.empty());
  }
  if (value.type == PlistType::array) {
    for (const PlistValue& item : value.items) checkvalue(item, depth + 1);
  } else {
    fuzzcheck(value.items.empty());
  }
}

}  // namespace

int fuzzplist(const std::uint8_t* data, std::size_t size) {
  handlebalance balance;
  const std::string_view xml = textof({data, size});
  PlistValue root;
  root.text = "untouched";
  std::string error;
  if (!ParsePlist(xml, &root, &error)) {
    fuzzcheck(root.text == "untouched" && !error.empty());
    return 0;
  }
  checkvalue(root, 0);
  PlistValue again;
  fuzzcheck(ParsePlist(xml, &again, nullptr));
  return 0;
}
