// Fill and copy throughput of the drawing layer into a 1024x768 32-bit world.
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Rect kBounds{0, 0, 768, 1024};

// A world made current for one benchmark.
struct BenchWorld {
  GWorldPtr world = nullptr;
  explicit BenchWorld(SInt16 depth = 32) {
    NewGWorld(&world, depth, &kBounds, nullptr, nullptr, 0);
    SetGWorld(world, nullptr);
  }
  ~BenchWorld() { DisposeGWorld(world); }
};

void setPixels(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * long(kBounds.right) * kBounds.bottom);
  state.SetBytesProcessed(state.iterations() * long(kBounds.right) * kBounds.bottom * 4);
}

void BM_FillSolid(benchmark::State& state) {
  BenchWorld w;
  Pattern black;
  GetQDGlobalsBlack(&black);
  for (auto _ : state) FillRect(&kBounds, &black);
  setPixels(state);
}
BENCHMARK(BM_FillSolid);

void BM_FillGrayPattern(benchmark::State& state) {
  BenchWorld w;
  Pattern gray;
  GetQDGlobalsGray(&gray);
  for (auto _ : state) FillRect(&kBounds, &gray);
  setPixels(state);
}
BENCHMARK(BM_FillGrayPattern);

void BM_PaintXor(benchmark::State& state) {
  BenchWorld w;
  PenMode(patXor);
  for (auto _ : state) PaintRect(&kBounds);
  setPixels(state);
}
BENCHMARK(BM_PaintXor);

void BM_PaintOval(benchmark::State& state) {
  BenchWorld w;
  for (auto _ : state) PaintOval(&kBounds);
  setPixels(state);
}
BENCHMARK(BM_PaintOval);

// Copies `from` of one world over the whole of another on each turn.
void copyEachTurn(benchmark::State& state, const BenchWorld& source, const BenchWorld& target, const Rect& from,
                  SInt16 mode) {
  const BitMap* src = GetPortBitMapForCopyBits(source.world);
  const BitMap* dst = GetPortBitMapForCopyBits(target.world);
  for (auto _ : state) CopyBits(src, dst, &from, &kBounds, mode, nullptr);
  setPixels(state);
}

void BM_CopySrcCopy(benchmark::State& state) {
  BenchWorld source;
  BenchWorld target;
  copyEachTurn(state, source, target, kBounds, srcCopy);
}
BENCHMARK(BM_CopySrcCopy);

// Copies from a 32-bit world in the modes effects, pictures and spots use; the op colour is the
// blend's weight and the pin modes' limit.
void BM_CopyInMode(benchmark::State& state, SInt16 mode) {
  BenchWorld source;
  BenchWorld target;
  const RGBColor half{0x8000, 0x8000, 0x8000};
  OpColor(&half);
  copyEachTurn(state, source, target, kBounds, mode);
}
BENCHMARK_CAPTURE(BM_CopyInMode, blend, SInt16(blend));
BENCHMARK_CAPTURE(BM_CopyInMode, transparent, SInt16(transparent));
BENCHMARK_CAPTURE(BM_CopyInMode, addOver, SInt16(addOver));
BENCHMARK_CAPTURE(BM_CopyInMode, subPin, SInt16(subPin));
BENCHMARK_CAPTURE(BM_CopyInMode, srcXor, SInt16(srcXor));

void BM_CopyScaled(benchmark::State& state) {
  BenchWorld source;
  BenchWorld target;
  copyEachTurn(state, source, target, Rect{0, 0, 384, 512}, srcCopy);
}
BENCHMARK(BM_CopyScaled);

void BM_CopyFrom8Bit(benchmark::State& state) {
  BenchWorld source(8);
  BenchWorld target;
  copyEachTurn(state, source, target, kBounds, srcCopy);
}
BENCHMARK(BM_CopyFrom8Bit);

// 1-bit sources, as text and icons are drawn: a gray pattern's bits ORed in.
void BM_CopyFrom1Bit(benchmark::State& state) {
  BenchWorld source(1);
  Pattern gray;
  GetQDGlobalsGray(&gray);
  FillRect(&kBounds, &gray);
  BenchWorld target;
  copyEachTurn(state, source, target, kBounds, srcOr);
}
BENCHMARK(BM_CopyFrom1Bit);

}  // namespace
