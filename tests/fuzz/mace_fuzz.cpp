// Fuzz entry of the MACE decoder of the media layer: any bytes decoded as MACE 3:1 or 6:1 of one
// or two channels. The whole packets (2 bytes a channel for 3:1, 1 for 6:1) decode, each into 6
// samples a channel, and a part of one after them is left; without a whole packet nothing decodes.
//
// Input: a byte of switches (bit 0: 6:1, bit 1: two channels), then the sound data.
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "platform/media/macedecoder.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzmace(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    av_log_set_level(AV_LOG_QUIET);  // the decoder's notes of short packets
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const int kind = (data[0] & 1) ? 6 : 3, channels = (data[0] & 2) ? 2 : 1;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t packet = std::size_t(channels) * (kind == 3 ? 2 : 1);
  std::vector<std::int16_t> samples;
  const bool decoded = decodemace(kind, bytes, channels, &samples);
  fuzzcheck(decoded == (bytes.size() >= packet));
  if (decoded) fuzzcheck(samples.size() == bytes.size() / packet * 6 * std::size_t(channels));
  return 0;
}
