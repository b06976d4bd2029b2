// A field of 10 MB of text: a text file set as its text, the same text as RTF set as its rtfText,
// and a project that holds it opened and its card first drawn (also with the text as one
// paragraph of words, which lays out as one), each on a card shown in its offscreen window. The
// text is made at run time (bench/largetext.h).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/largetext.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"

namespace {

constexpr std::size_t kTextBytes = 10 * 1024 * 1024;

const std::string& text() {
  static const std::string made = largetext(kTextBytes);
  return made;
}

// The same length of words without a line end.
std::string paragraph() {
  std::string words = text();
  for (char& c : words)
    if (c == '\r') c = ' ';
  return words;
}

// One card with one empty field in a window of the usual size.
fixtureproject onefield(const std::string& content) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{60, 60, 460, 700};
  fixturespot field = textfield("Big", content);
  field.rect = Rect{10, 10, 380, 620};
  addcard(w, addbackground(w, "Plain"), "One", {field});
  return p;
}

constexpr const char* kScript =
    "on loadText\r  set the text of card field 1 to file \"big.txt\"\r  put the length of card field 1\rend loadText\r"
    "on keepRTF\r  global gRTF\r  put the rtfText of card field 1 into gRTF\r  put empty into card field 1\rend keepRTF\r"
    "on loadRTF\r  global gRTF\r  set the rtfText of card field 1 to gRTF\r  put the length of card field 1\rend loadRTF\r";

// Sends the message in each turn; the length the handler shows must be the text's.
void sendeach(benchmark::State& state, scriptsession& session, const char* message) {
  std::string shown;
  session.onputmessage = [&](const std::string& put) { shown = put; };
  for (auto _ : state) {
    if (const short err = session.send(message)) state.SkipWithError(("error " + std::to_string(err)).c_str());
  }
  session.onputmessage = nullptr;
  if (shown != std::to_string(text().size())) state.SkipWithError(("the field holds " + shown + " characters").c_str());
}

// The one program session of the run (a session's engine is global), with the one-field project
// open, the text file beside it and a project whose field holds the text.
scriptsession* session = nullptr;

void BM_TextFileIntoAField(benchmark::State& state) { sendeach(state, *session, "loadText"); }
BENCHMARK(BM_TextFileIntoAField)->Unit(benchmark::kMillisecond);

void BM_RTFIntoAField(benchmark::State& state) {
  if (session->send("loadText") != 0 || session->send("keepRTF") != 0) return state.SkipWithError("no RTF of the text");
  sendeach(state, *session, "loadRTF");
}
BENCHMARK(BM_RTFIntoAField)->Unit(benchmark::kMillisecond);

// Last: each turn opens the project, which draws its card, and closes the windows after it, untimed.
void openeach(benchmark::State& state, const char* project) {
  for (auto _ : state) {
    if (session->openwritten(project) != 0) state.SkipWithError("the project did not open");
    state.PauseTiming();
    session->closewindows();
    state.ResumeTiming();
  }
}

void BM_OpenAProjectWithALargeField(benchmark::State& state) { openeach(state, "large.kv45"); }
BENCHMARK(BM_OpenAProjectWithALargeField)->Unit(benchmark::kMillisecond);

void BM_OpenAProjectWithALargeParagraph(benchmark::State& state) { openeach(state, "paragraph.kv45"); }
BENCHMARK(BM_OpenAProjectWithALargeParagraph)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  scriptsession program(kScript, true);
  // Written before the other project opens: written while it was open, the fixture writer answered -48.
  if (!program.ready() || program.writeproject(onefield(text()), "large.kv45") != noErr ||
      program.writeproject(onefield(paragraph()), "paragraph.kv45") != noErr)
    return 1;
  if (program.openproject(onefield(""), "field.kv45") != 0) return 1;
  std::ofstream(program.folder() + "/big.txt", std::ios::binary) << text();
  session = &program;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
