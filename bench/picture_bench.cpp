// Playing pictures: a 1024x768 direct-bits picture into a 32-bit world, and recording one.
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/core/draw/pixmap.h"

#include <benchmark/benchmark.h>

namespace {

// A Rect is top, left, bottom, right: 1024 wide and 768 high.
constexpr Rect kBounds{0, 0, 768, 1024};

// Owns one world and makes it the current port on construction, so drawing goes to the world built
// last.
struct BenchWorld {
  GWorldPtr world = nullptr;
  BenchWorld() {
    NewGWorld(&world, 32, &kBounds, nullptr, nullptr, 0);
    SetGWorld(world, nullptr);
  }
  ~BenchWorld() { DisposeGWorld(world); }
};

// A photo-like gradient (runs short enough that packing does little), recorded as a picture.
PicHandle directBitsPicture() {
  BenchWorld source;
  const PixelView view = ViewOf(GetPortBitMapForCopyBits(source.world));
  // Each channel wraps at 256: at h = 40, v = 100 red is 280 & 255 = 24, green 300 & 255 = 44 and
  // blue 140.
  for (int v = 0; v < kBounds.bottom; ++v)
    for (int h = 0; h < kBounds.right; ++h)
      WritePixel(view, h, v, UInt32(((h * 7) & 0xFF) << 16 | ((v * 3) & 0xFF) << 8 | ((h + v) & 0xFF)));
  // Built after the source is filled, so the target is the current port when OpenPicture starts
  // recording.
  BenchWorld target;
  PicHandle pic = OpenPicture(&kBounds);
  // Recorded because it falls between OpenPicture and ClosePicture. The caller owns the returned
  // picture and ends it with KillPicture.
  CopyBits(GetPortBitMapForCopyBits(source.world), GetPortBitMapForCopyBits(target.world), &kBounds, &kBounds,
           srcCopy, nullptr);
  ClosePicture();
  return pic;
}

void BM_PlayDirectBits(benchmark::State& state) {
  PicHandle pic = directBitsPicture();
  // Created after the picture, whose own worlds are gone by now, so DrawPicture plays into this
  // one.
  BenchWorld w;
  for (auto _ : state) DrawPicture(pic, &kBounds);
  state.SetItemsProcessed(state.iterations() * long(kBounds.right) * kBounds.bottom);
  KillPicture(pic);
}
BENCHMARK(BM_PlayDirectBits)->Unit(benchmark::kMillisecond);

void BM_RecordDirectBits(benchmark::State& state) {
  // A pass covers making both worlds and filling the gradient as well as the recording.
  for (auto _ : state) {
    PicHandle pic = directBitsPicture();
    benchmark::DoNotOptimize(pic);
    KillPicture(pic);
  }
}
BENCHMARK(BM_RecordDirectBits)->Unit(benchmark::kMillisecond);

}  // namespace
