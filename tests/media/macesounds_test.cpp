// MACE sounds of a project's store, decoded the way play decodes them (the 'snd ' reader, then the
// media layer loaded as the program loads it), against a decoder of our own over libavcodec fed
// one packet at a time, as a demuxer feeds a file's packets.
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <random>
#include <string>
#include <vector>

#include "media/sound/soundqueue.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/media/mediaplatform.h"
#include "store/objectcache.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

namespace {

// Builds 'snd ' resources out of seeded random MACE bytes, stores them in a project file, and
// checks the samples the program decodes against those of a libavcodec decoder. SetUp writes and
// opens the store; the test looks each sound up by name and decodes it. It then makes the same
// bytes again, since their seed depends on nothing but the case's kind and channel count, and
// gives them to packetwise as the reference. The two results must agree in length and in every
// sample.
std::string noise(std::size_t bytes, unsigned seed) {
  std::mt19937 draw(seed);
  std::string out(bytes, '\0');
  for (char& c : out) c = char(draw() & 0xFF);
  return out;
}

// The reference: every packet (each channel's 2 or 1 bytes) sent on its own, the planes
// interleaved.
std::vector<std::int16_t> packetwise(int kind, int channels, const std::string& bytes) {
  std::vector<std::int16_t> out;
  const AVCodec* codec = avcodec_find_decoder(kind == 3 ? AV_CODEC_ID_MACE3 : AV_CODEC_ID_MACE6);
  AVCodecContext* context = avcodec_alloc_context3(codec);
  av_channel_layout_default(&context->ch_layout, channels);
  context->sample_rate = 22050;
  if (avcodec_open2(context, codec, nullptr) < 0) {
    // The empty result shows up in the test as a failed size assertion.
    avcodec_free_context(&context);
    return out;
  }
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  // A stereo packet of kind 3 is 2 * 2 = 4 bytes, a mono one of kind 6 a single byte.
  const std::size_t size = std::size_t(channels) * (kind == 3 ? 2 : 1);
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    av_new_packet(packet, int(size));
    std::copy(bytes.begin() + long(at), bytes.begin() + long(at + size), packet->data);
    avcodec_send_packet(context, packet);
    // av_new_packet allocates a buffer on each turn, so this one is released before the next; the
    // decoder keeps what it needs of its own.
    av_packet_unref(packet);
    // Frames are drained before the next packet goes in, because a decoder with output waiting may
    // refuse input.
    while (avcodec_receive_frame(context, frame) == 0) {
      const bool planar = frame->format == AV_SAMPLE_FMT_S16P;
      for (int i = 0; i < frame->nb_samples; ++i)
        for (int c = 0; c < channels; ++c)
          out.push_back(planar ? reinterpret_cast<const std::int16_t*>(frame->extended_data[c])[i]
                               : reinterpret_cast<const std::int16_t*>(frame->extended_data[0])[i * channels + c]);
    }
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&context);
  return out;
}

// Each packet decodes to six samples a channel, so 500 packets give 3000 samples mono and 6000
// stereo.
struct macecase {
  const char* name;
  int kind;
  int channels;
  UInt32 packets;
};
const macecase kCases[] = {{"Three mono", 3, 1, 500}, {"Three stereo", 3, 2, 500}, {"Six mono", 6, 1, 500},
                           {"Six stereo", 6, 2, 500}};

class MaceSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    FSRef folder{};
    Boolean isfolder = false;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir_.path().c_str()), &folder, &isfolder), noErr);
    fixtureproject p;
    addwindow(p, "Main");
    SInt32 id = 9000;
    for (const macecase& c : kCases) {
      // A stray byte after the packets that the header counts is no part of the sound.
      const std::string data = packetsof(c) + "\x5A";
      addresource(p, fourcc("snd "), id++, c.name,
                  fixturelongsndbytes(0xFE, UInt32(c.channels), c.packets, 8, fourcc(c.kind == 3 ? "MAC3" : "MAC6"),
                                      SInt16(c.kind == 3 ? 3 : 4), data));
    }
    Str255 name{};
    SetPascal(name, "Mace");
    ASSERT_EQ(writefixtureproject(p, folder.volume, SInt32(folder.node), name, nullptr), noErr);
    store_ = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
    ASSERT_EQ(openvir(folder.volume, SInt32(folder.node), name, store_), noErr);
  }
  void TearDown() override {
    // gtest runs TearDown after a failed SetUp too; store_ is still null if an assertion stopped
    // it before the store was allocated.
    if (store_ != nullptr) closevir(store_);
  }
  static std::string packetsof(const macecase& c) {
    // The seeds are 31, 32, 61 and 62, so no two cases share their noise.
    return noise(std::size_t(c.packets) * std::size_t(c.channels) * (c.kind == 3 ? 2 : 1), unsigned(c.kind * 10 + c.channels));
  }
  TempDir dir_;
  file* store_ = nullptr;
};

TEST_F(MaceSounds, TheStoresSoundsDecodeAsTheirPacketsDoOneByOne) {
  ASSERT_NE(media(), nullptr);
  for (const macecase& c : kCases) {
    SCOPED_TRACE(c.name);
    Str255 name{};
    SetPascal(name, c.name);
    Handle sound = nullptr;
    ASSERT_EQ(lowsnd(store_, name, &sound), 1);
    pcmbuffer pcm;
    EXPECT_EQ(sndtopcm(sound, &pcm), 0);
    DisposeHandle(sound);
    EXPECT_EQ(pcm.channels, c.channels);
    EXPECT_DOUBLE_EQ(pcm.rate, 22050);
    ASSERT_EQ(pcm.samples.size(), std::size_t(c.packets) * 6 * std::size_t(c.channels));
    const std::vector<std::int16_t> reference = packetwise(c.kind, c.channels, packetsof(c));
    ASSERT_EQ(reference.size(), pcm.samples.size());
    // Mismatches are counted, so a wrong decoder gives one failure a case and not thousands.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) differing += reference[i] != pcm.samples[i];
    EXPECT_EQ(differing, 0u);
  }
}

}  // namespace
