// 100 theme buttons of the common styles drawn through their live controls (each brought up,
// rendered into a 32-bit world and taken down) on a window of Qt's offscreen platform; a card
// of them should draw within a frame.
#include "platform/core/memory.h"
#include "platform/gui/application.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/windows.h"
#include "render/controllife.h"
#include "render/themebuttons.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr SInt16 kWidth = 1024, kHeight = 768;
constexpr int kButtons = 100;

// Button i of a 10 by 10 grid, its style taken in turn from the common ones.
spot button(int i) {
  constexpr std::array<SInt16, 10> styles{201, 204, 203, 209, 214, 216, 220, 223, 205, 207};
  spot s{};
  s.type = styles[size_t(i % 10)];
  s.spotclass = classbutton;
  s.id = UInt32(i + 1);
  s.flags = 1 | 2;  // visible, name shown
  const SInt16 left = SInt16((i % 10) * 100 + 5), top = SInt16((i / 10) * 75 + 5);
  s.rect = Rect{top, left, SInt16(top + 24), SInt16(left + 90)};
  s.textsize = 12;
  PtrToHand("Button", &s.name, 6);
  make4spot(&s);
  return s;
}

struct BenchCard {
  WindowRef window = nullptr;
  GWorldPtr world = nullptr;
  wind entry{};
  BenchCard() {
    static int argc = 1;
    static char name[] = "controls_bench";
    static char* argv[] = {name, nullptr};
    startgui(argc, argv, true);
    mainglobals = globalrecord{};
    mainglobals.openfield = mainglobals.paintindex = mainglobals.selectedgraphic = mainglobals.drawspotindex = -1;
    WindowDefSpec def{kWindowDefProcID, {}};
    def.u.procID = kWindowDocumentProc;
    const Rect bounds{40, 0, SInt16(40 + kHeight), kWidth};
    CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &window);
    const Rect frame{0, 0, kHeight, kWidth};
    NewGWorld(&world, 32, &frame, nullptr, nullptr, 0);
    SetGWorld(world, nullptr);
    entry.window = window;
    entry.backspots = NewHandle(0);
    entry.cardspots = NewHandle(Size(kButtons * sizeof(spot)));
    for (int i = 0; i < kButtons; ++i) recordsof<spot>(entry.cardspots)[i] = button(i);
    entry.tool = toolbrowse;
    addwind(&entry);
    mainglobals.current = entry;
  }
  ~BenchCard() {
    putdowncontrols(entry.cardspots);
    for (int i = 0; i < kButtons; ++i) DisposeHandle(recordsof<spot>(entry.cardspots)[i].name);
    dumpwind(window);
    DisposeHandle(entry.backspots);
    DisposeHandle(entry.cardspots);
    DisposeGWorld(world);
    DisposeWindow(window);
  }
};

void BM_Draw100ThemeButtons(benchmark::State& state) {
  BenchCard card;
  for (auto _ : state)
    for (SInt16 i = 0; i < kButtons; ++i)
      DrawNewControlSpot(&recordsof<spot>(card.entry.cardspots)[i], card.entry.cardspots, i);
  state.SetItemsProcessed(state.iterations() * kButtons);
}

BENCHMARK(BM_Draw100ThemeButtons)->Unit(benchmark::kMillisecond);

}  // namespace
