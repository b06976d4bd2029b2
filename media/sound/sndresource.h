// Sampled sounds held as 'snd ' resources: reading them into PCM samples, and the stored form of a
// recording.
//
// A 'snd ' resource (big-endian):
//   format 1: u16 format = 1, u16 synthesizer count s, s × {u16 synthesizer id, u32 init options},
//             u16 command count n, n × command;
//   format 2: u16 format = 2, u16 reference count, u16 command count n, n × command.
//   A command is {u16 command, u16 param1, u32 param2}; the sound command (80) and the buffer
//   command (81) with the flag 0x8000 carry in param2 the offset of the sampled-sound header from
//   the start of the resource. Without such a command the header follows the commands.
// A sampled-sound header, by its encoding byte at offset 20:
//   0x00 standard: u32 sample pointer, u32 byte count, u32 rate (16.16 fixed), u32 loop start,
//        u32 loop end, u8 encoding, u8 base note, then 8-bit offset-binary mono samples (22 bytes in);
//   0xFF extended: u32 pointer, u32 channels, u32 rate, loop start/end, u8 encoding, u8 base note,
//        u32 frame count, 80-bit rate, u32 marker, u32 instrument, u32 AES, u16 sample size (8 or 16),
//        14 reserved bytes; samples from byte 64 (8-bit offset binary, 16-bit signed big-endian);
//   0xFE compressed: as extended up to the 80-bit rate, then u32 marker, OSType format, u32
//        reserved, u32 state, u32 left-over, s16 compression id, u16 packet size, u16 synthesizer,
//        u16 sample size; data from byte 64. The compression id -1 or -2 names the format by its
//        code ('raw ', 'twos', 'sowt', 'ima4', 'ulaw', 'alaw', 'MAC3', 'MAC6'), 0 is 'twos', 3 and
//        4 are MACE 3:1 and 6:1. The frame count counts packets for 'ima4' (34 bytes a channel)
//        and MACE (2 and 1 bytes a channel), samples otherwise.
// Every count and offset is checked against the resource: a short or damaged one is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct sndsound {
  double rate = 0;   // samples a second
  int channels = 0;  // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved
  // MACE data, left to the media layer's decoder: 3 or 6 for 3:1 or 6:1, else 0.
  int mace = 0;
  std::string macebytes;
};

// 0 when the data is a sampled sound of a known encoding (filled into *out), 22 otherwise.
// Formats 1 and 2 are read; `formattwoonly` refuses format 1, as play does.
short decodesnd(const UInt8* data, std::size_t size, bool formattwoonly, sndsound* out);

// The format-1 resource a recording makes: one sampled-sound synthesizer, one buffer command, and
// 8-bit offset-binary mono samples at the rate (Hz) under a standard header 20 bytes in.
std::string recordedsnd(const std::string& samples, UInt32 rate);
// A format-1 resource with one synthesizer and one command turned into format 2 in place: its
// first 20 bytes become the 14-byte format-2 head and the rest moves down. False, nothing
// changed, when the data is not of that shape.
bool sndformat1to2(std::string* data);
