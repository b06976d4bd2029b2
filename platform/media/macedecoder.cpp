// MACE 3:1 and 6:1 sound data decoded through libavcodec into interleaved 16-bit samples.
#include "platform/media/macedecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <memory>

namespace {

struct contextfree {
  // The free call nulls the pointer it is given, here just the parameter's own copy.
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct packetfree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct framefree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// Planar frames hold one plane per channel, indexed by i alone; packed ones hold everything in
// plane 0, so in stereo i = 2, c = 1 reads plane[5]. Either way out grows interleaved.
void appendframe(const AVFrame* frame, int channels, std::vector<std::int16_t>* out) {
  for (int i = 0; i < frame->nb_samples; ++i) {
    for (int c = 0; c < channels; ++c) {
      const auto* plane = reinterpret_cast<const std::int16_t*>(frame->extended_data[frame->format == AV_SAMPLE_FMT_S16P ? c : 0]);
      out->push_back(frame->format == AV_SAMPLE_FMT_S16P ? plane[i] : plane[i * channels + c]);
    }
  }
}

}  // namespace

bool decodemace(int kind, const std::string& bytes, int channels, std::vector<std::int16_t>* out) {
  out->clear();
  const AVCodec* codec = avcodec_find_decoder(kind == 3 ? AV_CODEC_ID_MACE3 : AV_CODEC_ID_MACE6);
  // A kind other than 3 has picked the 6:1 decoder above, so the kind itself is checked here.
  if (codec == nullptr || (kind != 3 && kind != 6) || channels < 1 || channels > 2) return false;
  std::unique_ptr<AVCodecContext, contextfree> context(avcodec_alloc_context3(codec));
  if (!context) return false;
  av_channel_layout_default(&context->ch_layout, channels);
  context->sample_rate = 22050;
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return false;
  std::unique_ptr<AVPacket, packetfree> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, framefree> frame(av_frame_alloc());
  // av_new_packet adds the zeroed padding that decoders may read past the data, which bytes does
  // not promise.
  if (!packet || !frame || av_new_packet(packet.get(), int(bytes.size())) < 0) return false;
  std::copy(bytes.begin(), bytes.end(), packet->data);
  if (avcodec_send_packet(context.get(), packet.get()) < 0) return false;
  // The null packet starts draining: frames still held come out, then receiving reports the end.
  avcodec_send_packet(context.get(), nullptr);
  while (avcodec_receive_frame(context.get(), frame.get()) == 0) {
    // Samples of earlier frames stay in out on this return.
    if (frame->format != AV_SAMPLE_FMT_S16P && frame->format != AV_SAMPLE_FMT_S16) return false;
    appendframe(frame.get(), channels, out);
  }
  return !out->empty();
}
