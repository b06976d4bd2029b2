// Fuzz entry of custom window frames: any bytes unpacked as a background's spot list, then the
// regions of the four frame names cooked from it, at the top level and as a group's own list.
// A name no graphic bears gives the empty region.
//
// Input: the packed spot list.
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/customframes.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzframeregions(const std::uint8_t* data, std::size_t size) {
  fuzzinput in(data, size);
  handlebalance balance;
  Handle spots = handleof(in.rest());
  if (unpackspot(spots) != noErr) {
    DisposeHandle(spots);
    return 0;
  }
  RgnHandle region = NewRgn();
  for (const char* name : {"structureRgn", "knockoutRgn", "closeRgn", "dragRgn"}) {
    Str255 pname;
    SetPascal(pname, name);
    for (const short nested : {0, 1}) CookRegions(pname, spots, nullptr, region, nested);
  }
  static const unsigned char kNobody[] = "\x0c" "no such name";
  CookRegions(kNobody, spots, nullptr, region, 0);
  fuzzcheck(EmptyRgn(region));
  DisposeRgn(region);
  dumpspot(spots);
  return 0;
}
