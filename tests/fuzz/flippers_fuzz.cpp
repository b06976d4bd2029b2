// Fuzz entry of the clipboard flavours' byte-order flippers: the first byte picks a flavour or a
// packed part, the second whether the bytes are taken as native; the rest is flipped one way and
// back, which must restore it (a write outside it shows under the sanitizers).
#include <string>

#include "exchange/clipboard/flippers.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr OSType kFlavours[] = {fourcc("WEcf"), fourcc("WEpf"), fourcc("FISH"),
                                fourcc("SOUP"), fourcc("WEst"), fourcc("WEru")};
constexpr std::size_t kForms = std::size(kFlavours) + 4;

void flip(std::size_t form, std::string* bytes, Boolean native) {
  std::size_t covered = 0;
  if (form < std::size(kFlavours)) {
    flipourscrapformats(fourcc("rsrc"), kFlavours[form], 0, bytes->data(), bytes->size(), native, nullptr);
    return;
  }
  switch (form - std::size(kFlavours)) {
    case 0: endianswapackediota(bytes->data(), bytes->size(), &covered, native); break;
    case 1: endianswapackedlegacyiota(bytes->data(), bytes->size(), &covered, native); break;
    case 2: endianswapackedalts(bytes->data(), bytes->size(), &covered, native); break;
    default: endianswapTHPrint(bytes->data(), bytes->size()); break;
  }
  fuzzcheck(covered <= bytes->size());
}

}  // namespace

int fuzzflippers(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t form = data[0] % kForms;
  const Boolean native = data[1] & 1;
  const std::string original(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string flipped = original;
  flip(form, &flipped, native);
  flip(form, &flipped, native ? 0 : 1);
  fuzzcheck(flipped == original);
  return 0;
}
