// Fuzz entry of the external-code check: any bytes offered as a shared library. The check answers
// only 0 or 231, and takes nothing that is not a 64-bit little-endian ELF shared object of this
// machine with its headers inside the bytes.
#include <cstring>

#include "externals/imagecheck.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzexternalimage(const std::uint8_t* data, std::size_t size) {
  const short result = imagecheck(data, size);
  fuzzcheck(result == 0 || result == 231);
  if (result == 0) {
    fuzzcheck(size >= 64 && std::memcmp(data, "\x7F" "ELF\x02\x01", 6) == 0);
    fuzzcheck(data[16] == 3 && data[17] == 0 && data[18] == 62 && data[19] == 0);
  }
  return 0;
}
