// Fuzz entry of the plain arithmetic reader: any bytes as the text of a number; a reading stays
// inside the text, gives a finite value, and never nests without end.
#include <cmath>

#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "values/arithmetictext.h"

int fuzzarithmetic(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = 0;
  std::size_t used = 0;
  if (readarithmetic(text, &value, &used)) fuzzcheck(used > 0 && used <= text.size() && std::isfinite(value));
  return 0;
}
