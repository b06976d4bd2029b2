// Fuzz entry of file-name text: any bytes read as a POSIX name or path (from a folder listing or
// the command line) and as the engine's Mac Roman name (from a script). Every POSIX name comes back
// from its Mac Roman form byte for byte, and neither direction adds or drops a separator.
#include <algorithm>
#include <string>

#include "platform/core/files/nametext.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

bool sameseparators(std::string_view a, std::string_view b) {
  for (const char separator : {'/', ':', '\0'})
    if (std::count(a.begin(), a.end(), separator) != std::count(b.begin(), b.end(), separator)) return false;
  return true;
}

}  // namespace

int fuzzfilenames(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = textof({data, size});
  const std::string macroman = MacRomanFileText(text);
  fuzzcheck(PosixFileText(macroman) == text);
  fuzzcheck(sameseparators(text, macroman));
  const std::string posix = PosixFileText(text);
  fuzzcheck(sameseparators(text, posix));
  fuzzcheck(PosixFileText(MacRomanFileText(posix)) == posix);
  return 0;
}
