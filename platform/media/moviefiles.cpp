// Movie files written frame by frame: one video track of 'rle ' or 'png ' samples.
//
// The file is a sequence of atoms, each a u32 size (header included) and a four-character type,
// all numbers big-endian:
//   'mdat'  the samples, one after another, as the frames were recorded
//   'moov'  written at the close, only when a frame was recorded:
//     'mvhd'  version/flags 0, created, modified 0, time scale 600, duration, rate 1.0,
//             volume 1.0, 10 reserved, identity matrix, preview/poster/selection/current times 0,
//             next track id 2
//     'trak'
//       'tkhd'  flags 15 (enabled, in movie, preview, poster), track id 1, duration, volume 0,
//               identity matrix, width and height as 16.16
//       'mdia'
//         'mdhd'  time scale 600, duration
//         'hdlr'  media handler 'mhlr' 'vide'
//         'minf'
//           'vmhd'  flags 1, graphics mode copy
//           'hdlr'  data handler 'dhlr' 'alis'
//           'dinf' 'dref'  one 'alis' entry, flags 1: the data is in this file
//           'stbl'
//             'stsd'  one video description: codec, width, height, 72 dpi, one frame a
//                     sample, depth 32, no colour table
//             'stts'  runs of sample durations
//             'stsc'  one sample a chunk
//             'stsz'  each sample's size
//             'stco'  each sample's offset in the file
// The file is written through a save file: it replaces the one at the path only once complete.
#include "platform/media/moviefiles.h"

#include <QBuffer>
#include <QImage>
#include <QSaveFile>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/media/mediaplatform.h"
#include "platform/media/rleframes.h"

namespace {

constexpr std::uint32_t kTimeScale = 600;
constexpr int kHeader = 8;

struct moviewriter {
  QSaveFile file;
  int width = 0, height = 0;
  std::uint32_t codec = 0;
  std::vector<std::uint32_t> offsets, sizes, durations;
  bool failed = false;
};

std::map<int, std::unique_ptr<moviewriter>> writers;
int lastnumber = 0;

void put(std::string& out, std::uint32_t value, int bytes = 4) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(char(value >> shift & 0xFF));
}

void puttype(std::string& out, const char* type) { out.append(type, 4); }

std::string atom(const char* type, const std::string& body) {
  std::string out;
  put(out, std::uint32_t(body.size() + kHeader));
  puttype(out, type);
  return out + body;
}

// Version and flags.
std::string fullheader(std::uint32_t flags = 0) {
  std::string out;
  put(out, flags);
  return out;
}

void putmatrix(std::string& out) {
  const std::uint32_t identity[9] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
  for (std::uint32_t v : identity) put(out, v);
}

std::uint32_t totalduration(const moviewriter& w) {
  std::uint32_t total = 0;
  for (std::uint32_t d : w.durations) total += d;
  return total;
}

std::string movieheader(const moviewriter& w) {
  std::string b = fullheader();
  put(b, 0);
  put(b, 0);
  put(b, kTimeScale);
  put(b, totalduration(w));
  put(b, 0x10000);
  put(b, 0x100, 2);
  b.append(10, '\0');
  putmatrix(b);
  for (int i = 0; i < 6; ++i) put(b, 0);
  put(b, 2);
  return atom("mvhd", b);
}

std::string trackheader(const moviewriter& w) {
  std::string b = fullheader(15);
  put(b, 0);
  put(b, 0);
  put(b, 1);
  put(b, 0);
  put(b, totalduration(w));
  b.append(8, '\0');
  put(b, 0, 2);
  put(b, 0, 2);
  put(b, 0, 2);
  put(b, 0, 2);
  putmatrix(b);
  put(b, std::uint32_t(w.width) << 16);
  put(b, std::uint32_t(w.height) << 16);
  return atom("tkhd", b);
}

std::string handler(const char* kind, const char* subtype) {
  std::string b = fullheader();
  puttype(b, kind);
  puttype(b, subtype);
  put(b, 0);
  put(b, 0);
  put(b, 0);
  b.push_back('\0');
  return atom("hdlr", b);
}

std::string description(const moviewriter& w) {
  std::string e(6, '\0');
  put(e, 1, 2);
  put(e, 0, 2);
  put(e, 0, 2);
  put(e, 0);
  put(e, 0);
  put(e, 0x200);
  put(e, std::uint32_t(w.width), 2);
  put(e, std::uint32_t(w.height), 2);
  put(e, 72u << 16);
  put(e, 72u << 16);
  put(e, 0);
  put(e, 1, 2);
  std::string name(32, '\0');
  const std::string label = w.codec == kCodecPng ? "PNG" : "Animation";
  name[0] = char(label.size());
  name.replace(1, label.size(), label);
  e += name;
  put(e, 32, 2);
  put(e, 0xFFFF, 2);
  std::string entry;
  put(entry, std::uint32_t(e.size() + kHeader));
  put(entry, w.codec);
  std::string b = fullheader();
  put(b, 1);
  return atom("stsd", b + entry + e);
}

std::string sampletables(const moviewriter& w) {
  std::string times = fullheader();
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
  for (std::uint32_t d : w.durations) {
    if (!runs.empty() && runs.back().second == d) ++runs.back().first;
    else runs.emplace_back(1, d);
  }
  put(times, std::uint32_t(runs.size()));
  for (auto [count, duration] : runs) {
    put(times, count);
    put(times, duration);
  }
  std::string chunks = fullheader();
  put(chunks, 1);
  put(chunks, 1);
  put(chunks, 1);
  put(chunks, 1);
  std::string sizes = fullheader();
  put(sizes, 0);
  put(sizes, std::uint32_t(w.sizes.size()));
  for (std::uint32_t s : w.sizes) put(sizes, s);
  std::string offsets = fullheader();
  put(offsets, std::uint32_t(w.offsets.size()));
  for (std::uint32_t o : w.offsets) put(offsets, o);
  return atom("stbl", description(w) + atom("stts", times) + atom("stsc", chunks) + atom("stsz", sizes) +
                          atom("stco", offsets));
}

std::string movieatom(const moviewriter& w) {
  std::string mediaheader = fullheader();
  put(mediaheader, 0);
  put(mediaheader, 0);
  put(mediaheader, kTimeScale);
  put(mediaheader, totalduration(w));
  put(mediaheader, 0, 2);
  put(mediaheader, 0, 2);
  std::string videoheader = fullheader(1);
  put(videoheader, 0x40, 2);
  videoheader.append(6, '\0');
  std::string references = fullheader();
  put(references, 1);
  references += atom("alis", fullheader(1));
  const std::string information = atom("vmhd", videoheader) + handler("dhlr", "alis") +
                                  atom("dinf", atom("dref", references)) + sampletables(w);
  const std::string media = atom("mdhd", mediaheader) + handler("mhlr", "vide") + atom("minf", information);
  return atom("moov", movieheader(w) + atom("trak", trackheader(w) + atom("mdia", media)));
}

std::string pngframe(const std::uint32_t* pixels, int width, int height, int rowwords) {
  const QImage image(reinterpret_cast<const uchar*>(pixels), width, height, rowwords * 4, QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

bool write(QSaveFile& file, const std::string& bytes) {
  return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

}  // namespace

int writeropen(const std::string& path, int width, int height, std::uint32_t codec) {
  if (width <= 0 || height <= 0) return 0;
  auto made = std::make_unique<moviewriter>();
  made->file.setFileName(QString::fromStdString(path));
  if (!made->file.open(QIODevice::WriteOnly)) return 0;
  made->width = width;
  made->height = height;
  made->codec = codec == kCodecPng ? kCodecPng : kCodecRle;
  std::string header;
  put(header, kHeader);
  puttype(header, "mdat");
  if (!write(made->file, header)) return 0;
  writers[++lastnumber] = std::move(made);
  return lastnumber;
}

bool writerframe(int writer, const std::uint32_t* pixels, int rowwords, int duration) {
  auto found = writers.find(writer);
  if (found == writers.end() || duration <= 0) return false;
  moviewriter& w = *found->second;
  const std::string sample = w.codec == kCodecPng ? pngframe(pixels, w.width, w.height, rowwords)
                                             : rleframe(pixels, w.width, w.height, rowwords);
  const qint64 at = w.file.pos();
  if (sample.empty() || !write(w.file, sample)) {
    w.failed = true;
    return false;
  }
  w.offsets.push_back(std::uint32_t(at));
  w.sizes.push_back(std::uint32_t(sample.size()));
  w.durations.push_back(std::uint32_t(duration));
  return true;
}

bool writerclose(int writer, bool finish) {
  auto found = writers.find(writer);
  if (found == writers.end()) return false;
  std::unique_ptr<moviewriter> w = std::move(found->second);
  writers.erase(found);
  bool complete = !w->failed;
  const qint64 end = w->file.pos();
  std::string size;
  put(size, std::uint32_t(end));
  complete = complete && w->file.seek(0) && write(w->file, size) && w->file.seek(end);
  if (finish && !w->durations.empty()) complete = complete && write(w->file, movieatom(*w));
  if (!complete) {
    w->file.cancelWriting();
    return false;
  }
  return w->file.commit();
}
