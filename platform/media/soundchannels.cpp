// Sound output channels: each a stream of its own that plays its buffers one after another.
//
// A channel's stream runs at 44.1 kHz stereo while it is open, fed every 10 ms from the channel's
// queue as far as the stream has room, with silence between buffers; the feed runs while a stream
// is open. The streams live on a thread of their own: the media thread's decoding and players would
// hold up their feed past the 100 ms a stream keeps ahead, and the sound would drop out. A buffer
// counts as heard once the stream has processed its last sample, the stream's own buffer after it
// and the server's lag, so its call never comes before its end has sounded.
#include "platform/media/soundchannels.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/media/endatexit.h"
#include "platform/media/ownthread.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;  // stereo 16-bit
constexpr std::size_t kChannels = 8;
// What the sound server still holds after the stream has processed it: closing a channel sooner
// would cut a sound's end.
constexpr qint64 kServerLagBytes = kRate * kFrameBytes * 35 / 100;

// A buffer at the stream's rate, stereo.
std::vector<std::int16_t> tostream(const pcmbuffer& in) {
  const std::size_t frames = in.channels > 0 ? in.samples.size() / std::size_t(in.channels) : 0;
  if (frames == 0 || !(in.rate > 0)) return {};
  const double step = in.rate / kRate;
  const std::size_t out = std::size_t(double(frames) / step);
  std::vector<std::int16_t> samples(out * 2);
  for (std::size_t i = 0; i < out; ++i) {
    const double at = double(i) * step;
    const std::size_t a = std::min(std::size_t(at), frames - 1), b = std::min(a + 1, frames - 1);
    const double t = at - double(a);
    for (int c = 0; c < 2; ++c) {
      const std::size_t from = std::size_t(std::min(c, in.channels - 1));
      const double v = in.samples[a * std::size_t(in.channels) + from] * (1 - t) +
                       in.samples[b * std::size_t(in.channels) + from] * t;
      samples[i * 2 + std::size_t(c)] = std::int16_t(std::lround(v));
    }
  }
  return samples;
}

struct queued {
  std::vector<std::int16_t> samples;
  channeldone done = nullptr;
  void* reference = nullptr;
  bool loops = false;
  std::size_t read = 0;     // samples already given to the stream
  qint64 endbytes = -1;     // stream bytes at its end, once given out whole
};

// A channel's queue as its stream reads it; silence when the queue is empty.
struct channelstream {
  std::mutex lock;
  std::deque<queued> buffers;  // not yet heard
  qint64 given = 0;            // bytes given to the stream

  qint64 fill(char* data, qint64 size) {
    std::lock_guard guard(lock);
    size -= size % kFrameBytes;
    auto* out = reinterpret_cast<std::int16_t*>(data);
    const std::size_t wanted = std::size_t(size) / 2;
    std::size_t filled = 0;
    for (queued& buffer : buffers) {
      if (filled == wanted) break;
      if (buffer.endbytes >= 0) continue;
      while (filled < wanted && buffer.read < buffer.samples.size()) {
        const std::size_t n = std::min(wanted - filled, buffer.samples.size() - buffer.read);
        std::memcpy(out + filled, buffer.samples.data() + buffer.read, n * 2);
        filled += n;
        buffer.read += n;
        if (buffer.loops && buffer.read == buffer.samples.size()) buffer.read = 0;
      }
      if (buffer.read == buffer.samples.size()) buffer.endbytes = given + qint64(filled) * 2;
    }
    std::fill(out + filled, out + wanted, std::int16_t(0));
    given += size;
    return size;
  }
};

struct channel {
  std::unique_ptr<QAudioSink> sink;
  QIODevice* device = nullptr;  // the sink's, written to
  std::unique_ptr<channelstream> stream;
  std::atomic<int> pending{0};
};

// Lives as long as the process, like the thread its streams belong to.
std::array<channel, kChannels>& channels = *new std::array<channel, kChannels>;
std::atomic<std::uint32_t> volumeword{0x01000100};

ownthread& outputthread() {
  static ownthread* one = new ownthread("sound output");
  return *one;
}

double sinkvolume() {
  const std::uint32_t word = volumeword.load();
  return std::max(word >> 16, word & 0xFFFF) / 256.0;
}

// On the output thread: feeds every open stream and calls the done routines of the buffers it has
// played out.
void pump() {
  for (channel& c : channels) {
    if (!c.sink) continue;
    if (const qint64 room = c.sink->bytesFree() - c.sink->bytesFree() % kFrameBytes; room > 0 && c.device) {
      QByteArray data(room, Qt::Uninitialized);
      c.stream->fill(data.data(), room);
      c.device->write(data);
    }
    const qint64 heard = c.sink->processedUSecs() * kRate / 1000000 * kFrameBytes - c.sink->bufferSize() - kServerLagBytes;
    std::vector<queued> finished;
    {
      std::lock_guard guard(c.stream->lock);
      while (!c.stream->buffers.empty() && c.stream->buffers.front().endbytes >= 0 &&
             c.stream->buffers.front().endbytes <= heard) {
        finished.push_back(std::move(c.stream->buffers.front()));
        c.stream->buffers.pop_front();
        --c.pending;
      }
    }
    for (const queued& buffer : finished)
      if (buffer.done) buffer.done(buffer.reference);
  }
}

// On the output thread: the timer of the feed, made there on first use.
QTimer& feed() {
  static QTimer* one = [] {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, pump);
    return timer;
  }();
  return *one;
}

// On the output thread: a stop lets the server play out what the stream holds, a reset drops it.
void closestream(channel& c, bool playout) {
  if (!c.sink) return;
  if (playout) c.sink->stop();
  else c.sink->reset();
  c.sink.reset();
  c.device = nullptr;
  c.stream.reset();
  c.pending = 0;
  if (std::none_of(channels.begin(), channels.end(), [](const channel& open) { return bool(open.sink); })) feed().stop();
}

void closechannel(int number, bool playout) {
  if (number < 0 || std::size_t(number) >= kChannels) return;
  outputthread().run([number, playout] { closestream(channels[std::size_t(number)], playout); });
}

// At exit: every stream dropped, and the feed stopped with them.
void endchannels() {
  outputthread().run([] {
    for (channel& c : channels) closestream(c, false);
  });
}

void openstream(channel& c) {
  if (c.sink) return;
  QAudioFormat format;
  format.setSampleRate(kRate);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Int16);
  c.stream = std::make_unique<channelstream>();
  c.sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
  c.sink->setBufferSize(kRate * kFrameBytes / 10);  // 100 ms
  c.sink->setVolume(sinkvolume());
  c.device = c.sink->start();
  if (!feed().isActive()) feed().start();
  endatexit<endchannels>();
}

// An empty buffer is queued too: it is heard in its turn, so its call keeps its place.
void enqueue(int number, queued buffer) {
  if (number < 0 || std::size_t(number) >= kChannels) return;
  outputthread().run([number, &buffer] {
    channel& c = channels[std::size_t(number)];
    openstream(c);
    std::lock_guard guard(c.stream->lock);
    c.stream->buffers.push_back(std::move(buffer));
    ++c.pending;
  });
}

}  // namespace

bool hasoutput() {
  bool found = false;
  outputthread().run([&] { found = !QMediaDevices::defaultAudioOutput().isNull(); });
  return found;
}

void channelqueue(int number, pcmbuffer buffer, channeldone done, void* reference) {
  enqueue(number, queued{tostream(buffer), done, reference, false});
}

void channelloop(int number, pcmbuffer buffer) { enqueue(number, queued{tostream(buffer), nullptr, nullptr, true}); }

void channelclose(int number) { closechannel(number, false); }

void channelfinish(int number) { closechannel(number, true); }

int channelpending(int number) {
  return number < 0 || std::size_t(number) >= kChannels ? 0 : channels[std::size_t(number)].pending.load();
}

std::uint32_t outputvolume() { return volumeword.load(); }

void setoutputvolume(std::uint32_t volume) {
  volumeword = volume;
  outputthread().run([] {
    for (channel& c : channels)
      if (c.sink) c.sink->setVolume(sinkvolume());
  });
}
