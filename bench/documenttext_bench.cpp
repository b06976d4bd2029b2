// Documents through the glue as dropped files and field text get them: a 100-page PDF and 1 MB of
// HTML, each turned into Mac Roman text with CR line ends in its handle, and the HTML into RTF
// (its text document built, described to the program's RTF writer and written).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <string>

#include "externals/glueconvert.h"
#include "externals/gluetable.h"
#include "platform/core/memory.h"
#include "shell/globals.h"

namespace {

// Builds a PDF and an HTML document in memory and times the glue's conversions on them. Each
// benchmark calls glueready first, and each turn converts a new handle. The two text conversions
// share one loop, while the RTF one has its own because it takes the handle's address.
bool glueready() {
  static int argc = 1;
  static char name[] = "documenttext_bench";
  static char* argv[] = {name, nullptr};
  // Qt allows one application object at a time, so an existing one is used; one made here is kept
  // until the process ends.
  static QGuiApplication* application = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)application;
  // A table already in the globals is kept, so repeated calls don't allocate another.
  if (mainglobals.gluetable == nullptr) mainglobals.gluetable = NewHandleClear(sizeof(CocoaGlueTable));
  return InitCocoaBundles() == 0;
}

std::string hundredpages() {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // This scope ends the painter and then the writer before the buffer is read; without it the
    // PDF would be incomplete.
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 1; page <= 100; ++page) {
      // The writer starts on its first page, so only later pages need a new one.
      if (page > 1) writer.newPage();
      for (int line = 0; line < 40; ++line) {
        painter.drawText(QPointF(400, 400 + line * 300), QString("Page %1, line %2 of the report.").arg(page).arg(line));
      }
    }
  }
  return buffer.data().toStdString();
}

std::string onemegabyte() {
  std::string html = "<html><body>";
  // Stops at the first paragraph that reaches 1,048,576 bytes, so the document runs slightly over.
  for (int i = 0; html.size() < (1 << 20); ++i) {
    html += "<p>Paragraph " + std::to_string(i) + " with <b>bold</b>, <i>italic</i> and a <a href=\"#x\">link</a>.</p>\r\n";
  }
  return html + "</body></html>";
}

void totext(benchmark::State& state, OSErr (*conversion)(Handle), const std::string& document) {
  if (!glueready()) {
    state.SkipWithError("the glue does not load");
    return;
  }
  for (auto _ : state) {
    // The conversion leaves its text in the handle it is given, so every turn needs a new copy of
    // the document; copying and disposing are timed too.
    Handle h = nullptr;
    PtrToHand(document.data(), &h, Size(document.size()));
    benchmark::DoNotOptimize(conversion(h));
    DisposeHandle(h);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document.size()));
}

void PdfOfAHundredPagesToText(benchmark::State& state) {
  // Needed before hundredpages, whose text painting requires the application; totext calls it
  // again and checks the answer.
  glueready();
  totext(state, convertpdftotext, hundredpages());
}
BENCHMARK(PdfOfAHundredPagesToText)->Unit(benchmark::kMillisecond);

void HtmlOfOneMegabyteToText(benchmark::State& state) { totext(state, converthtmltotext, onemegabyte()); }
BENCHMARK(HtmlOfOneMegabyteToText)->Unit(benchmark::kMillisecond);

void HtmlOfOneMegabyteToRTF(benchmark::State& state) {
  if (!glueready()) {
    state.SkipWithError("the glue does not load");
    return;
  }
  const std::string html = onemegabyte();
  for (auto _ : state) {
    Handle h = nullptr;
    PtrToHand(html.data(), &h, Size(html.size()));
    if (converthtmltortf(&h) != noErr) state.SkipWithError("the HTML was not converted");
    DisposeHandle(h);
  }
  // Throughput counts the HTML read, not the RTF written.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(html.size()));
}
BENCHMARK(HtmlOfOneMegabyteToRTF)->Unit(benchmark::kMillisecond);

}  // namespace
