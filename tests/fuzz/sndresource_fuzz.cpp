// Fuzz entry of the 'snd ' resource reader: any bytes read as format 2 and as either format; what
// is accepted has one or two channels, a real rate and whole frames, and format 1 is accepted
// whenever format 2 alone is; a recording of the bytes as samples reads back to them.
//
// Input: the resource's bytes.
#include <string>

#include "media/sound/sndresource.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

void checksound(const sndsound& sound) {
  fuzzcheck(sound.channels == 1 || sound.channels == 2);
  fuzzcheck(sound.rate >= 1);
  if (sound.mace == 0) fuzzcheck(sound.samples.size() % std::size_t(sound.channels) == 0);
  else fuzzcheck((sound.mace == 3 || sound.mace == 6) && sound.samples.empty());
}

}  // namespace

int fuzzsndresource(const std::uint8_t* data, std::size_t size) {
  sndsound two, any;
  const short formattwo = decodesnd(data, size, true, &two);
  const short either = decodesnd(data, size, false, &any);
  fuzzcheck(formattwo == 0 || formattwo == 22);
  fuzzcheck(either == 0 || either == 22);
  if (formattwo == 0) {
    checksound(two);
    fuzzcheck(either == 0 && any.samples == two.samples);
  }
  if (either == 0) checksound(any);
  // The bytes as 8-bit samples of a recording come back as those samples.
  const std::string samples(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096));
  std::string recorded = recordedsnd(samples, 22050);
  fuzzcheck(sndformat1to2(&recorded));
  sndsound back;
  fuzzcheck(decodesnd(reinterpret_cast<const UInt8*>(recorded.data()), recorded.size(), true, &back) == 0 || samples.empty());
  fuzzcheck(back.samples.size() == samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    fuzzcheck(back.samples[i] == std::int16_t((int(UInt8(samples[i])) - 128) * 256));
  return 0;
}
