// 'snd ' resources read into samples: every header kind and encoding, refusals of damaged data,
// and the stored form of a recording.
#include <gtest/gtest.h>

#include <string>

#include "media/sound/sndresource.h"
#include "platform/core/bigendian.h"
#include "tests/support/fixtureproject.h"

namespace {

// Hands 'snd ' resources, built by the fixtures or damaged by hand, to decodesnd and checks what
// comes back: 0 with 16-bit samples, or 22 for data it refuses. Format 1 is refused too unless a
// test passes false for formattwoonly. MACE data passes with its bytes undecoded, for another
// layer to finish. The last test goes the other way, turning a recording into the stored form and
// reading it back through the same decoder.
short decode(const std::string& bytes, sndsound* out, bool formattwoonly = true) {
  return decodesnd(reinterpret_cast<const UInt8*>(bytes.data()), bytes.size(), formattwoonly, out);
}

// One resource and how its samples must begin; it may decode to more samples than are listed.
struct encodingcase {
  const char* what;
  std::string resource;
  int channels;
  std::vector<std::int16_t> first;  // the first samples
};

TEST(SndResource, EveryEncodingDecodes) {
  std::string ima(34, '\0');
  ima[0] = 0x01, ima[1] = 0x00;  // predictor 256, step index 0
  // The low nibble comes first. Step 7 and nibble 7 add 0 + 1 + 3 + 7 = 11, so 256 becomes 267;
  // the index rises by 8 to step 16, where nibble 0 adds 16 / 8 = 2 and gives 269.
  ima[2] = 0x07;                 // nibbles 7 then 0
  // Eight-bit samples are widened by 256: 0x81 in raw is one above the middle of 0x80, and 0x01 in
  // twos is a signed 1, so both give 256. Data with a zero byte is given its length, as a plain
  // literal would end there.
  const std::vector<encodingcase> cases = {
      {"standard 8-bit", fixturesndbytes(2, 0, 0.001), 1, {0, 0}},
      {"extended 16-bit", fixturelongsndbytes(0xFF, 2, 1, 16, 0, 0, std::string("\x12\x34\xFF\xFE", 4)), 2, {0x1234, -2}},
      {"extended 8-bit", fixturelongsndbytes(0xFF, 1, 2, 8, 0, 0, std::string("\x80\xFF", 2)), 1, {0, 127 * 256}},
      {"raw", fixturelongsndbytes(0xFE, 1, 1, 8, fourcc("raw "), -2, "\x81"), 1, {256}},
      {"twos 16-bit", fixturelongsndbytes(0xFE, 1, 1, 16, fourcc("twos"), -1, std::string("\x80\x00", 2)), 1, {-32768}},
      {"twos by compression id 0", fixturelongsndbytes(0xFE, 1, 1, 8, 0, 0, "\x01"), 1, {256}},
      {"sowt", fixturelongsndbytes(0xFE, 1, 1, 16, fourcc("sowt"), -2, "\x34\x12"), 1, {0x1234}},
      {"ulaw", fixturelongsndbytes(0xFE, 1, 2, 8, fourcc("ulaw"), -2, std::string("\xFF\x00", 2)), 1, {0, -32124}},
      {"alaw", fixturelongsndbytes(0xFE, 1, 1, 8, fourcc("alaw"), -2, "\xD5"), 1, {8}},
      {"ima4", fixturelongsndbytes(0xFE, 1, 1, 16, fourcc("ima4"), -2, ima), 1, {267, 269}},
  };
  for (const encodingcase& c : cases) {
    SCOPED_TRACE(c.what);
    sndsound sound;
    ASSERT_EQ(decode(c.resource, &sound), 0);
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_DOUBLE_EQ(sound.rate, 22050);
    // Stops the case before the loop could index past the samples.
    ASSERT_GE(sound.samples.size(), c.first.size());
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(sound.samples[i], c.first[i]) << i;
  }
}

TEST(SndResource, MaceIsLeftToTheMediaLayer) {
  sndsound sound;
  // Three packets of kind 3 at 2 bytes each are the 6 bytes given.
  ASSERT_EQ(decode(fixturelongsndbytes(0xFE, 1, 3, 8, fourcc("MAC3"), 3, std::string(6, 'x')), &sound), 0);
  EXPECT_EQ(sound.mace, 3);
  EXPECT_EQ(sound.macebytes.size(), 6u);
  // Four packets of kind 6 need 4 bytes, and 3 are there.
  EXPECT_EQ(decode(fixturelongsndbytes(0xFE, 1, 4, 8, fourcc("MAC6"), 4, std::string(3, 'x')), &sound), 22);
}

TEST(SndResource, DamagedOrUnknownDataIsRefused) {
  const std::string good = fixturesndbytes(2, 440, 0.01);
  std::string badoffset = good;
  // Byte 10 holds the header's offset; the header itself starts at 14, with the rate 8 bytes into
  // it.
  putbe32(badoffset.data() + 10, 0xFFFFFFF0);
  std::string zerorate = good;
  putbe32(zerorate.data() + 14 + 8, 0);
  // Each entry breaks one thing, so a refusal points at one check. The last claims 0xFFFFFFFF
  // frames with no data at all, and must be turned down without memory being set aside for them.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"format 3", std::string("\x00\x03", 2) + good.substr(2)},
      {"commands past the end", good.substr(0, 4) + std::string("\x7F\xFF", 2)},
      {"header offset past the end", badoffset},
      {"more samples claimed than held", fixturesndbytes(2, 440, 0.01, 1)},
      {"cut inside the header", good.substr(0, 20)},
      {"rate zero", zerorate},
      {"three channels", fixturelongsndbytes(0xFF, 3, 1, 8, 0, 0, "abc")},
      {"unknown format", fixturelongsndbytes(0xFE, 1, 1, 8, fourcc("fLaC"), -2, "a")},
      {"unknown compression id", fixturelongsndbytes(0xFE, 1, 1, 8, 0, 7, "a")},
      {"16-bit data cut short", fixturelongsndbytes(0xFF, 1, 2, 16, 0, 0, "abc")},
      {"ima4 packet cut short", fixturelongsndbytes(0xFE, 1, 1, 16, fourcc("ima4"), -2, std::string(33, '\0'))},
      {"a frame count past any memory", fixturelongsndbytes(0xFE, 2, 0xFFFFFFFF, 16, fourcc("ima4"), -2, "")},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    sndsound sound;
    EXPECT_EQ(decode(bytes, &sound), 22);
    // A refusal must not leave samples of a partial decode behind.
    EXPECT_TRUE(sound.samples.empty());
  }
}

TEST(SndResource, FormatOneIsReadOnlyWhenAsked) {
  const std::string old = fixturesndbytes(1, 440, 0.01);
  sndsound sound;
  EXPECT_EQ(decode(old, &sound, true), 22);
  EXPECT_EQ(decode(old, &sound, false), 0);
  // A hundredth of a second at 22050 is 220.5, cut to 220 samples.
  EXPECT_EQ(sound.samples.size(), 220u);
}

TEST(SndResource, RecordingBecomesFormatTwoAndPlays) {
  std::string sound = recordedsnd(std::string("\x80\xC0\x40", 3), 22050);
  ASSERT_TRUE(sndformat1to2(&sound));
  // The last four bytes are the header's offset, 14, which is also the length of this opening
  // part.
  EXPECT_EQ(sound.substr(0, 14), std::string("\x00\x02\x00\x00\x00\x01\x80\x50\x00\x00\x00\x00\x00\x0E", 14));
  EXPECT_EQ(sound.size(), 14u + 22u + 3u);
  sndsound decoded;
  ASSERT_EQ(decode(sound, &decoded), 0);
  // 0x80 is the middle and gives 0; 0xC0 and 0x40 lie 64 above and below it.
  EXPECT_EQ(decoded.samples, (std::vector<std::int16_t>{0, 64 * 256, -64 * 256}));
  // A sound already in format 2 is refused and must stay as it was, byte for byte.
  std::string notone = fixturesndbytes(2, 440, 0.01);
  EXPECT_FALSE(sndformat1to2(&notone));
  EXPECT_EQ(notone, fixturesndbytes(2, 440, 0.01));
}

}  // namespace
