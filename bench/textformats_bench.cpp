// Writing and reading the five flavors a field's styled text is stored in (`WEcf`, `WEst`,
// `WEpf`, `WEru`, `SOUP`) for a 1 MB text with a style change every 97 bytes, a paragraph every
// 512 bytes and an object every 4 KB.
#include "bench/benchwindow.h"
#include "platform/core/memory.h"
#include "platform/gui/application.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "shell/textrecordflags.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr SInt32 kTextSize = 1 << 20;

TXHandle newRecord(const std::string& text) {
  const LongRect frame{0, 0, 0, 400};
  TXHandle rec = nullptr;
  TXNew(&frame, &frame, 0, &rec);
  (*rec)->refCon |= kTXRefConAllowObjects;
  _TXInsertText(0, text.data(), SInt32(text.size()), rec);
  return rec;
}

// The styled record, made once with the application and port it needs.
TXHandle styledRecord() {
  static TXHandle rec = [] {
    startbenchworld("textformats_bench", 256, 64);
    std::string text(size_t(kTextSize), 'x');
    for (size_t i = 511; i < text.size(); i += 512) text[i] = '\r';
    TXHandle made = newRecord(text);
    const SInt16 fonts[] = {3, 20, 22, 21};
    for (SInt32 at = 0, n = 0; at < kTextSize; at += 97, ++n) {
      TXStyleAttributes style{};
      style.tsFont = fonts[n % 4];
      style.tsSize = SInt16(9 + n % 5);
      style.tsFace = UInt8(n % 3);
      _TXSetStyleRange(at, at + 97, kTXCopyFont | kTXCopySize | kTXCopyFace | kTXCopyReplaceFace, &style, made);
    }
    for (SInt32 at = 0, n = 0; at < kTextSize; at += 512, ++n) {
      TXRuler ruler{};
      ruler.alignment = SInt8(n % 3 - 1);
      ruler.leftIndent = (n % 4) << 16;
      _TXSetRulerRange(at, at + 1, 0x6FF, &ruler, made);
    }
    for (SInt32 at = 4000; at < kTextSize; at += 4096) {
      _TXDeleteRange(at, at + 1, made);
      Handle data = NewHandle(64);
      _TXInsertObjectAtOffset(at, 0x54455354, data, Point{20, 30}, made);
    }
    return made;
  }();
  return rec;
}

using Builder = OSErr (*)(Handle, TXHandle);

OSErr buildCharFormats(Handle out, TXHandle rec) { return _TXBuildCharFormatScrap(0, kTextSize, out, rec); }
OSErr buildStyles(Handle out, TXHandle rec) { return _TXBuildStyleScrap(0, kTextSize, 0x102, out, rec); }
OSErr buildParaFormats(Handle out, TXHandle rec) { return _TXBuildParaFormatScrap(0, kTextSize, out, rec); }
OSErr buildRulers(Handle out, TXHandle rec) { return _TXBuildRulerScrap(0, kTextSize, out, rec); }
OSErr buildSoup(Handle out, TXHandle rec) { return _TXBuildSoup(0, kTextSize, out, kTXDestObjectStream, rec); }

void BM_Write(benchmark::State& state, Builder build) {
  TXHandle rec = styledRecord();
  Handle out = NewHandle(0);
  for (auto _ : state) benchmark::DoNotOptimize(build(out, rec));
  state.counters["bytes"] = double(GetHandleSize(out));
  DisposeHandle(out);
}

BENCHMARK_CAPTURE(BM_Write, WEcf, buildCharFormats)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, WEst, buildStyles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, WEpf, buildParaFormats)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, WEru, buildRulers)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, SOUP, buildSoup)->Unit(benchmark::kMillisecond);

void BM_ReadStyles(benchmark::State& state) {
  Handle west = NewHandle(0);
  buildStyles(west, styledRecord());
  for (auto _ : state) {
    Handle styles = nullptr;
    benchmark::DoNotOptimize(_TXParseStyleScrap(west, &styles, 0, nullptr));
    _TXForgetStyleArray(&styles);
  }
  DisposeHandle(west);
}
BENCHMARK(BM_ReadStyles)->Unit(benchmark::kMillisecond);

void BM_ReadRulers(benchmark::State& state) {
  Handle weru = NewHandle(0);
  buildRulers(weru, styledRecord());
  for (auto _ : state) {
    Handle rulers = nullptr;
    benchmark::DoNotOptimize(_TXParseRulerScrap(weru, &rulers));
    DisposeHandle(rulers);
  }
  DisposeHandle(weru);
}
BENCHMARK(BM_ReadRulers)->Unit(benchmark::kMillisecond);

// Applies the run scraps and the soup to a plain copy of the text, as a paste of the flavors does.
void BM_ApplyAll(benchmark::State& state) {
  TXHandle source = styledRecord();
  Handle wecf = NewHandle(0), west = NewHandle(0), wepf = NewHandle(0), weru = NewHandle(0), soup = NewHandle(0);
  buildCharFormats(wecf, source);
  buildStyles(west, source);
  buildParaFormats(wepf, source);
  buildRulers(weru, source);
  buildSoup(soup, source);
  const std::string text(*(*source)->hText, size_t((*source)->textLength));
  for (auto _ : state) {
    state.PauseTiming();
    TXHandle copy = newRecord(text);
    Handle styles = nullptr, rulers = nullptr;
    _TXParseStyleScrap(west, &styles, 0, nullptr);
    _TXParseRulerScrap(weru, &rulers);
    state.ResumeTiming();
    _TXApplyCharacterFormatting(0, kTextSize, wecf, styles, copy);
    _TXApplySoup(0, soup, copy);
    _TXApplyParagraphFormatting(0, kTextSize, wepf, rulers, copy);
    state.PauseTiming();
    _TXForgetStyleArray(&styles);
    DisposeHandle(rulers);
    TXDispose(copy);
    state.ResumeTiming();
  }
  for (Handle h : {wecf, west, wepf, weru, soup}) DisposeHandle(h);
}
BENCHMARK(BM_ApplyAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
