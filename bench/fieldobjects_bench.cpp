// Laying out and drawing a field's text of 2,000 lines with tab stops and 200 text links.
#include "bench/benchwindow.h"
#include "fields/fieldobjects.h"
#include "fields/tabhooks.h"
#include "platform/core/memory.h"
#include "store/objectrecords.h"
#include "textengine/editing/txupdate.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds one long text record and times either its layout or its drawing. Both benchmarks start
// the bench world, get a record from newRecord, which fills it, inserts the links and lays it out
// untimed, and then repeat a single call on it. A link on every tenth of 2,000 lines makes 200
// links.
constexpr int kLines = 2000, kLinkEvery = 10;

// The benchmark library may call a benchmark function several times; the static's initializer runs
// only on the first call.
void startOnce() {
  static bool started = [] {
    startbenchworld("fieldobjects_bench", 400, 400);
    return true;
  }();
  (void)started;
}

Handle bytes(const std::string& text) {
  Handle h = nullptr;
  PtrToHand(text.data(), &h, Size(text.size()));
  return h;
}

// Lines "name<tab>12<tab>total" over the whole height, a link at the start of every tenth line.
TXHandle newRecord() {
  std::string text;
  for (int i = 0; i < kLines; ++i) text += "name\t" + std::to_string(i) + "\ttotal\r";
  // 2,000 * 20 = 40,000 high, more than a 16-bit Rect coordinate can hold.
  const LongRect frame{0, 0, kLines * 20, 400};
  TXHandle rec = nullptr;
  TXNew(&frame, &frame, 0, &rec);
  for (auto install : {InstallPictureObject, InstallTIFFObject, InstallHyperlinkObjects, InstallIotaObject}) install(rec);
  TXInstallTabHooks(rec, 36);
  TXUseText(bytes(text), rec);
  SInt32 offset = 0;
  for (int i = 0; i < kLines; ++i) {
    if (i % kLinkEvery == 0) {
      Handle link = NewHandleClear(sizeof(linkdescriptor));
      *recordsof<linkdescriptor>(link) =
          linkdescriptor{fourcc("TLnk"), bytes("link"), bytes("https://example.org/"), nullptr, nullptr};
      _TXInsertObjectAtOffset(offset, fourcc("TLnk"), link, Point{0, 0}, rec);
      ++offset;
    }
    offset += SInt32(("name\t" + std::to_string(i) + "\ttotal\r").size());
  }
  TXCalText(rec);
  return rec;
}

void BM_LayoutWithTabsAndLinks(benchmark::State& state) {
  startOnce();
  TXHandle rec = newRecord();
  for (auto _ : state) TXCalText(rec);
  TXDispose(rec);
}
BENCHMARK(BM_LayoutWithTabsAndLinks)->Unit(benchmark::kMillisecond);

void BM_DrawWithTabsAndLinks(benchmark::State& state) {
  startOnce();
  TXHandle rec = newRecord();
  for (auto _ : state) TXUpdate(nullptr, rec);
  TXDispose(rec);
}
BENCHMARK(BM_DrawWithTabsAndLinks)->Unit(benchmark::kMillisecond);

}  // namespace
