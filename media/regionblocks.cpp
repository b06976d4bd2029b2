// Region blocks handed over by externals: a number names a region until a movie takes it, so a
// script's number is looked up here and never taken for an address.
#include "media/regionblocks.h"

#include <map>

namespace {

std::map<SInt32, RgnHandle>& blocks() {
  static std::map<SInt32, RgnHandle>& all = *new std::map<SInt32, RgnHandle>;
  return all;
}
SInt32 lastnumber = 0;

}  // namespace

SInt32 addregionblock(RgnHandle region) {
  do {
    lastnumber = lastnumber == INT32_MAX ? 1 : lastnumber + 1;
  } while (blocks().count(lastnumber) != 0);
  blocks()[lastnumber] = region;
  return lastnumber;
}

RgnHandle takeregionblock(SInt32 number) {
  auto found = blocks().find(number);
  if (found == blocks().end()) return nullptr;
  RgnHandle region = found->second;
  blocks().erase(found);
  return region;
}
