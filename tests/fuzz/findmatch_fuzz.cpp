// Fuzz entry of find matching: a search text and a field's packed text from the input, searched
// in every mode through findque; a match lies inside the field's characters, a plain match is as
// long as its search text, and a damaged packed text matches nothing.
#include <array>

#include "commands/findmatch.h"
#include "commands/findstate.h"
#include "platform/core/memory.h"
#include "store/objectrecords.h"
#include "store/packedtext.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzfindmatch(const std::uint8_t* data, std::size_t size) {
  const handlebalance balance;
  fuzzinput input(data, size);
  const std::string_view search = textof(input.take(input.byte()));
  Handle packed = handleof(input.rest());
  spot field{};
  field.type = styletextfield;
  field.spotclass = classfield;
  field.data = packed;
  Handle list = NewHandle(Size(sizeof field));
  fuzzcheck(list != nullptr);
  *recordsof<spot>(list) = field;
  packedlayout layout{};
  const bool wellformed = packedtextlayout(packed, &layout);
  findglobals.findlook = 0;
  constexpr std::array<SInt16, 6> modes{findmatch::modewords, findmatch::modechars, findmatch::modeword,
                                        findmatch::modewhole, findmatch::modestring, 1};
  for (const SInt16 mode : modes) {
    const short found = findmatch::findque(list, 0, 4, mode, search.data(), SInt32(search.size()));
    fuzzcheck(found == 0 || found == 1);
    if (found == 0) continue;
    fuzzcheck(wellformed && mode != 1 && !search.empty());
    fuzzcheck(findglobals.findoff == 0);
    fuzzcheck(findglobals.findbeg >= 0 && findglobals.findbeg <= findglobals.findend);
    fuzzcheck(findglobals.findend <= SInt32(layout.textlength));
    if (mode == findmatch::modestring || mode == findmatch::modewhole)
      fuzzcheck(findglobals.findend - findglobals.findbeg == SInt32(search.size()));
  }
  DisposeHandle(list);
  DisposeHandle(packed);
  return 0;
}
