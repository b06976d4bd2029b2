// Sampled sounds held as 'snd ' resources: reading them into PCM samples, and the stored form of a
// recording.
#include "media/sound/sndresource.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/bigendian.h"

namespace {

// The top bit of a command word says that its parameter is an offset from the start of the
// resource; the remaining bits are the command's number.
constexpr UInt16 kSoundCommand = 80, kBufferCommand = 81, kDataOffsetFlag = 0x8000;
constexpr UInt8 kStandardHeader = 0x00, kExtendedHeader = 0xFF, kCompressedHeader = 0xFE;
// Distance from the start of the header to the samples: 22 bytes for the standard header, 64 for
// the extended and compressed ones.
constexpr std::size_t kStandardData = 22, kLongData = 64;
// A sound longer than this many samples is not a sound anyone stored: refused rather than allocated.
constexpr std::size_t kMostSamples = std::size_t(1) << 28;

// The bytes of the resource, read only through bounds-checked calls.
struct reader {
  const UInt8* data;
  std::size_t size;
  // Comparing with size - at instead of adding at and count avoids overflow, and testing at first
  // keeps the subtraction from going below zero. With size 100, at 90 and count 20, 20 <= 10
  // fails.
  bool has(std::size_t at, std::size_t count) const { return at <= size && count <= size - at; }
  // The two readers do no check of their own; has must have covered the bytes first.
  UInt16 u16(std::size_t at) const { return getbe16(data + at); }
  UInt32 u32(std::size_t at) const { return getbe32(data + at); }
};

// Offset of the sampled-sound header, or 0 when the command list does not fit or names none.
std::size_t headeroffset(const reader& r, bool formattwoonly) {
  if (!r.has(0, 2)) return 0;
  std::size_t at = 2;
  const UInt16 format = r.u16(0);
  if (format == 1 && !formattwoonly) {
    if (!r.has(at, 2)) return 0;
    // Skips the synthesizer list, a count and 6 bytes an entry: with one entry at goes from 2 to
    // 10.
    at += 2 + std::size_t(r.u16(at)) * 6;
  } else if (format == 2) {
    // Format 2 has a single 2-byte field here, so its command count is at 4.
    at += 2;
  } else {
    return 0;
  }
  if (!r.has(at, 2)) return 0;
  const std::size_t commands = r.u16(at);
  at += 2;
  if (!r.has(at, commands * 8)) return 0;
  for (std::size_t i = 0; i < commands; ++i) {
    const std::size_t command = at + i * 8;
    const UInt16 word = r.u16(command);
    const UInt16 kind = word & ~kDataOffsetFlag;
    // The offset comes from the data and is not checked here; decodesnd tests it before reading
    // the header.
    if ((word & kDataOffsetFlag) != 0 && (kind == kSoundCommand || kind == kBufferCommand)) return r.u32(command + 4);
  }
  // When no command carries an offset, the header is taken to follow the command list directly: in
  // format 2 with one command that is 4 + 2 + 8 = 14.
  return at + commands * 8;
}

// Unsigned bytes with silence at 128: 128 gives 0, 0 gives -32768 and 255 gives 32512.
std::int16_t fromoffsetbinary(UInt8 byte) { return std::int16_t((int(byte) - 128) * 256); }

// The stored byte is inverted, and the bias 0x84 is added before the shift and removed after it.
// 0xFF becomes 0 and decodes to 132 - 132 = 0; 0x00 becomes 0xFF and decodes to 132 - (252 << 7) =
// -32124.
std::int16_t fromulaw(UInt8 byte) {
  byte = UInt8(~byte);
  const int exponent = (byte >> 4) & 7, mantissa = byte & 15;
  const int magnitude = ((mantissa << 3) + 0x84) << exponent;
  return std::int16_t((byte & 0x80) ? 0x84 - magnitude : magnitude - 0x84);
}

// Every other bit is flipped in storage, and a set top bit means positive. There is no zero: 0xD5
// decodes to 8 and 0x55 to -8. Exponent 0 lacks the added 0x100 and is not shifted.
std::int16_t fromalaw(UInt8 byte) {
  byte ^= 0x55;
  const int exponent = (byte >> 4) & 7, mantissa = byte & 15;
  int magnitude = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
  return std::int16_t((byte & 0x80) ? magnitude : -magnitude);
}

// IMA ADPCM in 34-byte packets of 64 samples, one packet a channel in turn.
constexpr std::array<int, 89> kImaSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the whole nibble. Bit 3 is the sign, so the second half repeats the first: small
// differences lower the step index by one, large ones raise it by 2 to 8.
constexpr std::array<int, 16> kImaIndexMoves = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr std::size_t kImaPacket = 34, kImaSamples = 64;

// Each nibble moves the predictor by a fraction of the current step, then adjusts the step for the
// next. With predictor 0 and index 0 the step is 7; nibble 7 adds 0 + 7 + 3 + 1 = 11 and moves the
// index to 8, where the step is 16.
void imapacket(const UInt8* packet, int channels, int channel, std::int16_t* out) {
  const UInt16 head = getbe16(packet);
  int predictor = std::int16_t(head & 0xFF80);
  // Seven bits can hold up to 127 but the table ends at 88, so the index is clamped before its
  // first use.
  int index = std::clamp(int(head & 0x7F), 0, 88);
  for (std::size_t i = 0; i < kImaSamples; ++i) {
    const UInt8 byte = packet[2 + i / 2];
    // The low half of a byte is the earlier sample.
    const int nibble = (i % 2 == 0) ? (byte & 15) : (byte >> 4);
    const int step = kImaSteps[std::size_t(index)];
    int diff = step >> 3;
    if (nibble & 4) diff += step;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 1) diff += step >> 2;
    predictor = std::clamp(predictor + ((nibble & 8) ? -diff : diff), -32768, 32767);
    index = std::clamp(index + kImaIndexMoves[std::size_t(nibble)], 0, 88);
    // Channels are interleaved: sample 3 of the second of two channels goes to 3 * 2 + 1 = 7.
    out[i * std::size_t(channels) + std::size_t(channel)] = std::int16_t(predictor);
  }
}

// The samples of an uncompressed or simply compressed encoding; false when the data is short.
bool readsamples(const reader& r, std::size_t at, std::size_t frames, int channels, OSType format, int bits,
                 sndsound* out) {
  const std::size_t count = frames * std::size_t(channels);
  if (frames > kMostSamples) return false;
  if (format == fourcc("ima4")) {
    // In this format a frame is one packet for each channel. Ten stereo frames take 10 * 34 * 2 =
    // 680 bytes and give 10 * 64 * 2 = 1280 values.
    const std::size_t bytes = frames * kImaPacket * std::size_t(channels);
    if (frames * kImaSamples > kMostSamples || !r.has(at, bytes)) return false;
    out->samples.assign(frames * kImaSamples * std::size_t(channels), 0);
    for (std::size_t p = 0; p < frames; ++p) {
      for (int c = 0; c < channels; ++c) {
        const UInt8* packet = r.data + at + (p * std::size_t(channels) + std::size_t(c)) * kImaPacket;
        imapacket(packet, channels, c, out->samples.data() + p * kImaSamples * std::size_t(channels));
      }
    }
    return true;
  }
  // Two bytes a value only for 16-bit 'twos' and 'sowt'; the other formats take one, whatever bits
  // says.
  const std::size_t width = (format == fourcc("twos") || format == fourcc("sowt")) && bits == 16 ? 2 : 1;
  // Checked before the resize, so a false count in the header cannot cause a large allocation for
  // data that is not there.
  if (!r.has(at, count * width)) return false;
  out->samples.resize(count);
  const UInt8* bytes = r.data + at;
  for (std::size_t i = 0; i < count; ++i) {
    std::int16_t& sample = out->samples[i];
    if (format == fourcc("raw ")) sample = fromoffsetbinary(bytes[i]);
    else if (format == fourcc("ulaw")) sample = fromulaw(bytes[i]);
    else if (format == fourcc("alaw")) sample = fromalaw(bytes[i]);
    else if (width == 1) sample = std::int16_t(std::int8_t(bytes[i]) * 256);  // 8-bit 'twos'
    else if (format == fourcc("twos")) sample = std::int16_t(getbe16(bytes + 2 * i));
    else sample = std::int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));  // 'sowt'
  }
  return true;
}

// The format code of a compressed header from its compression id and named format.
OSType compressedformat(SInt16 id, OSType named) {
  // Ids -1 and -2 defer to the format named in the header. An id not listed gives 0, which
  // decodesnd refuses because it matches no known format.
  switch (id) {
    case 0: return fourcc("twos");
    case 3: return fourcc("MAC3");
    case 4: return fourcc("MAC6");
    case -1: case -2: return named;
    default: return 0;
  }
}

}  // namespace

// Finds the header, reads rate and encoding from it, then takes the layout that the encoding byte
// selects. The result is built in a local and moved to out at the end, so each refusal answers 22
// with out empty.
short decodesnd(const UInt8* data, std::size_t size, bool formattwoonly, sndsound* out) {
  constexpr short kUnsupported = 22;
  *out = sndsound{};
  const reader r{data, size};
  const std::size_t header = headeroffset(r, formattwoonly);
  // Only the 22 bytes common to all headers are assured here; the longer ones are checked again
  // below.
  if (header == 0 || !r.has(header, kStandardData)) return kUnsupported;
  // The rate is 16.16 fixed point: 0x56220000 gives 22050. A rate below 1, zero included, is
  // refused.
  const double rate = r.u32(header + 8) / 65536.0;
  const UInt8 encoding = data[header + 20];
  if (!(rate >= 1)) return kUnsupported;
  sndsound sound;
  sound.rate = rate;
  bool read = false;
  if (encoding == kStandardHeader) {
    // In the standard header the field at offset 4 is the sample count and the sound is mono. The
    // other two keep the channel count there and the frame count at offset 22.
    sound.channels = 1;
    read = readsamples(r, header + kStandardData, r.u32(header + 4), 1, fourcc("raw "), 8, &sound);
  } else if (encoding == kExtendedHeader || encoding == kCompressedHeader) {
    if (!r.has(header, kLongData)) return kUnsupported;
    const UInt32 channels = r.u32(header + 4);
    if (channels != 1 && channels != 2) return kUnsupported;
    sound.channels = int(channels);
    const std::size_t frames = r.u32(header + 22);
    const int bits = r.u16(header + (encoding == kExtendedHeader ? 48 : 62));
    // An extended header names no format, so 16 bits means big-endian samples and any other size
    // is read as offset-binary bytes.
    OSType format = encoding == kExtendedHeader ? (bits == 16 ? fourcc("twos") : fourcc("raw "))
                                                : compressedformat(getbe16s(data + header + 56), r.u32(header + 40));
    if (format == fourcc("twos") && bits != 8 && bits != 16) return kUnsupported;
    if (format == fourcc("sowt") && bits != 16) return kUnsupported;
    // These two formats are not decoded here: the packed bytes go into macebytes, mace tells the
    // ratio and samples stays empty. At 3:1, 100 stereo frames are 100 * 2 * 2 = 400 bytes.
    if (format == fourcc("MAC3") || format == fourcc("MAC6")) {
      // 2 (3:1) or 1 (6:1) bytes of each channel make a packet of 6 samples.
      sound.mace = format == fourcc("MAC3") ? 3 : 6;
      const std::size_t bytes = frames * std::size_t(channels) * (sound.mace == 3 ? 2 : 1);
      if (frames > kMostSamples || !r.has(header + kLongData, bytes)) return kUnsupported;
      sound.macebytes.assign(reinterpret_cast<const char*>(data + header + kLongData), bytes);
      *out = std::move(sound);
      return 0;
    }
    constexpr std::array known = {fourcc("raw "), fourcc("twos"), fourcc("sowt"), fourcc("ima4"), fourcc("ulaw"),
                                  fourcc("alaw")};
    if (std::find(known.begin(), known.end(), format) == known.end()) return kUnsupported;
    read = readsamples(r, header + kLongData, frames, int(channels), format, bits, &sound);
  }
  if (!read) return kUnsupported;
  *out = std::move(sound);
  return 0;
}

// Puts a 20-byte format 1 head and a 22-byte standard header before the samples, so 1000 bytes of
// samples make 1042. The string starts zero-filled, and fields not set below keep that zero, among
// them the encoding byte, which makes it a standard header. The samples have to be 8-bit mono, as
// decodesnd will read them.
std::string recordedsnd(const std::string& samples, UInt32 rate) {
  std::string data(20 + kStandardData, '\0');
  auto* at = reinterpret_cast<UInt8*>(data.data());
  putbe16(at, 1);                                   // format 1
  putbe16(at + 2, 1);                               // one synthesizer:
  putbe16(at + 4, 5);                               //   the sampled-sound one,
  putbe32(at + 6, 0x80);                            //   mono
  putbe16(at + 10, 1);                              // one command:
  putbe16(at + 12, kBufferCommand | kDataOffsetFlag);
  putbe32(at + 16, 20);                             //   the header 20 bytes in
  // Offsets 4 and 8 of the header at 20: the sample count and the rate. The shift leaves 16 bits
  // for the whole part, so rate must be below 65536.
  putbe32(at + 24, UInt32(samples.size()));
  putbe32(at + 28, rate << 16);
  at[20 + 21] = 60;                                 // base note middle C
  return data + samples;
}

// Swaps the 20-byte head for one of 14 bytes whose command says the header is at 14, right behind
// it, so the sound gets 6 bytes shorter. The command word becomes 0x8050, kSoundCommand with the
// offset flag, whatever it was before.
bool sndformat1to2(std::string* data) {
  constexpr std::array<UInt8, 14> head = {0, 2, 0, 0, 0, 1, 0x80, 0x50, 0, 0, 0, 0, 0, 14};
  const auto* bytes = reinterpret_cast<const UInt8*>(data->data());
  // Only with one synthesizer and one command is the old head exactly 20 bytes long; other data is
  // left unchanged and answered with false.
  if (data->size() < 20 || getbe16(bytes) != 1 || getbe16(bytes + 2) != 1 || getbe16(bytes + 10) != 1) return false;
  data->replace(0, 20, reinterpret_cast<const char*>(head.data()), head.size());
  return true;
}
