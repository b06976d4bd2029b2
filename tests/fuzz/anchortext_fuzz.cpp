// Fuzz entry of the anchoring texts: any bytes as "anchorData" and as "referenceSize". A valid
// anchorData has four rules that each apply to their edge; a reference size has positive sides.
#include <string_view>

#include "shell/anchoring.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzanchortext(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  anchorrule rules[4];
  if (parseanchordata(text, long(size), rules)) {
    for (int edge = 0; edge < 4; ++edge) {
      const std::string_view allowed = edge % 2 == 0 ? "LRCSP~-" : "TBCSP~-";
      fuzzcheck(allowed.find(rules[edge].letter) != std::string_view::npos);
      fuzzcheck(rules[edge].id >= 0);
    }
  }
  SInt16 width = 0, height = 0;
  if (parsereferencesize(text, long(size), &width, &height)) fuzzcheck(width > 0 && height > 0);
  return 0;
}
