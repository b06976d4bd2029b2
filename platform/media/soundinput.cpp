// Sound input: recording 8-bit offset-binary mono from the default input device.
#include "platform/media/soundinput.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <memory>
#include <vector>

#include "platform/media/endatexit.h"
#include "platform/media/mediathread.h"

namespace {

// Lives as long as the process, like the thread it belongs to.
std::unique_ptr<QAudioSource>& source = *new std::unique_ptr<QAudioSource>;
// Bytes of the current recording, touched only on the media thread, hence no lock.
QByteArray recorded;

// For the exit hook: stops the input and discards the bytes.
void droprecording() { recordstop(); }

}  // namespace

bool hasinput() {
  bool found = false;
  onmediathread([&] { found = !QMediaDevices::defaultAudioInput().isNull(); });
  return found;
}

// A start during a recording replaces the source and loses the bytes so far. False means there is
// no default input or its source would not start.
bool recordstart(int rate) {
  bool started = false;
  onmediathread([&] {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::UInt8);
    recorded.clear();
    source = std::make_unique<QAudioSource>(device, format);
    QIODevice* input = source->start();
    if (input == nullptr || source->error() != QAudio::NoError) {
      // Dropped so that a later recordstop finds no source and returns an empty string.
      source.reset();
      return;
    }
    // With input as the context, the connection ends when the source's device goes away.
    QObject::connect(input, &QIODevice::readyRead, input, [input] { recorded += input->readAll(); });
    endatexit<droprecording>();
    started = true;
  });
  return started;
}

std::string recordstop() {
  std::string out;
  onmediathread([&] {
    if (!source) return;
    source->stop();
    source.reset();
    // The length is passed because a sample may be 0, which would end a C string early.
    out.assign(recorded.constData(), std::size_t(recorded.size()));
    recorded.clear();
  });
  return out;
}

std::vector<std::string> inputdevices() {
  std::vector<std::string> names;
  onmediathread([&] {
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) names.push_back(device.description().toStdString());
  });
  return names;
}
