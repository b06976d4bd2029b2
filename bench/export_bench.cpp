// Exporting a 1024 by 768 card in each image format to a file, as a script does, and gathering a
// picture of 1,000 shapes into graphic objects, in a headless program session.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "exchange/clipboard/objectscrap.h"
#include "exchange/pictures/picturegather.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"

namespace {

// Times card exports driven by a script handler and, separately, pictospot on a recorded picture.
// Each export case sends exportCard with its format through the shared session pointer, which main
// sets once the project is open and clears before the session is destroyed. The gathering
// benchmark records its picture in an offscreen world and does not use that pointer.
constexpr const char* kScript =
    "on exportCard fmt\r"
    "  if fmt is \"picture\" then export card to file \"/tmp/kvexport-bench.picture\"\r"
    "  else export card to fmt file (\"/tmp/kvexport-bench.\" & fmt)\r"
    "end exportCard\r";

fixtureproject largecard() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  // 808 - 40 = 768 high and 1064 - 40 = 1024 wide, the size to be exported.
  w.rect = Rect{40, 40, 808, 1064};
  fixturespot notes = textfield("Notes", "A card of 1024 by 768 with a field, a button and graphics");
  notes.rect = Rect{100, 20, 300, 500};
  std::vector<fixturespot> spots{button("Here"), notes};
  for (int i = 0; i < 12; ++i) {
    fixturespot frame = graphic(1 + i % 3, "Frame " + std::to_string(i));
    // Each frame lies 60 lower and 30 further right than the one before; the last, at i = 11,
    // spans 650 to 730 down and 680 to 860 across, still inside the card.
    frame.rect = Rect{SInt16(320 + 30 * i), SInt16(20 + 60 * i), SInt16(400 + 30 * i), SInt16(200 + 60 * i)};
    spots.push_back(frame);
  }
  addcard(w, addbackground(w, "Plain"), "Large", spots);
  return p;
}

// The cases are registered before main runs, so they can reach its session only through a pointer
// read at run time.
scriptsession* session = nullptr;

void BM_ExportCard(benchmark::State& state, const std::string& kind) {
  short result = 0;
  // Results are ORed together, so a failure in one iteration still shows after the loop.
  for (auto _ : state) result |= session->send("exportCard " + kind);
  if (result != 0) state.SkipWithError(("export answered " + std::to_string(result)).c_str());
  // This path must stay the same as the one the script builds from the same word.
  std::filesystem::remove("/tmp/kvexport-bench." + kind);
}

BENCHMARK_CAPTURE(BM_ExportCard, png, std::string("png"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportCard, jpeg, std::string("jpeg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportCard, gif, std::string("gif"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportCard, bmp, std::string("bmp"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportCard, tiff, std::string("tiff"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportCard, photoshop, std::string("Photoshop"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportCard, targa, std::string("targa"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportCard, qtif, std::string("qtif"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportCard, picture, std::string("picture"))->Unit(benchmark::kMillisecond);

// 1,000 filled and framed shapes of the four kinds, with lines between them.
PicHandle thousandshapes() {
  const Rect frame{0, 0, 768, 1024};
  GWorldPtr world = nullptr;
  if (NewGWorld(&world, 32, &frame, nullptr, nullptr, 0) != noErr) return nullptr;
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world, nullptr);
  PicHandle picture = OpenPicture(&frame);
  for (int i = 0; i < 1000; ++i) {
    // h is at most 959 and v at most 699, so a shape ends by 1019 across and 739 down, within the
    // 1024 by 768 frame.
    const SInt16 h = SInt16(i * 37 % 960), v = SInt16(i * 53 % 700);
    const Rect r{v, h, SInt16(v + 40), SInt16(h + 60)};
    switch (i % 4) {
      case 0: PaintRect(&r); FrameRect(&r); break;
      case 1: PaintOval(&r); FrameOval(&r); break;
      case 2: PaintRoundRect(&r, 12, 8); FrameRoundRect(&r, 12, 8); break;
      default: MoveTo(h, v); LineTo(SInt16(h + 60), SInt16(v + 40)); break;
    }
  }
  ClosePicture();
  // The saved port and device come back before the world is disposed, so that the current port is
  // not left in a freed world.
  SetGWorld(port, device);
  DisposeGWorld(world);
  return picture;
}

void BM_GatherThousandShapes(benchmark::State& state) {
  PicHandle picture = thousandshapes();
  if (picture == nullptr) return state.SkipWithError("no picture");
  for (auto _ : state) {
    Handle list = pictospot(picture);
    benchmark::DoNotOptimize(list);
    // Freeing is timed along with the gathering; dumpspot works on the list, so it must come
    // before the handle is disposed.
    dumpspot(list, spotsall);
    DisposeHandle(list);
  }
  KillPicture(picture);
}
BENCHMARK(BM_GatherThousandShapes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  scriptsession program(kScript, true);
  if (!program.ready() || program.openproject(largecard(), "large.kv45") != 0) return 1;
  session = &program;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  session = nullptr;
  return 0;
}
