// Writing a 100 KB field of 1,000 style runs and 20 pictures as RTF into a handle and as an
// RTFD package into a folder.
#include "bench/benchwindow.h"
#include "fields/rtf/rtfentries.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "store/objectrecords.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr SInt32 kTextSize = 100 * 1024;
constexpr SInt32 kRuns = 1000;
constexpr SInt32 kPictures = 20;

Handle picture() {
  const Rect frame{0, 0, 48, 64};
  PicHandle pic = OpenPicture(&frame);
  const Rect inner{4, 4, 44, 60};
  PaintOval(&inner);
  ClosePicture();
  return reinterpret_cast<Handle>(pic);
}

TXHandle styledRecord() {
  static TXHandle rec = [] {
    startbenchworld("rtf_bench", 256, 64);
    std::string text(std::size_t(kTextSize), 'x');
    for (std::size_t i = 255; i < text.size(); i += 256) text[i] = '\r';
    const LongRect frame{0, 0, 0, 400};
    TXHandle made = nullptr;
    TXNew(&frame, &frame, 0, &made);
    _TXInsertText(0, text.data(), SInt32(text.size()), made);
    const SInt16 fonts[] = {3, 20, 22, 21};
    const SInt32 step = kTextSize / kRuns;
    for (SInt32 n = 0; n < kRuns; ++n) {
      TXStyleAttributes style{};
      style.tsFont = fonts[n % 4];
      style.tsSize = SInt16(9 + n % 5);
      style.tsFace = UInt8(n % 3);
      style.tsColor = RGBColor{UInt16(n % 7 * 0x2000), 0, 0};
      _TXSetStyleRange(n * step, (n + 1) * step, kTXCopyFont | kTXCopySize | kTXCopyFace | kTXCopyReplaceFace |
                                                     kTXCopyColor, &style, made);
    }
    for (SInt32 n = 0; n < kPictures; ++n) {
      Handle record = NewHandleClear(sizeof(iota));
      *recordsof<iota>(record) = iota{iotatag, UInt32(100 + n), fourcc("PICT"), picture(), nullptr, nullptr,
                                      nullptr, nullptr};
      _TXInsertObjectAtOffset(n * (kTextSize / kPictures) + 7, iotatag, record, Point{48, 64}, made);
    }
    return made;
  }();
  return rec;
}

void RTFIntoAHandle(benchmark::State& state) {
  TXHandle rec = styledRecord();
  Handle out = NewHandle(0);
  for (auto _ : state) {
    RTFWriteHandleCrutch(0, TXGetTextLength(rec), rec, out, nullptr, 0);
    benchmark::DoNotOptimize(*out);
  }
  state.SetBytesProcessed(SInt64(state.iterations()) * TXGetTextLength(rec));
  DisposeHandle(out);
}
BENCHMARK(RTFIntoAHandle)->Unit(benchmark::kMillisecond);

void RTFDPackage(benchmark::State& state) {
  TXHandle rec = styledRecord();
  char folder[] = "/tmp/rtf_bench.XXXXXX";
  if (!::mkdtemp(folder)) {
    state.SkipWithError("no folder");
    return;
  }
  const std::string item = std::string(folder) + "/TXT.rtf";
  std::fclose(std::fopen(item.c_str(), "w"));
  FSRef ref{};
  FSPathMakeRef(reinterpret_cast<const UInt8*>(item.c_str()), &ref, nullptr);
  FSSpec location{};
  FSGetCatalogInfo(&ref, 0, nullptr, nullptr, &location, nullptr);
  SInt16 fork = 0;
  FSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork);
  for (auto _ : state) {
    FSSetForkPosition(fork, fsFromStart, 0);
    RTFWriteFileCrutch(0, TXGetTextLength(rec), rec, fourcc("RTFD"), fork, &location, nullptr);
  }
  FSCloseFork(fork);
  std::filesystem::remove_all(folder);
}
BENCHMARK(RTFDPackage)->Unit(benchmark::kMillisecond);

}  // namespace
