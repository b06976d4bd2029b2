// What the private sound server's sink plays while the media layer's own thread is held up: a
// sound on an output channel keeps sounding, without a gap.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/mediaplatform.h"
#include "tests/media/fixturemovie.h"
#include "tests/support/guiapplication.h"
#include "tests/support/tempdir.h"

namespace {

using namespace std::chrono_literals;

constexpr int kRecordRate = 44100;
constexpr int kSilent = 200;  // of 32767: below it a sample counts as silence

// What the sink plays, recorded from its monitor as 16-bit mono.
class sinkrecord {
 public:
  explicit sinkrecord(const std::string& path) : path_(QString::fromStdString(path)) {
    recorder_.setStandardOutputFile(path_);
    recorder_.start("parec", {"-d", "kvnull.monitor", "--format=s16le", "--rate=" + QString::number(kRecordRate),
                              "--channels=1", "--latency-msec=10"});
  }
  ~sinkrecord() { stop(); }
  bool started() { return recorder_.waitForStarted(); }
  std::vector<std::int16_t> samples() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    std::vector<std::int16_t> out(std::size_t(bytes.size()) / 2);
    std::memcpy(out.data(), bytes.constData(), out.size() * 2);
    return out;
  }
  // Waits until done holds for the record so far; false when 30 s ran out first.
  bool waitfor(const std::function<bool(const std::vector<std::int16_t>&)>& done) const {
    for (auto deadline = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(5ms))
      if (done(samples())) return true;
    return false;
  }
  void stop() {
    if (recorder_.state() == QProcess::NotRunning) return;
    recorder_.terminate();
    recorder_.waitForFinished();
  }

 private:
  QString path_;
  QProcess recorder_;
};

bool sounding(std::int16_t sample) { return std::abs(int(sample)) >= kSilent; }

// The longest run of silence between the first and the last sounding sample, in milliseconds.
double longestgap(const std::vector<std::int16_t>& samples) {
  std::size_t longest = 0, run = 0;
  bool begun = false;
  for (std::int16_t sample : samples) {
    if (sounding(sample)) {
      if (begun) longest = std::max(longest, run);
      begun = true;
      run = 0;
    } else {
      ++run;
    }
  }
  return double(longest) * 1000 / kRecordRate;
}

pcmbuffer tone(double frequency, double seconds) {
  pcmbuffer out;
  out.rate = 22050;
  out.samples.resize(std::size_t(out.rate * seconds));
  for (std::size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = std::int16_t(8000 * std::sin(2 * std::numbers::pi * frequency * double(i) / out.rate));
  return out;
}

TEST(SoundOutput, AToneSoundsWithoutAGapWhileTheMediaThreadIsHeldUp) {
  EnsureGuiApplication();
  TempDir dir;
  const mediaplatform* layer = media();
  ASSERT_NE(layer, nullptr);
  if (!layer->hasoutput()) GTEST_SKIP() << "no sound server: the suite runs under tests/media/withpulse";
  // Movies closed while they play hold the media thread for a while each: their pipelines wait
  // for frames handed over on that thread.
  const std::string movie = dir.file("red.mov");
  ASSERT_TRUE(writefixturemovie(movie));
  std::vector<int> movies;
  for (int i = 0; i < 3; ++i) {
    int error = 0;
    movies.push_back(layer->movieopen(movie, &error));
    ASSERT_NE(movies.back(), 0) << error;
    layer->movieplay(movies.back());
  }
  sinkrecord record(dir.file("sink.raw"));
  ASSERT_TRUE(record.started()) << "parec did not start";
  layer->channelqueue(0, tone(440, 1.5), nullptr, nullptr);
  ASSERT_TRUE(record.waitfor([](const std::vector<std::int16_t>& s) { return std::any_of(s.begin(), s.end(), sounding); }))
      << "the tone was never heard";
  const auto held = std::chrono::steady_clock::now();
  for (int m : movies) layer->movieclose(m);
  const auto heldfor = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - held);
  for (auto deadline = std::chrono::steady_clock::now() + 30s;
       layer->channelpending(0) > 0 && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(10ms);
  layer->channelfinish(0);
  // A tenth of a second more of the record holds the tone's end.
  const std::size_t heard = record.samples().size();
  record.waitfor([&](const std::vector<std::int16_t>& s) { return s.size() >= heard + kRecordRate / 10; });
  record.stop();
  // The channel is fed every 10 ms: a gap of 50 ms is a feed that stopped, and is heard.
  EXPECT_LT(longestgap(record.samples()), 50.0) << "the media thread was held for " << heldfor.count() << " ms";
}

}  // namespace
