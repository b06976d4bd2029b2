// Fuzz entry of the AppleDouble sidecar reader: any bytes parsed; a sidecar that parses is
// written again and reads back with the same entries (Finder information first, the resource
// fork last), and its resource fork goes through the fork reader.
#include <string>
#include <vector>

#include "platform/core/files/appledouble.h"
#include "platform/core/resourceformat.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

std::vector<AppleDoubleEntry> inwrittenorder(const AppleDouble& sidecar) {
  std::vector<AppleDoubleEntry> order;
  for (int pass = 0; pass < 3; ++pass) {
    for (const AppleDoubleEntry& e : sidecar.entries) {
      const int place = e.id == kAppleDoubleFinderInfo ? 0 : e.id == kAppleDoubleResourceFork ? 2 : 1;
      if (place == pass) order.push_back(e);
    }
  }
  return order;
}

}  // namespace

int fuzzappledouble(const std::uint8_t* data, std::size_t size) {
  handlebalance balance;
  const auto sidecar = ParseAppleDouble(std::string(textof({data, size})));
  if (!sidecar) return 0;
  const std::string written = FormatAppleDouble(*sidecar);
  const auto again = ParseAppleDouble(written);
  fuzzcheck(again.has_value());
  const auto expected = inwrittenorder(*sidecar);
  fuzzcheck(again->entries.size() == expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    fuzzcheck(again->entries[i].id == expected[i].id && again->entries[i].data == expected[i].data);
  fuzzcheck(FormatAppleDouble(*again) == written);
  if (const std::string* fork = FindEntry(*sidecar, kAppleDoubleResourceFork)) {
    ResourceForkMap map;
    if (ParseResourceFork(*fork, &map) == noErr)
      for (const ResourceForkEntry& e : map.entries)
        fuzzcheck(e.dataStart <= fork->size() && e.dataLength <= fork->size() - e.dataStart);
  }
  return 0;
}
