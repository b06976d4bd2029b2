// Fuzz entry of the 'snd ' resource reader: any bytes read as format 2 and as either format; what
// is accepted has one or two channels, a real rate and whole frames, and format 1 is accepted
// whenever format 2 alone is; a format-2 resource with the standard header reads as a plain
// reading of that header gives; a recording of the bytes as samples reads back to them.
//
// Input: the resource's bytes.
#include <optional>
#include <string>
#include <vector>

#include "media/sound/sndresource.h"
#include "platform/core/bigendian.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

void checksound(const sndsound& sound) {
  fuzzcheck(sound.channels == 1 || sound.channels == 2);
  fuzzcheck(sound.rate >= 1);
  if (sound.mace == 0) fuzzcheck(sound.samples.size() % std::size_t(sound.channels) == 0);
  else fuzzcheck((sound.mace == 3 || sound.mace == 6) && sound.samples.empty());
}

struct plainsound {
  bool whole = false;  // every sample there
  double rate = 0;
  std::vector<std::int16_t> samples;
};

// A format-2 resource whose sampled-sound header is the standard one, read plainly from its
// layout: the header where the first sound or buffer command with the offset flag puts it, else
// after the commands. None for other resources (and for a header offset of 0, which names none).
std::optional<plainsound> standardsound(const std::uint8_t* data, std::size_t size) {
  const auto fits = [size](std::size_t at, std::size_t count) { return at <= size && count <= size - at; };
  if (!fits(0, 6) || getbe16(data) != 2) return std::nullopt;
  const std::size_t commands = getbe16(data + 4);
  if (!fits(6, commands * 8)) return std::nullopt;
  std::size_t header = 6 + commands * 8;
  for (std::size_t i = 0; i < commands; ++i) {
    const UInt16 command = getbe16(data + 6 + i * 8);
    if (command == 0x8050 || command == 0x8051) {
      header = getbe32(data + 6 + i * 8 + 4);
      break;
    }
  }
  if (header == 0 || !fits(header, 22) || data[header + 20] != 0 || getbe32(data + header + 8) < 0x10000) {
    return std::nullopt;
  }
  plainsound sound;
  sound.rate = getbe32(data + header + 8) / 65536.0;
  const std::size_t count = getbe32(data + header + 4);
  sound.whole = fits(header + 22, count);
  for (std::size_t i = 0; sound.whole && i < count; ++i) {
    sound.samples.push_back(std::int16_t((data[header + 22 + i] - 128) * 256));
  }
  return sound;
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
  if (const std::optional<plainsound> plain = standardsound(data, size)) {
    fuzzcheck((formattwo == 0) == plain->whole);
    if (plain->whole) fuzzcheck(two.channels == 1 && two.rate == plain->rate && two.samples == plain->samples);
  }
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
